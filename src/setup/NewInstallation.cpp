/*
 * Creates a data folder's installation, either as an encrypted file database or on a PostgreSQL
 * server, and fills in the folder's companion files. create() first validates the folder and the
 * Administrator input. On the server branch it hashes the password and hands over to
 * createOnServer, which installs the schema and the first Administrator in one transaction and
 * writes pabeka.ini only after the commit. On the file branch it settles the key, builds the
 * database under a ".baru" name, writes a new key file and pabeka.ini, and renames the database
 * into place, undoing its own files at each failure. finishFolder ends both branches and adds only
 * what is missing.
 */
#include "setup/NewInstallation.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/ProgramFolders.h"
#include "core/ProgramVersion.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/Transaction.h"
#include "login/PasswordHash.h"
#include "login/PasswordRule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Written to about.txt only when the folder has no such file; the lines end in CRLF.
const char* kAbout = "Pabeka - Pencatatan dan pengiriman SSPCP\r\n"
                     "\r\n"
                     "Program ini mencatat Surat Setoran Pabean, Cukai dan Pajak (SSPCP) yang diterima bank,\r\n"
                     "memvalidasinya, membentuk pesan EDIFACT melalui translator EDI, dan menerima status serta\r\n"
                     "respon dari kantor pabean.\r\n"
                     "\r\n"
                     "Data tersimpan terenkripsi di pabeka.db pada folder data.\r\n";

// Written to version.txt only when that file is missing, so an existing one is never refreshed.
const char* kVersionHistory = "Riwayat Versi Pabeka\r\n"
                              "\r\n"
                              "6.7  - Baris pungutan 21 sampai 23 (BMAD, BMI, BMTP).\r\n"
                              "     - Database terenkripsi; password pengguna disimpan sebagai hash.\r\n"
                              "6.6  - Pembayaran PNBP berkala; detil akun pungutan 5, 13 dan 15.\r\n"
                              "6.0  - Backup dan restore SSPCP beserta respon; impor flat file versi 5.5 dan 6.0.\r\n";

// The first Administrator and the first-run marker, in the installer's transaction.
bool addFirstAdministrator(Database& db, const NewInstallation::Options& options, const QString& hash)
{
    // The two statements short-circuit, so a failed insert leaves the marker untouched. Marker "N"
    // makes the first start run the migration from an older installation, and "Y" skips it. Both
    // run inside the caller's transaction.
    return db.exec(QStringLiteral("INSERT INTO USER_LIST (UserName, Password, Full_name, Division, Created_date, "
                                  "is_active) VALUES (?, ?, ?, 'Administrator', ?, -1)"),
                   {options.adminUser.trimmed(), hash, options.adminFullName, QDateTime::currentDateTime()}) &&
           db.exec(QStringLiteral("update tbltab set KET=? where kdrec='002' and kdtab='00'"),
                   {options.carryOverOlderInstallation ? QStringLiteral("N") : QStringLiteral("Y")});
}

bool writeNewFile(const QString& path, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so a failed write
    // leaves no partial file behind.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(content);
    return f.commit();
}
} // namespace

