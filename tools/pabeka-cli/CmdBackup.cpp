#include "CliCommand.h"
#include "CliSession.h"
#include "MaintenanceOutput.h"
#include "core/DateHelpers.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipLists.h"

#include <QDir>

namespace {
int runBackup(const QStringList& args)
{
    const QString dir = Cli::option(args, QStringLiteral("--dir"));
    QStringList cars = Cli::positional(args);
    const QString fromText = Cli::option(args, QStringLiteral("--from"));
    const QString toText = Cli::option(args, QStringLiteral("--to"));
    const bool byDate = !fromText.isEmpty() || !toText.isEmpty();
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
    if (byDate) {
        for (const SlipLists::Row& row : SlipLists(cli.db()).backupRows(from, to))
            cars << row.car;
        if (cars.isEmpty()) {
            Cli::err() << "Tidak ada SSPCP pada tanggal itu." << Qt::endl;
            return 1;
        }
    }
    const SlipBackup::Result result =
        SlipBackup(cli.session()).write(cars, QDir(dir).absolutePath(), MaintenanceOutput::progress("backup"));
    MaintenanceOutput::outcomes(result.outcomes);
    if (result.file.isEmpty()) {
        Cli::err() << "Backup gagal: " << result.error << Qt::endl;
        return 1;
    }
    Cli::out() << "File backup: " << QDir::toNativeSeparators(result.file) << Qt::endl;
    return SlipOutcome::allOk(result.outcomes) ? 0 : 1;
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
