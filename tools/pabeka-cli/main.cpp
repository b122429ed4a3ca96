// pabeka-cli: the program's workflows without a window, for installation, scripting and checks.
#include "CliCommand.h"
#include "core/ProgramVersion.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {
// One name shared by the help text, the version line and the argument checker's messages.
const QString kProgram = QStringLiteral("pabeka-cli");

// Prints the general usage, then each registered command's name, usage and summary in registry
// order, then notes on the data folder, login and passwords. Returns 0, which main passes on as
// the exit code.
int printHelp()
{
    Cli::out() << "Pemakaian: pabeka-cli PERINTAH [argumen] [--data-dir DIR] [--key-file FILE] [--quiet]" << Qt::endl
               << "          [--user NAMA [--password-stdin] | --token-file FILE]" << Qt::endl
               << "          pabeka-cli PERINTAH --help | pabeka-cli --version" << Qt::endl
               << Qt::endl;
    for (const CliCommand& c : CliCommandRegistry::commands())
        Cli::out() << "  " << c.name << ' ' << c.usage << Qt::endl << "      " << c.summary << Qt::endl;
    Cli::out() << Qt::endl
               << "Tanpa --data-dir (atau PABEKA_DATA_DIR) dipakai folder data instalasi (/var/lib/pabeka)." << Qt::endl
               << "Setiap perintah kecuali init berjalan sebagai pengguna cabang dengan hak divisinya: --user NAMA "
                  "(atau PABEKA_USER), password dari terminal, --password-stdin atau PABEKA_PASSWORD; untuk jadwal "
                  "--token-file FILE (atau PABEKA_TOKEN_FILE) dengan token dari service-token create. Login gagal "
                  "atau perintah yang tidak diizinkan: keluar 3."
               << Qt::endl
               << "Password jangan ditulis di baris perintah: pengguna lain dapat melihatnya (ps). Gunakan "
                  "PABEKA_ADMIN_PASSWORD / PABEKA_DB_PASSWORD, atau '-' untuk membaca dari input standar."
               << Qt::endl;
    // Flushed here because main returns this result directly, before its own final flushes.
    Cli::out().flush();
    return 0;
}

int printVersion()
{
    Cli::out() << kProgram << ' ' << ProgramVersion::text() << Qt::endl;
    Cli::out().flush();
    return 0;
}

// Builds a checker from the shared options plus the command's own, with a usage line for that
// command. Any outcome other than Run is returned from main as the exit code.
ProgramArguments::Outcome checkArguments(const CliCommand& command, const QStringList& args)
{
    ProgramArguments check;
    check.program = kProgram;
    check.options = CliCommandRegistry::commonOptions() + command.options;
    check.usage =
        QStringLiteral("Pemakaian: %1 %2 %3\n      %4").arg(kProgram, command.name, command.usage, command.summary);
    return check.check(args);
}
} // namespace

int main(int argc, char** argv)
{
    // The command is looked up in the raw argv before any application object exists, because the
    // application class must be chosen before it is constructed: commands that draw pages need
    // QGuiApplication.
    const CliCommand* early = argc > 1 ? CliCommandRegistry::find(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (early && early->drawsPages) {
        // The offscreen platform lets pages be drawn without a display; a platform the user has
        // already set is left alone.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(kProgram);
    QStringList args = QCoreApplication::arguments().mid(1);
    // Only a lone --help or help prints the global help; "CMD --help" goes on to that command's
    // argument check.
    if (args.isEmpty() || args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("help")})
        return printHelp();
    if (args == QStringList{QStringLiteral("--version")})
        return printVersion();
    // The command name is taken off, so args holds only the command's own arguments from here on.
    const QString name = args.takeFirst();
    const CliCommand* command = CliCommandRegistry::find(name);
    if (!command) {
        Cli::err() << "Perintah tidak dikenal: " << name << Qt::endl;
        // An unknown command prints the help and exits 2, the code used for bad usage.
        printHelp();
        return 2;
    }
    if (const ProgramArguments::Outcome checked = checkArguments(*command, args); checked != ProgramArguments::Run)
        return checked;
    CliCommandRegistry::setRunning(command);
    // --quiet is read only after the argument check has passed.
    Cli::setQuiet(Cli::flag(args, QStringLiteral("--quiet")));
    const int rc = command->run(args);
    Cli::out().flush();
    Cli::err().flush();
    return rc;
}
