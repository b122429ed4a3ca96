/*
 * Registers the build command, which forms the EDIFACT message for each CAR named on the command
 * line through the workflow of a SlipRoad built on an opened CliSession. Arguments are checked
 * before the session opens, then checkBuildReady gates the whole run, and slips are built one at a
 * time in the order given.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/SlipRoad.h"

namespace {
int runBuild(const QStringList& args)
{
    const QStringList cars = Cli::positional(args);
    if (cars.isEmpty())
        return Cli::usageError(QStringLiteral("build"), QStringLiteral("Sebutkan CAR SSPCP yang akan dibentuk."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    SlipRoad road(cli.session());
    EdifactWorkflow& workflow = road.workflow();
    if (!workflow.checkBuildReady())
        return 1;
    bool allBuilt = true;
    for (const QString& car : cars) {
        const Outcome r = workflow.buildSlip(car);
        // Line breaks in the outcome message become spaces so each CAR yields exactly one output
        // line; e.g. "A\r\nB" prints as "A B".
        Cli::out() << car << ": " << QString(r.message).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed()
                   << Qt::endl;
        allBuilt = allBuilt && r.ok;
        // The database refused: every further slip would be refused the same way.
        if (r.code == EdifactWorkflow::kDatabaseUnavailable) {
            Cli::err() << "Pembentukan EDIFACT dihentikan; SSPCP berikutnya tidak diproses." << Qt::endl;
            break;
        }
    }
    // A single failed slip is enough for exit code 1.
    return allBuilt ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("build"),
                         QStringLiteral("CAR... [--data-dir DIR]"),
                         QStringLiteral("Membentuk EDIFACT SSPCP (status READY menjadi QUEUED), satu baris hasil per "
                                        "SSPCP. Keluar bukan 0 bila ada yang gagal."),
                         {},
                         Command::EdifactMessages,
                         runBuild});
} // namespace
