/*
 * Registers install-translator, which puts the simulated translator into --translator-dir and its
 * script into the data folder of the opened session, using the same installTranslatorStandIn call
 * as init.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "TranslatorInstall.h"

namespace {
int runInstallTranslator(const QStringList& args)
{
    const QString translatorDir = Cli::option(args, QStringLiteral("--translator-dir"));
    if (translatorDir.isEmpty())
        return Cli::usageError(QStringLiteral("install-translator"), QStringLiteral("--translator-dir harus diisi."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    QString error;
    // This is the retry path that init points to when its own translator step fails after the
    // database was created.
    if (!installTranslatorStandIn(cli.db(), cli.session().dataDir, translatorDir, &error)) {
        Cli::err() << error << Qt::endl;
        return 1;
    }
    Cli::out() << "Translator simulasi terpasang di " << translatorDir << Qt::endl;
    return 0;
}

CliCommandRegistrar reg({QStringLiteral("install-translator"),
                         QStringLiteral("--translator-dir T [--data-dir D]"),
                         QStringLiteral("Memasang translator simulasi di folder T dan skripnya di folder data."),
                         {{QStringLiteral("translator-dir"), QStringLiteral("DIR")}},
                         Command::Settings,
                         runInstallTranslator});
} // namespace
