/*
 * Registers the resend command. It builds a Resend over a SlipRoad for the session and checks
 * readiness. It then resends each named CAR in order, printing one result line each, and exits 1
 * if any failed.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/Resend.h"
#include "comm/SlipRoad.h"

namespace {
int runResend(const QStringList& args)
{
    const QStringList cars = Cli::positional(args);
    if (cars.isEmpty())
        return Cli::usageError(QStringLiteral("resend"), QStringLiteral("Sebutkan CAR SSPCP yang akan dikirim ulang."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    SlipRoad road(cli.session());
    Resend resend(road);
    // A false checkReady stops before any slip is touched; the exit code is 1 with no extra
    // message here.
    if (!resend.checkReady())
        return 1;
    // Naming the slips on the command line is the confirmation; the window asks instead.
    bool allResent = true;
    for (const QString& car : cars) {
        const Resend::SlipResult r = resend.resendSlip(car);
        Cli::out() << Resend::line(r).trimmed() << Qt::endl;
        // The loop does not stop on a failure, so every CAR gets its line; allResent only records
        // whether one failed.
        allResent = allResent && r.outcome.ok;
    }
    return allResent ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("resend"),
                         QStringLiteral("CAR... [--data-dir DIR]"),
                         QStringLiteral("Membentuk ulang EDIFACT SSPCP yang sudah terkirim (daftar Dokumen Terkirim) "
                                        "agar ikut komunikasi berikutnya, satu baris hasil per SSPCP. Keluar bukan 0 "
                                        "bila ada yang gagal atau ditolak."),
                         {},
                         Command::Communication,
                         runResend});
} // namespace
