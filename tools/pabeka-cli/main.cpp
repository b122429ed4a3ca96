// pabeka-cli: the program's workflows without a window, for installation, scripting and checks.
#include "CliCommand.h"

#include <QCoreApplication>

namespace {
int printHelp()
{
    Cli::out() << "Pemakaian: pabeka-cli PERINTAH [argumen] [--data-dir DIR]" << Qt::endl << Qt::endl;
    for (const CliCommand& c : CliCommandRegistry::commands())
        Cli::out() << "  " << c.name << ' ' << c.usage << Qt::endl << "      " << c.summary << Qt::endl;
    Cli::out() << Qt::endl
               << "Password jangan ditulis di baris perintah: pengguna lain dapat melihatnya (ps). Gunakan "
                  "PABEKA_ADMIN_PASSWORD / PABEKA_DB_PASSWORD, atau '-' untuk membaca dari input standar."
               << Qt::endl;
    Cli::out().flush();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pabeka-cli"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help"))
        return printHelp();
    const QString name = args.takeFirst();
    const CliCommand* command = CliCommandRegistry::find(name);
    if (!command) {
        Cli::err() << "Perintah tidak dikenal: " << name << Qt::endl;
        printHelp();
        return 2;
    }
    const int rc = command->run(args);
    Cli::out().flush();
    Cli::err().flush();
    return rc;
}
