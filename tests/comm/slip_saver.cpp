// A teller's workstation for the tests that run several at once: saves COUNT new slips into the
// database of DATADIR as user USERID through the entry form's save, one "SAVED <CAR>" line each.
//   slip_saver DATADIR USERID COUNT
#include "support/SlipSaver.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "pemakaian: slip_saver DATADIR USERID COUNT\n");
        return 2;
    }
    QTextStream out(stdout);
    return SlipSaver::run(args.at(0), args.at(1), args.at(2).toInt(), out);
}
