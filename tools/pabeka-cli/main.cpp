// pabeka-cli: the program's workflows without a window, for installation, scripting and checks.
#include "CliCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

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
    const CliCommand* early = argc > 1 ? CliCommandRegistry::find(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (early && early->drawsPages) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("pabeka-cli"));
    QStringList args = QCoreApplication::arguments().mid(1);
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
