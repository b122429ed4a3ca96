/*
 * Backs up a filled branch with BranchBackup and restores it elsewhere between the file and server
 * backends, then checks the results. Branch builds a session with rows in every table, a settings
 * file and a script, and its backUp returns either the backup path or the error text. NewPc is the
 * restore target, a fresh folder plus an empty server database when needed, and holdsNothing
 * checks that a failed restore left no trace. Data-driven rows come from addEngineRows, and rows
 * that involve a server first call the server-requirement macro. initTestCase lowers hashing and
 * sealing costs once so backups and logins stay fast.
 */
#include "core/AuditTrail.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "login/PasswordHash.h"
#include "setup/BranchBackup.h"
#include "setup/SchemaVersion.h"
#include "setup/SealedFile.h"
#include "slips/DemoData.h"
#include "slips/SlipNumbering.h"
#include "support/FixedClock.h"
#include "support/PgTestServer.h"
#include "support/TableContents.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Fixed day used for the demo slips, the log rows and the folder target's timestamps. The folder
// backup names checked at the end are built from it.
const QDate kToday(2026, 3, 2);
// The backup must not contain this passphrase in readable form. The round-trip test searches the
// file's bytes for its first four letters.
const QByteArray kPassphrase("kuda-laut berenang 7x");
// Holds CRLF line ends and is compared byte for byte after a restore, so any line-end translation
// of the script fails the test.
const QByteArray kScript("UNB+UNOA:1+BANK'\r\nisi script cabang\r\n");

using Backend = TestSession::Backend;

// A branch in use for a while, with rows in every table: slips with their responses, staged
// rows, users (one removed since), logs with texts that travel badly, a translator script of its
// own and a setting of pabeka.ini beside the older installation's key line.
struct Branch
{
    TestSession session;
    // Id given to the user that is deleted at once. After a restore the next new user must get
    // this id plus one.
    qint64 removedUser = 0;

    // Fails the current test through QVERIFY2 if any step of building the branch fails. The
    // default 40 slips can be raised, as the damaged-file test does with 150.
    explicit Branch(Backend backend, int slips = 40) : session(backend)
    {
        QVERIFY2(session.ok(), qPrintable(session.error()));
        Database& db = session.db();
        QString error;
        QVERIFY2(DemoData(db).addSlips(slips, kToday, &error), qPrintable(error));
        // Copies up to three rows of SSPCP and RESPON into their tmp tables. The same quoted
        // column list serves both the insert and the select, so the columns line up.
        for (const QString& table : {QStringLiteral("SSPCP"), QStringLiteral("RESPON")}) {
            const QString columns = SqlDialect::quotedNames(db.columns(table)).join(u',');
            QVERIFY2(db.exec(QStringLiteral("INSERT INTO tmp%1 (%2) SELECT %2 FROM %1 LIMIT 3").arg(table, columns)),
                     qPrintable(db.lastError()));
        }
        session.addUser(QStringLiteral("siti"), QStringLiteral("x"), QStringLiteral("maker"),
                        QStringLiteral("Siti Ärzä"));
        // addUser returns the new id, which is read as a 64-bit integer.
        removedUser =
            session.addUser(QStringLiteral("budi"), QStringLiteral("x"), QStringLiteral("maker")).toLongLong();
        // Deleting the user right after adding it leaves a gap at the top of the id sequence,
        // which the restore must keep.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM USER_LIST WHERE UserName = 'budi'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO log_sspcp (created_date, created_by, sspcp_number) VALUES "
                                       "('2026-03-02 08:15:00', 1, '0080101000001')")));
        // send_by is 2^53 + 1 (9007199254740993), the smallest positive integer a double cannot
        // hold exactly, so any trip through floating point changes it. The text holds quotes, a
        // backslash, a newline, a tab, a CR, byte 0x01 and non-ASCII letters.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO log_koneksi (id, send_date, send_by, isi) VALUES ('k1', "
                                       "'2026-03-02 10:00:00', 9007199254740993, ?)"),
                        {QStringLiteral("\"kutip\" C:\\ENVOX\nbaris\tbaru\r\x01 Ärzä")}));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO log_file_masuk (sha256, nama_file, tgl_proses) VALUES ('ab', "
                                       "'PKGWQ.ESP', '2026-03-02 10:01:00')")));
        // 0.1 + 0.2 is 0.30000000000000004 as a double, which needs all 17 significant digits to
        // come back unchanged.
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET JUM_P2 = ? WHERE rowid = 3"), {0.1 + 0.2}));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SERVICE_TOKEN (Name, Token_hash, Division, Created_date) VALUES "
                                       "('malam', 'ab12', 'Checker', '2026-03-02 10:02:00')")));
        QVERIFY(AuditTrail::record(session.session(), AuditTrail::Action::SaveSlip, QStringLiteral("0080101000001")));
        // Every table must have at least one row, so the row-for-row comparison after a restore
        // covers every table.
        for (const QString& table : db.tables())
            QVERIFY2(
                db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(SqlDialect::quotedName(table))).toLongLong() >
                    0,
                qPrintable(table + QStringLiteral(" kosong")));
        const QString ini = DataFolder::configPath(dir());
        QVERIFY(
            IniFile::writeValue(ini, QStringLiteral("Cetak"), QStringLiteral("printer"), QStringLiteral("Kasir 1")));
        // Only the file backend gets the key line in the settings file. The round-trip test checks
        // that this line is not restored.
        if (backend == Backend::File)
            QVERIFY(IniFile::writeValue(ini, QStringLiteral("database"), QStringLiteral("password"),
                                        QStringLiteral("kunci-lama-rahasia")));
        // A script file of the branch's own in the data folder, which must come back unchanged.
        QFile script(QDir(dir()).filePath(QStringLiteral("CABANG.ESP")));
        QVERIFY(script.open(QIODevice::WriteOnly) && script.write(kScript) == kScript.size());
    }

    QString dir() const { return session.dataDir(); }

    // A backup into `folder`; its path.
    QString backUp(const QString& folder, const BranchBackup::Observer& observer = {})
    {
        BranchBackup::Summary summary;
        QString error;
        const bool ok =
            BranchBackup::backup(session.db(), dir(), BranchBackup::fileTarget(folder + QStringLiteral("/cabang.bak")),
                                 kPassphrase, observer, &error, &summary);
        return ok ? summary.path : error;
    }
};

