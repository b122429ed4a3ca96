/*
 * Registers the compact command, which checks, backs up and compacts a file database through
 * DatabaseCompactor and then reports the resulting Report. A server-backed session gets a message
 * and success instead, since nothing is done there. The exit code reflects refusal, errors and the
 * damage recheck.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "maintenance/DatabaseCompactor.h"

#include <QDir>

namespace {
int runCompact(const QStringList& args)
{
    if (!Cli::positional(args).isEmpty())
        return Cli::usageError(QStringLiteral("compact"), QStringLiteral("Perintah ini tidak menerima argumen."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    if (cli.session().db.isServer()) {
        // Nothing to do from a workstation, and nothing wrong: the server looks after its own pages.
        Cli::out() << QString(DatabaseCompactor::serverMessage()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                   << Qt::endl;
        return 0;
    }
    // run() yields refusal, damage findings before and after, the backup copy path, sizes and any
    // error; the code below reads them in roughly that order.
    const DatabaseCompactor::Report r = DatabaseCompactor(cli.session()).run();
    if (r.refused) {
        Cli::err() << "Database sedang dipakai program lain; tidak ada yang diubah." << Qt::endl;
        return 1;
    }
    Cli::out() << "Pemeriksaan: " << (r.damage.isEmpty() ? QStringLiteral("baik") : QStringLiteral("RUSAK"))
               << Qt::endl;
    for (const QString& finding : r.damage)
        Cli::out() << "  " << finding << Qt::endl;
    if (!r.copy.isEmpty())
        Cli::out() << "Salinan: " << QDir::toNativeSeparators(r.copy) << Qt::endl;
    // An error ends the run only after the damage and copy lines are shown, so the backup path is
    // still printed when compaction fails.
    if (!r.error.isEmpty()) {
        Cli::err() << r.error << ". File database tidak diubah." << Qt::endl;
        return 1;
    }
    Cli::out() << "Ukuran sebelum: " << DatabaseCompactor::sizeText(r.sizeBefore)
               << ", sesudah: " << DatabaseCompactor::sizeText(r.sizeAfter) << Qt::endl;
    if (!r.damage.isEmpty())
        Cli::out() << "Pemeriksaan ulang: "
                   << (r.damageAfter.isEmpty() ? QStringLiteral("baik") : QStringLiteral("RUSAK")) << Qt::endl;
    // Exit status depends only on the recheck: a database that was found damaged and now checks
    // clean still exits 0.
    return r.damageAfter.isEmpty() ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("compact"),
                         QStringLiteral("[--data-dir DIR]"),
                         QStringLiteral("Memeriksa, menyalin ke Backup/ lalu memadatkan database. Keluar bukan 0 bila "
                                        "gagal atau masih rusak."),
                         {},
                         Command::Compact,
                         runCompact});
} // namespace
