/*
 * Implements "backup". It writes the named SSPCP slips, or every slip of a date period, with their
 * responses into a new file in --dir, and prints one result line per slip. Arguments are checked
 * before the database is opened. The exit code is 0 only when a file was written and every slip
 * succeeded.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "MaintenanceOutput.h"
#include "core/DateHelpers.h"
#include "maintenance/SlipBackup.h"

#include <QDir>

namespace {
int runBackup(const QStringList& args)
{
    const QString dir = Cli::option(args, QStringLiteral("--dir"));
    const QStringList cars = Cli::positional(args);
    const QString fromText = Cli::option(args, QStringLiteral("--from"));
    const QString toText = Cli::option(args, QStringLiteral("--to"));
    const bool byDate = !fromText.isEmpty() || !toText.isEmpty();
    // Exactly one way of choosing slips is allowed. CARs together with dates make isEmpty() false
    // and !byDate false, which are equal, so this is an error. Giving neither makes both sides
    // true, also an error.
    if (dir.isEmpty() || cars.isEmpty() == !byDate)
        return Cli::usageError(QStringLiteral("backup"),
                               QStringLiteral("Sebutkan --dir dan CAR SSPCP, atau --dir dengan --from dan --to."));
    const QDate from = DateHelpers::readDate(fromText);
    const QDate to = DateHelpers::readDate(toText);
    if (byDate && (!from.isValid() || !to.isValid()))
        return Cli::usageError(QStringLiteral("backup"), QStringLiteral("Tanggal --from dan --to: dd/MM/yyyy."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    const QString folder = QDir(dir).absolutePath();
    bool allOk = true;
    SlipBackup::Result result;
    if (byDate) {
        // A period's slips are written, and their lines printed, as they are read.
        result = SlipBackup(cli.session())
                     .writePeriod(from, to, folder, MaintenanceOutput::progress("backup"), [&](const SlipOutcome& o) {
                         MaintenanceOutput::outcomes({o});
                         allOk = allOk && o.outcome.ok;
                     });
        // Zero slips with no error means nothing matched the dates, which counts as a failure and
        // exits 1.
        if (result.slips == 0 && result.error.isEmpty()) {
            Cli::err() << "Tidak ada SSPCP pada tanggal itu." << Qt::endl;
            return 1;
        }
    } else {
        result = SlipBackup(cli.session()).write(cars, folder, MaintenanceOutput::progress("backup"));
        MaintenanceOutput::outcomes(result.outcomes);
        allOk = SlipOutcome::allOk(result.outcomes);
    }
    // An empty file name means the backup itself failed, whatever the slip outcomes say.
    if (result.file.isEmpty()) {
        Cli::err() << "Backup gagal: " << result.error << Qt::endl;
        return 1;
    }
    Cli::out() << "File backup: " << QDir::toNativeSeparators(result.file) << Qt::endl;
    return allOk ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("backup"),
                         QStringLiteral("--dir DIR (CAR... | --from dd/MM/yyyy --to dd/MM/yyyy) [--data-dir DIR]"),
                         QStringLiteral("Membackup SSPCP beserta responnya ke file .dat baru di folder DIR, satu baris "
                                        "hasil per SSPCP. Keluar bukan 0 bila ada yang gagal."),
                         {{QStringLiteral("dir"), QStringLiteral("DIR")},
                          {QStringLiteral("from"), QStringLiteral("TGL")},
                          {QStringLiteral("to"), QStringLiteral("TGL")}},
                         Command::Backup,
                         runBackup});
} // namespace
