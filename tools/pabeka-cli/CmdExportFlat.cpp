/*
 * Registers export-flat, which writes the named CARs into one new flat file under --dir using the
 * SlipRoad's FlatFileWriter and prints the path of the file it made.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/SlipRoad.h"

#include <QDir>

namespace {
int runExportFlat(const QStringList& args)
{
    const QString dir = Cli::option(args, QStringLiteral("--dir"));
    const QStringList cars = Cli::positional(args);
    // Both a target folder and at least one CAR are required before any session is opened.
    if (dir.isEmpty() || cars.isEmpty())
        return Cli::usageError(QStringLiteral("export-flat"), QStringLiteral("Sebutkan --dir dan CAR SSPCP."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    SlipRoad road(cli.session());
    FlatFileWriter& writer = road.writer();
    QString file;
    // Quiet: the reason is said once, in this line.
    if (!writer.WriteBatchFlat(cars, QDir(dir).absolutePath(), &file, true)) {
        Cli::err() << "Proses create Flat GAGAL: " << writer.lastError() << Qt::endl;
        return 1;
    }
    Cli::out() << "Proses create Flat selesai: " << QDir::toNativeSeparators(file) << Qt::endl;
    return 0;
}

CliCommandRegistrar reg({QStringLiteral("export-flat"),
                         QStringLiteral("--dir DIR CAR... [--data-dir DIR]"),
                         QStringLiteral("Menulis SSPCP terpilih ke flat file baru di folder DIR."),
                         {{QStringLiteral("dir"), QStringLiteral("DIR")}},
                         Command::ExportFlat,
                         runExportFlat});
} // namespace
