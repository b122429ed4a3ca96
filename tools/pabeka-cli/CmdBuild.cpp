#include "CliCommand.h"
#include "CliSession.h"
#include "comm/StatusLogReader.h"
#include "edifact/EdifactWorkflow.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

namespace {
int runBuild(const QStringList& args)
{
    const QStringList cars = Cli::positional(args, {QStringLiteral("--data-dir")});
    if (cars.isEmpty())
        return Cli::usageError(QStringLiteral("build"), QStringLiteral("Sebutkan CAR SSPCP yang akan dibentuk."));
    CliSession cli(args);
    if (!cli.open())
        return 1;
    Session& session = cli.session();
    TranslatorRunner runner(session);
    runner.setStatusLogReader([&session](const QString& log) { StatusLogReader(session).ReadStatusLog(log); });
    FlatFileWriter writer(session, runner);
    EdifactWorkflow workflow(session, writer, runner);
    if (!workflow.checkBuildReady())
        return 1;
    bool allBuilt = true;
    for (const QString& car : cars) {
        const EdifactWorkflow::Result r = workflow.buildSlip(car);
        Cli::out() << car << ": " << QString(r.text).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed()
                   << Qt::endl;
        allBuilt = allBuilt && r.ok;
    }
    return allBuilt ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("build"), QStringLiteral("CAR... [--data-dir DIR]"),
                         QStringLiteral("Membentuk EDIFACT SSPCP (status READY menjadi QUEUED), satu baris hasil per "
                                        "SSPCP. Keluar bukan 0 bila ada yang gagal."),
                         runBuild});
} // namespace
