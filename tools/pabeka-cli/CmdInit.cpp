/*
 * Registers init, which creates the database of a new data folder and its first Administrator via
 * NewInstallation, either as a file database or on a PostgreSQL server, and optionally installs
 * the simulated translator. Options are validated and collected into NewInstallation::Options
 * before anything is created. Passwords are read last, in a fixed order. The command runs without
 * a login.
 */
#include "CliCommand.h"
#include "PasswordInput.h"
#include "TranslatorInstall.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "db/Database.h"
#include "setup/NewInstallation.h"

#include <QDir>
#include <QFileInfo>

namespace {
int runInit(const QStringList& args)
{
    const QString dir = Cli::option(args, QStringLiteral("--data-dir"));
    if (dir.isEmpty())
        return Cli::usageError(QStringLiteral("init"), QStringLiteral("Folder data harus disebut dengan --data-dir."));
    // The folder is made absolute and cleaned so later paths and messages name it the same way;
    // e.g. "data/../pb" run from /home/x becomes /home/x/pb.
    const QString dataDir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    DataFolder::adoptGroupSharing(dataDir);

    NewInstallation::Options options;
    if (const QString user = Cli::option(args, QStringLiteral("--admin-user")); !user.isEmpty())
        options.adminUser = user;
    if (const QString name = Cli::option(args, QStringLiteral("--admin-name")); !name.isEmpty())
        options.adminFullName = name;
    options.carryOverOlderInstallation = Cli::flag(args, QStringLiteral("--upgrade"));
    options.keyFile = DatabaseKey::named(args);
    // An existing database file stops the command before any backend check or password prompt.
    if (QFileInfo::exists(DataFolder::databasePath(dataDir))) {
        Cli::err() << "Database sudah ada: " << DataFolder::databasePath(dataDir) << ". Tidak ada yang diubah."
                   << Qt::endl;
        return 1;
    }
    const QString backend = Cli::option(args, QStringLiteral("--backend"));
    // An empty --backend means the file database; any value other than the two names is a usage
    // error.
    if (!backend.isEmpty() && backend != QLatin1String("file") && backend != QLatin1String("postgresql"))
        return Cli::usageError(QStringLiteral("init"), QStringLiteral("--backend: file atau postgresql."));
    const bool onServer = backend == QLatin1String("postgresql");
    if (onServer) {
        const QString conninfo = Cli::option(args, QStringLiteral("--pg-conninfo"));
        if (conninfo.isEmpty())
            return Cli::usageError(QStringLiteral("init"),
                                   QStringLiteral("--backend postgresql memerlukan --pg-conninfo \"host=... "
                                                  "dbname=... user=...\"."));
        QString error;
        // The connection string fills options.server and may also supply serverPassword, which a
        // password given below overrides.
        if (!DatabaseLocation::fromConninfo(conninfo, &options.server, &options.serverPassword, &error)) {
            Cli::err() << error << Qt::endl;
            return 1;
        }
    }
    // Read in this order, so both can come from standard input: database first, then Administrator.
    if (onServer) {
        // A server install takes the server password instead of a database password; the file
        // database's key is random unless --db-password chooses one.
        if (const QString given = passwordOption(args, QStringLiteral("--pg-password"), "PABEKA_PG_PASSWORD",
                                                 QStringLiteral("Password server database"));
            !given.isEmpty())
            options.serverPassword = given;
    } else {
        options.databasePassword = passwordOption(args, QStringLiteral("--db-password"), "PABEKA_DB_PASSWORD",
                                                  QStringLiteral("Password database"));
    }
    options.adminPassword = passwordOption(args, QStringLiteral("--admin-password"), "PABEKA_ADMIN_PASSWORD",
                                           QStringLiteral("Password Administrator"));
    // If passwordOption found nothing and --admin-password was not written at all, the
    // Administrator password is asked for from input.
    if (options.adminPassword.isEmpty() && Cli::option(args, QStringLiteral("--admin-password")).isEmpty())
        options.adminPassword = readPasswordFromInput(QStringLiteral("Password Administrator"));

    QString error;
    // Nothing before this call touches a database; after it succeeds, later failures report that
    // the database already exists.
    if (!NewInstallation::create(dataDir, options, &error)) {
        Cli::err() << error << Qt::endl;
        return 1;
    }
    QString translatorNote;
    if (const QString translatorDir = Cli::option(args, QStringLiteral("--translator-dir")); !translatorDir.isEmpty()) {
        // The new database is opened afresh, with the same key file, for the translator install.
        Database db;
        if (!DatabaseLocation::open(db, dataDir, &error, options.keyFile) ||
            !installTranslatorStandIn(db, dataDir, translatorDir, &error)) {
            // The error from opening or installing is preferred, and db.lastError() is used only
            // when that is empty; the message gives the install-translator command to retry with.
            Cli::err() << "Database sudah dibuat, tetapi translator simulasi gagal dipasang: "
                       << (error.isEmpty() ? db.lastError() : error) << Qt::endl
                       << "Ulangi dengan: pabeka-cli install-translator --data-dir " << dataDir << " --translator-dir "
                       << translatorDir << Qt::endl;
            return 1;
        }
        translatorNote = QStringLiteral("Translator simulasi: ") + translatorDir;
    }
    Cli::out() << "Folder data siap: " << dataDir << Qt::endl;
    // Server installs name the server; file installs name the key file, which must be kept apart
    // from the data folder.
    if (onServer)
        Cli::out() << "Database di server: " << options.server.shownName(dataDir) << Qt::endl;
    else
        Cli::out() << "Kunci database: " << DatabaseKey::filePath(dataDir, options.keyFile)
                   << " (simpan salinannya terpisah dari folder data)" << Qt::endl;
    Cli::out() << "Login Administrator: " << options.adminUser << Qt::endl;
    if (!translatorNote.isEmpty())
        Cli::out() << translatorNote << Qt::endl;
    return 0;
}

// The help text documents the password sources and a stdin order that matches the reads above;
// CliRight::withoutLogin() lets the command run before any user exists to log in.
CliCommandRegistrar reg(
    {QStringLiteral("init"),
     QStringLiteral("--data-dir DIR [--admin-user NAMA] [--admin-password PASSWORD] "
                    "[--admin-name NAMA] [--db-password PASSWORD] [--key-file FILE] [--upgrade] [--translator-dir DIR] "
                    "[--backend file|postgresql --pg-conninfo \"host=... port=... dbname=... user=... "
                    "sslmode=...\" [--pg-password PASSWORD]]"),
     QStringLiteral("Membuat database baru beserta Administrator pertama (password ditanyakan "
                    "bila tidak disebut). --upgrade: start pertama memindahkan data Pabeka lama. "
                    "--translator-dir: memasang translator simulasi. Kunci database (acak, kecuali dipilih "
                    "dengan --db-password) disimpan di luar folder data, di file kunci folder itu atau di "
                    "--key-file.\n"
                    "      Password yang ditulis di baris perintah terlihat oleh pengguna lain (ps): "
                    "berikan lewat variabel lingkungan PABEKA_ADMIN_PASSWORD dan PABEKA_DB_PASSWORD, "
                    "atau tulis '-' (--admin-password -, --db-password -) untuk membacanya dari input "
                    "standar (password database lebih dulu, satu per baris).\n"
                    "      --backend postgresql: database dibuat di server PostgreSQL pada database kosong yang "
                    "sudah disiapkan (database berisi tabel ditolak); pabeka.ini menyebut server itu. Password "
                    "server (--pg-password, PABEKA_PG_PASSWORD, atau di --pg-conninfo) disimpan di "
                    "pabeka.pgpass yang hanya dapat dibaca pemiliknya, tidak di pabeka.ini."),
     {{QStringLiteral("admin-user"), QStringLiteral("NAMA")},
      {QStringLiteral("admin-password"), QStringLiteral("PASSWORD")},
      {QStringLiteral("admin-name"), QStringLiteral("NAMA")},
      {QStringLiteral("db-password"), QStringLiteral("PASSWORD")},
      {QStringLiteral("upgrade")},
      {QStringLiteral("translator-dir"), QStringLiteral("DIR")},
      {QStringLiteral("backend"), QStringLiteral("JENIS")},
      {QStringLiteral("pg-conninfo"), QStringLiteral("KONEKSI")},
      {QStringLiteral("pg-password"), QStringLiteral("PASSWORD")}},
     CliRight::withoutLogin(),
     runInit});
} // namespace
