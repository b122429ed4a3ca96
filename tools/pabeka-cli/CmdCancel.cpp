/*
 * Registers the cancel command, the mirror of build: the queued EDIFACT of each named CAR is
 * cancelled through the SlipRoad workflow, after checkCancelReady has approved the run, with one
 * output line per slip.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/SlipRoad.h"

namespace {
int runCancel(const QStringList& args)
{
    const QStringList cars = Cli::positional(args);
    if (cars.isEmpty())
        return Cli::usageError(QStringLiteral("cancel"), QStringLiteral("Sebutkan CAR SSPCP yang akan dibatalkan."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    SlipRoad road(cli.session());
    EdifactWorkflow& workflow = road.workflow();
    if (!workflow.checkCancelReady())
        return 1;
    bool allCancelled = true;
    for (const QString& car : cars) {
        const Outcome r = workflow.cancelSlip(car);
        // The message is printed as returned, without the line-break flattening that build
        // applies.
        Cli::out() << car << ": " << r.message << Qt::endl;
        allCancelled = allCancelled && r.ok;
        // Stops at the first database failure, as build does; the CARs after it get no output
        // line.
        if (r.code == EdifactWorkflow::kDatabaseUnavailable) {
            Cli::err() << "Batal EDIFACT dihentikan; SSPCP berikutnya tidak diproses." << Qt::endl;
            break;
        }
    }
    return allCancelled ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("cancel"),
                         QStringLiteral("CAR... [--data-dir DIR]"),
                         QStringLiteral("Membatalkan EDIFACT SSPCP yang QUEUED (kembali READY), satu baris hasil per "
                                        "SSPCP. Keluar bukan 0 bila ada yang gagal."),
                         {},
                         Command::EdifactMessages,
                         runCancel});
} // namespace