// Where a restore goes: a new folder, and on a server an empty database there.
struct NewPc
{
    QTemporaryDir tmp;
    // A folder that does not exist yet inside tmp. holdsNothing relies on tmp having no other
    // entries.
    QString dir = tmp.filePath(QStringLiteral("cabang-baru"));
    std::unique_ptr<EmptyServerDatabase> server;
    BranchBackup::RestoreTo to;

    // For a server target, the test server's conninfo is parsed into to.server, and the backend is
    // set to PostgreSQL afterwards.
    explicit NewPc(Backend backend)
    {
        to.dataDir = dir;
        if (backend == Backend::Server) {
            server = std::make_unique<EmptyServerDatabase>();
            QString password, error;
            QVERIFY2(DatabaseLocation::fromConninfo(server->conninfo, &to.server, &password, &error),
                     qPrintable(error));
            to.server.backend = DatabaseLocation::Backend::PostgreSql;
        }
    }

    // Restores with a fixed clock and no observer.
    bool restore(const QString& file, QString* error, const QByteArray& passphrase = kPassphrase,
                 BranchBackup::Summary* summary = nullptr)
    {
        FixedClock clock;
        return BranchBackup::restore(file, passphrase, to, clock, {}, error, summary);
    }

    // Nothing of a restore is left: no folder, no hidden work folder beside it, no key file, no
    // table on the server.
    void holdsNothing()
    {
        QVERIFY(!QFileInfo::exists(dir));
        // QDir::Hidden is included, so a leftover work folder whose name starts with a dot still
        // counts as an entry.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(!QFileInfo::exists(DatabaseKey::filePath(dir)));
        // Opens the server database with CreateIfMissing and expects it to have no tables.
        if (server) {
            Database db;
            QVERIFY(db.openServer(server->params, Database::OpenMode::CreateIfMissing));
            QCOMPARE(db.tables(), QStringList());
        }
    }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An empty array when the file cannot be opened, so a missing file compares unequal to any
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncates first, so a shorter replacement leaves none of the old bytes behind.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

// Four rows covering every source and target pairing of file and server.
void addEngineRows()
{
    QTest::addColumn<Backend>("from");
    QTest::addColumn<Backend>("to");
    QTest::newRow("berkas ke berkas") << Backend::File << Backend::File;
    QTest::newRow("server ke server") << Backend::Server << Backend::Server;
    QTest::newRow("berkas ke server") << Backend::File << Backend::Server;
    QTest::newRow("server ke berkas") << Backend::Server << Backend::File;
}

bool needsServer(Backend a, Backend b)
{
    return a == Backend::Server || b == Backend::Server;
}
} // namespace

// Lets Backend be a QTest column type and be read back by QFETCH.
Q_DECLARE_METATYPE(Backend)

class TestBranchBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before all tests. The minimum costs keep the many password hashes and sealed
        // backups fast.
        PasswordHash::setCost(PasswordHash::Cost::Minimum);
        SealedFile::setCost(SealedFile::Cost::Minimum);
    }

    // A branch backed up and restored on another folder gives back every table row for row, its
    // settings without the older key, its own script; a restored file gets a key of its own.
    void everyTableComesBackRowForRow_data() { addEngineRows(); }
    // Round trip for each backend pairing. The observer records table names in the order it is
    // called, which must match db.tables().
    void everyTableComesBackRowForRow()
    {
        QFETCH(Backend, from);
        QFETCH(Backend, to);
        if (needsServer(from, to))
            PABEKA_REQUIRE_PG_SERVER();
        Branch branch(from);
        QTemporaryDir away;
        QStringList told;
        BranchBackup::Observer observer;
        observer.tableDone = [&told](const QString& table, qint64) { told << table; };
        const QString file = branch.backUp(away.path(), observer);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(told, branch.session.db().tables());
        // Only owner read and write bits may be set on the backup, none for group or others.
        QCOMPARE(QFileInfo(file).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QVERIFY(!readAll(file).contains("kuda"));

        NewPc pc(to);
        QString error;
        BranchBackup::Summary summary;
        QVERIFY2(pc.restore(file, &error, kPassphrase, &summary), qPrintable(error));
        QCOMPARE(summary.tables.size(), told.size());
        // The source and the target use the same layout, so no upgrade runs.
        QVERIFY(!summary.upgraded);

        Database restored;
        QVERIFY2(DatabaseLocation::open(restored, pc.dir, &error), qPrintable(error));
        QCOMPARE(restored.isServer(), to == Backend::Server);
        // TableContents::difference returns an empty string when every table matches row for row.
        const QString difference = TableContents::difference(branch.session.db(), restored);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(SchemaVersion::of(restored), SchemaVersion::current());

        const QString ini = DataFolder::configPath(pc.dir);
        QCOMPARE(IniFile::readValue(ini, QStringLiteral("Cetak"), QStringLiteral("printer"), {}),
                 QStringLiteral("Kasir 1"));
        QVERIFY(!readAll(ini).contains("kunci-lama-rahasia"));
        QCOMPARE(readAll(QDir(pc.dir).filePath(QStringLiteral("CABANG.ESP"))), kScript);
        // A file target gets a new 64-character key that differs from the source's key.
        if (to == Backend::File) {
            const QString key = DatabaseKey::read(DatabaseKey::filePath(pc.dir));
            QCOMPARE(key.size(), 64);
            QVERIFY(key != DatabaseKey::read(DatabaseKey::filePath(branch.dir())));
        }
        // A number given once (the removed user's) is not given again.
        QVERIFY(restored.exec(QStringLiteral("INSERT INTO USER_LIST (UserName) VALUES ('ani')")));
        QCOMPARE(restored.lastInsertRowId(), branch.removedUser + 1);
    }

    // A wrong passphrase, a damaged or cut file, a later layout or a target that holds a
    // database: the restore says why and leaves nothing.
    void aBadFileRestoresNothing_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<Backend>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("passphrase salah") << QStringLiteral("passphrase") << Backend::File
                                          << QStringLiteral("Passphrase salah, atau file backup cabang rusak.");
        QTest::newRow("passphrase salah, server") << QStringLiteral("passphrase") << Backend::Server
                                                  << QStringLiteral("Passphrase salah, atau file backup cabang rusak.");
        QTest::newRow("terpotong") << QStringLiteral("cut") << Backend::File << QStringLiteral("terpotong");
        QTest::newRow("terpotong, server") << QStringLiteral("cut") << Backend::Server << QStringLiteral("terpotong");
        QTest::newRow("satu bit berubah")
            << QStringLiteral("flip") << Backend::File << QStringLiteral("File backup cabang rusak (bagian ke-");
        QTest::newRow("data sesudah akhir")
            << QStringLiteral("tail") << Backend::File << QStringLiteral("ada data sesudah bagian akhirnya");
        QTest::newRow("kepala diubah") << QStringLiteral("header") << Backend::File
                                       << QStringLiteral("Passphrase salah, atau file backup cabang rusak.");
        QTest::newRow("bukan backup cabang")
            << QStringLiteral("other") << Backend::File << QStringLiteral("File ini bukan file backup cabang Pabeka.");
        QTest::newRow("susunan lebih baru") << QStringLiteral("later layout") << Backend::File
                                            << SchemaVersion::newerMessage(SchemaVersion::current() + 1);
        QTest::newRow("server sudah berisi tabel")
            << QStringLiteral("server used") << Backend::Server << QStringLiteral("sudah berisi tabel");
    }

    // Each row spoils the backup or the target in one way. The restore must fail with the row's
    // message, end with the common closing sentence and leave nothing behind.
    void aBadFileRestoresNothing()
    {
        QFETCH(QString, spoil);
        QFETCH(Backend, to);
        QFETCH(QString, message);
        if (to == Backend::Server)
            PABEKA_REQUIRE_PG_SERVER();
        // With 150 slips the file exceeds 3 × 64 KiB (196,608 bytes), which the size check below
        // confirms before any spoiling.
        Branch branch(Backend::File, 150);
        if (spoil == QLatin1String("later layout"))
            QVERIFY(branch.session.db().setSchemaVersion(SchemaVersion::current() + 1));
        QTemporaryDir away;
        const QString file = branch.backUp(away.path());
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QByteArray bytes = readAll(file);
        QVERIFY(bytes.size() > 3 * 64 * 1024);
        if (spoil == QLatin1String("cut"))
            writeAll(file, bytes.left(bytes.size() - 20));
        if (spoil == QLatin1String("flip"))
            writeAll(file, bytes.replace(bytes.size() / 2, 1, QByteArray(1, char(bytes.at(bytes.size() / 2) ^ 0x10))));
        if (spoil == QLatin1String("tail"))
            writeAll(file, bytes + "x");
        if (spoil == QLatin1String("header"))
            writeAll(file, bytes.replace(30, 1, QByteArray(1, char(bytes.at(30) ^ 0x01))));
        if (spoil == QLatin1String("other"))
            writeAll(file, "X|0080101|\r\n");
        NewPc pc(to);
        // An existing table on the target server, which must be left in place.
        if (spoil == QLatin1String("server used")) {
            Database db;
            QVERIFY(db.openServer(pc.server->params, Database::OpenMode::CreateIfMissing));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE catatan (isi text)")));
        }

        QString error;
        // The wrong passphrase is a prefix of the right one.
        QVERIFY(!pc.restore(file, &error, spoil == QLatin1String("passphrase") ? "kuda-laut" : kPassphrase));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("Tidak ada yang dipulihkan.")), qPrintable(error));
        // Here the server keeps its own table by design, so only that table and the missing folder
        // are checked in place of holdsNothing.
        if (spoil == QLatin1String("server used")) {
            Database db;
            QVERIFY(db.openServer(pc.server->params, Database::OpenMode::CreateIfMissing));
            QCOMPARE(db.tables(), QStringList{QStringLiteral("catatan")});
            QVERIFY(!QFileInfo::exists(pc.dir));
            return;
        }
        pc.holdsNothing();
    }

    // A folder that holds a database already is refused and kept as it was.
    void aFolderWithADatabaseIsRefused()
    {
        // The restore targets the source's own data folder. The database file's bytes are compared
        // before and after to show it was left untouched.
        Branch branch(Backend::File, 3);
        QTemporaryDir away;
        const QString file = branch.backUp(away.path());
        FixedClock clock;
        BranchBackup::RestoreTo to;
        to.dataDir = branch.dir();
        const QByteArray before = readAll(DataFolder::databasePath(branch.dir()));
        QString error;
        QVERIFY(!BranchBackup::restore(file, kPassphrase, to, clock, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("sudah berisi database Pabeka")), qPrintable(error));
        QCOMPARE(readAll(DataFolder::databasePath(branch.dir())), before);
    }

    // Slips saved by another workstation while the backup reads: the backup holds the moment it
    // began, so its slip count matches its slips.
    void aBackupIsOneMoment_data()
    {
        QTest::addColumn<Backend>("from");
        QTest::newRow("berkas") << Backend::File;
        QTest::newRow("server") << Backend::Server;
    }

    // A second connection saves a slip and bumps SSPCP_COUNT while the backup runs. The restored
    // slip rows and the count must both equal the number taken before the backup.
    void aBackupIsOneMoment()
    {
        QFETCH(Backend, from);
        if (from == Backend::Server)
            PABEKA_REQUIRE_PG_SERVER();
        Branch branch(from, 20);
        Database other;
        QVERIFY(branch.session.openAnother(other));
        const qint64 slips = branch.session.db().scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toLongLong();
        int saved = 0;
        BranchBackup::Observer observer;
        // After the first table and again after the slips themselves, before their count.
        observer.tableDone = [&](const QString& table, qint64) {
            // The first call, for whichever table is done first, saves a slip. After that, only
            // the SSPCP call does.
            if (saved > 0 && table != QLatin1String("SSPCP"))
                return;
            // 900 plus the number already saved gives each inserted slip its own reference.
            const QString reference = SlipNumbering::reference(900 + saved);
            // Takes the lock at once, so the insert and the count update commit together from the
            // other connection.
            Transaction save(other, Transaction::Lock::Now);
            QVERIFY(
                other.exec(QStringLiteral("INSERT INTO SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, CAR) VALUES "
                                          "('008', '0101', ?, ?, ?)"),
                           {reference, kToday, QStringLiteral("0080101") + reference + QStringLiteral("02032026")}));
            QVERIFY(other.exec(QStringLiteral("UPDATE SSPCP_COUNT SET n = n + 1")));
            QVERIFY(save.commit());
            ++saved;
        };
        QTemporaryDir away;
        const QString file = branch.backUp(away.path(), observer);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        // Two saves confirm the callback ran after the first table and again after SSPCP.
        QCOMPARE(saved, 2);

        NewPc pc(Backend::File);
        QString error;
        QVERIFY2(pc.restore(file, &error), qPrintable(error));
        Database restored;
        QVERIFY(DatabaseLocation::open(restored, pc.dir, &error));
        QCOMPARE(restored.scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toLongLong(), slips);
        QCOMPARE(restored.scalar(QStringLiteral("SELECT n FROM SSPCP_COUNT")).toLongLong(), slips);
    }

    // A backup of an earlier layout comes back and is brought to this version's layout, with the
    // copy every upgrade makes first; onto a server it is refused.
    void anEarlierLayoutIsBroughtForward()
    {
        Branch branch(Backend::File, 5);
        // The source is marked one layout version below the current one.
        QVERIFY(branch.session.db().setSchemaVersion(SchemaVersion::current() - 1));
        QTemporaryDir away;
        const QString file = branch.backUp(away.path());
        NewPc pc(Backend::File);
        QString error;
        BranchBackup::Summary summary;
        QVERIFY2(pc.restore(file, &error, kPassphrase, &summary), qPrintable(error));
        QVERIFY(summary.upgraded);
        Database restored;
        QVERIFY(DatabaseLocation::open(restored, pc.dir, &error));
        QCOMPARE(SchemaVersion::of(restored), SchemaVersion::current());
        // The upgrade first leaves exactly one copy named pabeka_susunan*.db in the restored
        // folder's Backup subfolder.
        QCOMPARE(QDir(pc.dir + QStringLiteral("/Backup")).entryList({QStringLiteral("pabeka_susunan*.db")}).size(), 1);

        // The server half runs only when a test server is configured.
        if (PgTestServer::conninfo().isEmpty())
            return;
        NewPc server(Backend::Server);
        QVERIFY(!server.restore(file, &error));
        QVERIFY2(error.contains(QStringLiteral("hanya dapat dipulihkan ke file")), qPrintable(error));
        server.holdsNothing();
    }

    // A folder target keeps the newest backups it is told to keep, and nothing else is touched.
    void aFolderKeepsTheNewest()
    {
        // Three folder backups are taken at 02:00, 02:01 and 02:02 on kToday. With two kept, only
        // the 02:00 file goes, and catatan.txt stays.
        Branch branch(Backend::File, 2);
        QTemporaryDir away;
        writeAll(away.filePath(QStringLiteral("catatan.txt")), "milik cabang");
        QStringList made;
        for (int minute = 0; minute < 3; ++minute) {
            QString error;
            BranchBackup::Summary summary;
            const auto target = BranchBackup::folderTarget(away.path(), QDateTime(kToday, QTime(2, minute)));
            QVERIFY2(BranchBackup::backup(branch.session.db(), branch.dir(), target, kPassphrase, {}, &error, &summary),
                     qPrintable(error));
            made << QFileInfo(summary.path).fileName();
        }
        QCOMPARE(made.constFirst(), QStringLiteral("pabeka-cabang-20260302-020000.cabang"));
        QString error;
        // keepNewest returns the paths it removed, here only the oldest backup.
        QCOMPARE(BranchBackup::keepNewest(away.path(), 2, &error), QStringList{away.filePath(made.constFirst())});
        // Sorted by name, the listing shows the unrelated file and the two newest backups.
        QCOMPARE(QDir(away.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("catatan.txt"), made.at(1), made.at(2)}));
    }
};

QTEST_GUILESS_MAIN(TestBranchBackup)
#include "tst_branchbackup.moc"
