/*
 * Implements "branch-backup". It takes a destination file or an existing folder, gets the
 * passphrase, opens the branch with the Backup right and writes one encrypted backup through
 * BranchBackup, then optionally removes older backups from the folder. The passphrase is asked
 * before the database is opened, so its prompt comes before the login password's. Progress per
 * table goes to standard error, and the result lines go to standard output.
 */
#include "BranchPassphrase.h"
#include "CliCommand.h"
#include "CliSession.h"
#include "setup/BranchBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
int runBranchBackup(const QStringList& args)
{
    const QString command = QStringLiteral("branch-backup");
    const QStringList positional = Cli::positional(args);
    if (positional.size() != 1)
        return Cli::usageError(command, QStringLiteral("Sebutkan satu FILE atau FOLDER tujuan."));
    const QString where = positional.constFirst();
    // The destination counts as a folder only if a directory already exists there. Any other path
    // is treated as the backup file itself.
    const bool intoFolder = QFileInfo(where).isDir();
    const QString keepText = Cli::option(args, QStringLiteral("--keep"));
    bool keepOk = true;
    // Without --keep, keep is 0 and nothing is removed. "--keep 0" or a non-number is a usage
    // error.
    const int keep = keepText.isEmpty() ? 0 : keepText.toInt(&keepOk);
    if (!keepText.isEmpty() && (!keepOk || keep < 1))
        return Cli::usageError(command, QStringLiteral("--keep: jumlah backup yang disimpan, 1 atau lebih."));
    if (!keepText.isEmpty() && !intoFolder)
        return Cli::usageError(command, QStringLiteral("--keep hanya untuk tujuan berupa folder yang sudah ada."));
    // Passing true asks twice on a terminal, because a mistyped passphrase would make the backup
    // impossible to restore.
    const QByteArray passphrase = branchPassphrase(true);
    if (passphrase.isEmpty())
        return 1;
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    const BranchBackup::Target target =
        intoFolder ? BranchBackup::folderTarget(QDir(where).absolutePath(), QDateTime::currentDateTime())
                   : BranchBackup::fileTarget(where);
    BranchBackup::Observer observer;
    // Under --quiet, the observer has no tableDone callback, and no per-table lines are printed.
    if (!Cli::quiet())
        observer.tableDone = [](const QString& table, qint64 rows) {
            Cli::err() << "  " << table << ": " << rows << " baris" << Qt::endl;
        };
    BranchBackup::Summary summary;
    QString error;
    if (!BranchBackup::backup(cli.db(), cli.session().dataDir, target, passphrase, observer, &error, &summary)) {
        Cli::err() << "Backup cabang gagal: " << error << Qt::endl;
        return 1;
    }
    Cli::out() << "Backup cabang tersimpan: " << QDir::toNativeSeparators(summary.path) << " (" << summary.tables.size()
               << " tabel, " << summary.rows() << " baris, " << summary.scripts.size() << " script translator)."
               << Qt::endl;
    // Pruning runs only after the new backup has been written and reported.
    if (keep > 0) {
        const QStringList removed = BranchBackup::keepNewest(target.folder, keep, &error);
        for (const QString& path : removed)
            Cli::out() << "Backup lama dihapus: " << QDir::toNativeSeparators(path) << Qt::endl;
        // Removed files are listed even when an error follows; the error then makes the exit code
        // 1.
        if (!error.isEmpty()) {
            Cli::err() << error << Qt::endl;
            return 1;
        }
    }
    return 0;
}

CliCommandRegistrar
    reg({QStringLiteral("branch-backup"),
         QStringLiteral("FILE | FOLDER [--keep N] [--data-dir DIR]"),
         QStringLiteral("Membackup seluruh cabang ke satu file terenkripsi: semua tabel database (diambil pada satu "
                        "saat, walaupun Pabeka sedang dipakai), pengaturan pabeka.ini tanpa rahasia, dan script "
                        "translator. Ke FOLDER: file baru pabeka-cabang-yyyyMMdd-HHmmss.cabang, dan dengan --keep N "
                        "hanya N backup terbaru di folder itu yang disimpan. File yang sudah ada tidak pernah "
                        "ditimpa.\n"
                        "      Passphrase: PABEKA_BACKUP_PASSPHRASE, ditanyakan dua kali di terminal, atau satu baris "
                        "dari input standar. Tanpa passphrase itu backup tidak dapat dipulihkan."),
         {{QStringLiteral("keep"), QStringLiteral("N")}},
         Command::Backup,
         runBranchBackup});
} // namespace