bool NewInstallation::create(const QString& dataDir, const Options& options, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString dbPath = DataFolder::databasePath(dataDir);
    // An existing database is refused before any folder, key or ini is touched.
    if (QFile::exists(dbPath))
        return fail(QStringLiteral("Database sudah ada: %1. Tidak ada yang diubah.").arg(dbPath));
    const bool onServer = options.server.backend == DatabaseLocation::Backend::PostgreSql;
    // A workstation folder already on the server must not get a stray file database beside it
    // (whose Administrator could never log in), nor a second branch database on the server.
    if (DatabaseLocation::read(dataDir).backend == DatabaseLocation::Backend::PostgreSql)
        return fail(
            QStringLiteral("Folder data %1 sudah memakai database di server. Tidak ada yang diubah.").arg(dataDir));
    // The name is checked trimmed, and the same trimmed form is what addFirstAdministrator
    // inserts.
    if (options.adminUser.trimmed().isEmpty())
        return fail(QStringLiteral("Nama user Administrator tidak boleh kosong."));
    if (options.adminPassword.isEmpty())
        return fail(QStringLiteral("Password Administrator tidak boleh kosong."));
    if (PasswordRule::tooShort(options.adminPassword))
        return fail(PasswordRule::tooShortMessage() + QLatin1Char('.'));
    // This is captured before mkpath, so only a folder this call creates is restricted to its
    // owner; an existing folder keeps its permissions.
    const bool madeFolder = !QFileInfo::exists(dataDir);
    if (!QDir().mkpath(dataDir))
        return fail(QStringLiteral("Folder data tidak dapat dibuat: %1").arg(dataDir));
    // A folder made here holds nothing but this installation's data: its owner's alone.
    if (madeFolder)
        FileHelpers::restrictToOwner(dataDir);

    const QString iniPath = DataFolder::configPath(dataDir);
    // An existing pabeka.ini keeps its backend line; further down only a stored password is taken
    // out of it.
    const bool iniExisted = QFile::exists(iniPath);
    const auto ownerOnly = FileHelpers::privatePermissions(dataDir);
    // The server branch uses no key file and no local database file; finishFolder runs only after
    // the server install and the ini write succeed.
    if (onServer) {
        const QString hash = PasswordHash::hash(options.adminPassword);
        if (hash.isEmpty())
            return fail(QStringLiteral("Password Administrator tidak dapat diproses."));
        if (const QString why = createOnServer(dataDir, options, hash); !why.isEmpty())
            return fail(why);
        finishFolder(dataDir);
        return true;
    }
    const QString keyFile = DatabaseKey::filePath(dataDir, options.keyFile);
    QString why;
    // A non-empty `why` is a read failure; an empty key with no error means there is no key file
    // yet.
    QString key = DatabaseKey::read(keyFile, &why);
    if (!why.isEmpty())
        return fail(why);
    const bool keyFileExisted = !key.isEmpty();
    // With a chosen password, an existing key file must hold the same key. For example, a file
    // holding "abc" with option "abc" is accepted and left as it is, while any other chosen key is
    // refused. Without a chosen password, the existing key is used, or a new one is generated.
    if (!options.databasePassword.isEmpty()) {
        if (keyFileExisted && key != options.databasePassword)
            return fail(QStringLiteral("File kunci database %1 sudah ada dan berisi kunci lain; file kunci tidak "
                                       "pernah ditimpa. Tidak ada yang diubah.")
                            .arg(QDir::toNativeSeparators(keyFile)));
        key = options.databasePassword;
    } else if (key.isEmpty()) {
        key = DatabaseKey::generate();
    }
    if (key.isEmpty())
        return fail(QStringLiteral("Kunci database tidak dapat dibuat."));
    const QString hash = PasswordHash::hash(options.adminPassword);
    if (hash.isEmpty())
        return fail(QStringLiteral("Password Administrator tidak dapat diproses."));

    // The database is built under a temporary name and renamed only when complete, so an
    // interrupted setup never leaves a half-made pabeka.db for the program to find.
    const QString building = dbPath + QStringLiteral(".baru");
    // A leftover from an interrupted earlier attempt is cleared so the build starts from an empty
    // file.
    QFile::remove(building);
    {
        Database db;
        // An install failure fills `why` itself; an open failure does not, so db.lastError() is
        // used then.
        if (!db.open(building, key, Database::OpenMode::CreateIfMissing) || !SchemaInstaller::install(db, &why)) {
            why = why.isEmpty() ? db.lastError() : why;
        } else {
            Transaction tx(db);
            const bool ok = addFirstAdministrator(db, options, hash) && tx.commit();
            if (!ok)
                why = db.lastError();
        }
    }
    if (!why.isEmpty()) {
        QFile::remove(building);
        return fail(QStringLiteral("Database tidak dapat dibuat: %1").arg(why));
    }

    // The key file is written only after the database is complete and only when none existed, so a
    // failure here removes just the half-built database.
    if (!keyFileExisted && !DatabaseKey::write(keyFile, key, &why)) {
        QFile::remove(building);
        return fail(why);
    }
    // The rollback removes the built database and a key file only if this call wrote it; a
    // pre-existing key file is never removed.
    auto undo = [&] {
        QFile::remove(building);
        if (!keyFileExisted)
            QFile::remove(keyFile);
    };
    // pabeka.ini names the file engine and holds no key, not even one an older setup left there.
    if (!(IniFile::removeValue(iniPath, QStringLiteral("database"), QStringLiteral("password")) &&
          (iniExisted || IniFile::writeValue(iniPath, QStringLiteral("database"), QStringLiteral("backend"),
                                             QStringLiteral("file"))) &&
          QFile::setPermissions(iniPath, ownerOnly))) {
        undo();
        return fail(QStringLiteral("File %1 tidak dapat ditulis.").arg(iniPath));
    }
    finishFolder(dataDir);

    // The permissions are set under the temporary name so the final pabeka.db carries them from
    // the moment of the rename; the result is not checked.
    QFile::setPermissions(building, ownerOnly);
    // QFile::rename does not overwrite, so a pabeka.db that appeared in the meantime makes this
    // fail, and the built file and any new key file are removed.
    if (!QFile::rename(building, dbPath)) {
        undo();
        return fail(QStringLiteral("Database tidak dapat disimpan sebagai %1").arg(dbPath));
    }
    return true;
}

