/*
 * Implements "branch-restore". It decrypts a branch backup into a new data folder, either as a
 * file database with a new key or into the PostgreSQL server named by --pg-conninfo. It opens no
 * CliSession and needs no login. The file argument, the data folder and the backend options are
 * checked before the passphrase is asked once. BranchBackup::restore does the work, and its
 * summary is printed afterward.
 */
#include "BranchPassphrase.h"
#include "CliCommand.h"
#include "PasswordInput.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "setup/BranchBackup.h"

#include <QCoreApplication>
#include <QDir>

namespace {
int runBranchRestore(const QStringList& args)
{
    const QString command = QStringLiteral("branch-restore");
    const QStringList positional = Cli::positional(args);
    if (positional.size() != 1)
        return Cli::usageError(command, QStringLiteral("Sebutkan satu FILE backup cabang."));
    // Without this check the data folder would fall back to a default. A restore requires the new
    // folder to be named explicitly, by option or by PABEKA_DATA_DIR.
    if (Cli::option(args, QStringLiteral("--data-dir")).isEmpty() && qEnvironmentVariableIsEmpty("PABEKA_DATA_DIR"))
        return Cli::usageError(command, QStringLiteral("Sebutkan folder data baru dengan --data-dir."));
    BranchBackup::RestoreTo to;
    to.dataDir = DataFolder::resolve(args, QCoreApplication::applicationDirPath());
    to.keyFile = DatabaseKey::named(args);
    // An empty --backend means a file database.
    const QString backend = Cli::option(args, QStringLiteral("--backend"));
    if (!backend.isEmpty() && backend != QLatin1String("file") && backend != QLatin1String("postgresql"))
        return Cli::usageError(command, QStringLiteral("--backend: file atau postgresql."));
    if (backend == QLatin1String("postgresql")) {
        const QString conninfo = Cli::option(args, QStringLiteral("--pg-conninfo"));
        if (conninfo.isEmpty())
            return Cli::usageError(command, QStringLiteral("--backend postgresql memerlukan --pg-conninfo \"host=... "
                                                           "dbname=... user=...\"."));
        QString error;
        // fromConninfo fills the server target and its password from the connection string, or
        // explains why it cannot.
        if (!DatabaseLocation::fromConninfo(conninfo, &to.server, &to.serverPassword, &error)) {
            Cli::err() << error << Qt::endl;
            return 1;
        }
        to.server.backend = DatabaseLocation::Backend::PostgreSql;
        // A password from --pg-password or PABEKA_PG_PASSWORD replaces the one parsed from the
        // connection string, but only when it is non-empty.
        if (const QString given = passwordOption(args, QStringLiteral("--pg-password"), "PABEKA_PG_PASSWORD",
                                                 QStringLiteral("Password server database"));
            !given.isEmpty())
            to.serverPassword = given;
    }
    // Passing false reads the passphrase once with no confirmation.
    const QByteArray passphrase = branchPassphrase(false);
    if (passphrase.isEmpty())
        return 1;
    BranchBackup::Observer observer;
    if (!Cli::quiet())
        observer.tableDone = [](const QString& table, qint64 rows) {
            Cli::err() << "  " << table << ": " << rows << " baris" << Qt::endl;
        };
    SystemClock clock;
    BranchBackup::Summary summary;
    QString error;
    if (!BranchBackup::restore(positional.constFirst(), passphrase, to, clock, observer, &error, &summary)) {
        Cli::err() << "Restore cabang gagal: " << error << Qt::endl;
        return 1;
    }
    Cli::out() << "Cabang dipulihkan ke " << QDir::toNativeSeparators(to.dataDir) << ": " << summary.tables.size()
               << " tabel, " << summary.rows() << " baris, " << summary.scripts.size() << " script translator (backup "
               << summary.taken.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << ")." << Qt::endl;
    // An older layout in the backup was brought up to this program's layout during the restore, so
    // the user is told.
    if (summary.upgraded)
        Cli::out() << "Database backup bersusunan lama (versi " << summary.layout
                   << ") sudah diperbarui ke susunan program ini." << Qt::endl;
    // A server restore shows where the database lives. A file restore shows the new key file,
    // without which the database cannot be opened.
    if (to.server.backend == DatabaseLocation::Backend::PostgreSql)
        Cli::out() << "Database di server: " << to.server.shownName(to.dataDir) << Qt::endl;
    else
        Cli::out() << "Kunci database baru: " << QDir::toNativeSeparators(DatabaseKey::filePath(to.dataDir, to.keyFile))
                   << " (simpan salinannya di tempat aman)" << Qt::endl;
    return 0;
}

// The options "backend", "pg-conninfo" and "pg-password" take values, so positional() skips them
// and leaves only the backup FILE. --data-dir and --key-file come from the common options.
CliCommandRegistrar reg(
    {QStringLiteral("branch-restore"),
     QStringLiteral("FILE --data-dir BARU [--backend file|postgresql --pg-conninfo \"host=... dbname=... "
                    "user=...\" [--pg-password PASSWORD|-]]"),
     QStringLiteral("Memulihkan seluruh cabang dari backup cabang ke folder data BARU (yang belum ada atau "
                    "kosong): database file dengan kunci acak baru, atau database PostgreSQL yang masih kosong; "
                    "lalu pengaturan dan script translator. Passphrase salah atau file rusak: tidak ada yang "
                    "dibuat.\n"
                    "      Passphrase: PABEKA_BACKUP_PASSPHRASE, ditanyakan di terminal, atau satu baris dari input "
                    "standar."),
     {{QStringLiteral("backend"), QStringLiteral("file|postgresql")},
      {QStringLiteral("pg-conninfo"), QStringLiteral("KONEKSI")},
      {QStringLiteral("pg-password"), QStringLiteral("PASSWORD")}},
     // It makes a new installation, whose users come from the backup: there is nobody to log in
     // as yet. The passphrase guards the file.
     CliRight::withoutLogin(),
     runBranchRestore});
} // namespace
