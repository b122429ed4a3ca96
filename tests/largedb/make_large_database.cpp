// Makes the 100,000-slip database that the tests of large tables copy (see LargeDatabase.h).
#include "support/LargeDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    QString error;
    QTextStream out(stdout);
    if (!LargeDatabase::make(&error)) {
        out << "large test database not made: " << error << Qt::endl;
        return 1;
    }
    out << LargeDatabase::kSlips << " slips in " << LargeDatabase::path() << " (" << timer.elapsed() << " ms)"
        << Qt::endl;
    return 0;
}