// Each item is created only when absent, so calling this at every start is harmless to existing
// files.
void NewInstallation::finishFolder(const QString& dataDir)
{
    const QString verIni = DataFolder::versionIniPath(dataDir);
    if (!QFile::exists(verIni))
        IniFile::writeValue(verIni, QStringLiteral("Aplikasi"), QStringLiteral("version"), ProgramVersion::text());
    const QString about = dataDir + QStringLiteral("/about.txt");
    if (!QFile::exists(about))
        writeNewFile(about, kAbout);
    const QString history = dataDir + QStringLiteral("/version.txt");
    if (!QFile::exists(history))
        writeNewFile(history, kVersionHistory);
    DataFolder::makeSubfolders(dataDir);
    const QDir shipped(ProgramFolders::translatorScripts(QCoreApplication::applicationDirPath()));
    // Shipped scripts are compared with the folder's files case-insensitively, so a branch's own
    // script under a different letter case also stops the copy. A failed copy is only logged.
    for (const QString& script : shipped.entryList({QStringLiteral("*.ESP")}, QDir::Files, QDir::Name)) {
        if (FileHelpers::findIgnoringCase(dataDir, script).isEmpty() &&
            !QFile::copy(shipped.filePath(script), dataDir + QLatin1Char('/') + script))
            qCWarning(lcCore).noquote() << "translator script not copied:" << script;
    }
}

QString NewInstallation::notEmptyReason(Database& db, const QString& databaseName)
{
    // Any table at all, whatever its name, makes the database count as non-empty.
    if (db.tables().isEmpty())
        return {};
    return QStringLiteral("Database %1 di server sudah berisi tabel. Pabeka hanya dipasang pada database yang "
                          "kosong; tidak ada yang diubah.")
        .arg(databaseName);
}

// Returns "" on success and an Indonesian reason otherwise. The passfile path is taken up front so
// a file written here can be removed on failure.
QString NewInstallation::createOnServer(const QString& dataDir, const Options& options, const QString& adminHash)
{
    DatabaseLocation server = options.server;
    const QString passfile = DatabaseLocation::defaultPassfile(dataDir);
    QString why;
    if (!options.serverPassword.isEmpty() && !server.writePassfile(dataDir, options.serverPassword, &why))
        return why;
    {
        Database db;
        // `why` stays empty only when the server opened and its database holds no table.
        why = db.openServer(server.serverParams(), Database::OpenMode::CreateIfMissing)
                  ? notEmptyReason(db, server.database)
                  : db.lastError();
        if (why.isEmpty()) {
            Transaction tx(db);
            // The chain stops at the first failure. A reason from install is kept in preference to
            // the connection's last error.
            if (!tx.ok() || !SchemaInstaller::install(db, &why) || !addFirstAdministrator(db, options, adminHash) ||
                !tx.commit())
                why = QStringLiteral("Database tidak dapat dibuat: %1").arg(why.isEmpty() ? db.lastError() : why);
        }
    }
    // pabeka.ini names the server only after the server transaction has committed.
    if (why.isEmpty() && !server.writeServer(dataDir))
        why = QStringLiteral("File %1 tidak dapat ditulis.").arg(DataFolder::configPath(dataDir));
    // The password file is removed only when this call wrote one, that is, when a server password
    // was given.
    if (!why.isEmpty() && !options.serverPassword.isEmpty())
        QFile::remove(passfile);
    return why;
}
