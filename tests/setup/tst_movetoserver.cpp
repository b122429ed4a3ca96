#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "login/PasswordHash.h"
#include "setup/MoveToServer.h"
#include "setup/NewInstallation.h"
#include "setup/SchemaVersion.h"
#include "setup/Startup.h"
#include "slips/DemoData.h"
#include "slips/SlipNumbering.h"
#include "support/FixedClock.h"
#include "support/PgTestServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TableContents.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QDate kToday(2026, 3, 2);
const QString kCreated = QStringLiteral("2026-03-01 09:00:00");

// A branch's installation on its encrypted file, in use for a while: slips with their responses,
// the bank's settings and counter, offices and payers, a second user and one removed since, logs.
struct FileInstallation
{
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("data"));

    explicit FileInstallation(int slips = 120)
    {
        NewInstallation::Options options;
        options.adminPassword = QStringLiteral("Kunci-Admin");
        QString error;
        QVERIFY2(NewInstallation::create(dir, options, &error), qPrintable(error));
        Database db;
        QVERIFY(DatabaseLocation::open(db, dir, &error));
        QVERIFY2(DemoData(db).addSlips(slips, kToday, &error), qPrintable(error));
        const QString addUser = QStringLiteral("INSERT INTO USER_LIST (UserName, Password, Full_name, Division, "
                                               "Created_date, is_active) VALUES (?, 'x', ?, 'maker', ?, -1)");
        QVERIFY(db.exec(addUser, {QStringLiteral("siti"), QStringLiteral("Siti Ärzä – Kasir"), kCreated}));
        QVERIFY(db.exec(addUser, {QStringLiteral("budi"), QStringLiteral("Budi"), kCreated}));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM USER_LIST WHERE UserName = 'budi'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO log_sspcp (created_date, created_by, sspcp_number) VALUES "
                                       "('2026-03-02 08:15:00', 2, '0080101000001')")));
        // Values that travel badly: every digit of a double and of a large integer, quotes,
        // backslashes, line breaks, tabs and other control characters in a text.
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET JUM_P2 = ?, JUM_P3 = 1234.56 WHERE rowid = 3"), {0.1 + 0.2}));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO log_koneksi (id, send_date, send_by, isi) VALUES ('k1', "
                                       "'2026-03-02 10:00:00', 9007199254740993, ?)"),
                        {QStringLiteral("\"kutip\" C:\\ENVOX\nbaris\tbaru\r\x01 {\"a\":[1]}")}));
    }

    QByteArray fileHash() const
    {
        QFile f(DataFolder::databasePath(dir));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
};

DatabaseLocation locationOf(const EmptyServerDatabase& server)
{
    DatabaseLocation location;
    QString password, error;
    DatabaseLocation::fromConninfo(server.conninfo, &location, &password, &error);
    return location;
}

} // namespace

// A branch moving its installation from the encrypted file to a server.
class TestMoveToServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PasswordHash::setCost(PasswordHash::Cost::Minimum);
        PABEKA_REQUIRE_PG_SERVER();
    }

    // Every table, row and value arrives as the file had it, and the program goes on on the server
    // where it stopped on the file.
    void everyRowArrivesAndTheProgramGoesOnThere()
    {
        FileInstallation installation;
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        const QByteArray before = installation.fileHash();

        MoveToServer move(installation.dir, locationOf(server), QStringLiteral("Rahasia:Server"));
        QString error;
        QVERIFY2(move.run(&error), qPrintable(error));

        Database file;
        QVERIFY(DatabaseKey::open(file, installation.dir));
        Database target;
        QVERIFY(target.openServer(server.params));
        const QStringList tables = file.tables();
        QCOMPARE(move.copied().size(), tables.size());
        const QString difference = TableContents::difference(file, target);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(target.lookup(QStringLiteral("SELECT count(*) FROM SSPCP")).toInt() == 120);
        QVERIFY(target.lookup(QStringLiteral("SELECT count(*) FROM RESPON")).toInt() > 0);
        QCOMPARE(installation.fileHash(), before);

        // The folder now names the server; its password is in the owner-only password file only.
        const DatabaseLocation location = DatabaseLocation::read(installation.dir);
        QCOMPARE(location.backend, DatabaseLocation::Backend::PostgreSql);
        QCOMPARE(location.database, server.name);
        QFile ini(DataFolder::configPath(installation.dir));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("Rahasia"));
        QCOMPARE(QFileInfo(location.passfile).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());

        // The program starts on the server; the next slip takes the number the file would have
        // given, and new rows take numbers after every one the file gave (the removed user's too).
        Database db;
        ScriptedPrompter prompter;
        FixedClock clock;
        Session session(db, prompter, clock);
        session.dataDir = installation.dir;
        QVERIFY(Startup(session).run({}));
        QVERIFY(db.isServer());
        QVERIFY2(prompter.messages().isEmpty(), qPrintable(prompter.last().text));
        const QString bank = QStringLiteral("008"), place = QStringLiteral("0101");
        const qint64 next =
            SlipNumbering::firstFree(file, bank, place,
                                     file.lookup(QStringLiteral("SELECT setting_value FROM SETTING WHERE setting_id = "
                                                                "'No_sspcp'"))
                                         .toLongLong(),
                                     kToday);
        QVERIFY(next > 1);
        {
            Transaction save(db, Transaction::Lock::Now);
            QCOMPARE(SlipNumbering::take(db, bank, place, kToday), next);
            const QString reference = SlipNumbering::reference(next);
            QVERIFY2(db.exec(QStringLiteral("INSERT INTO SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, CAR) VALUES "
                                            "(?, ?, ?, ?, ?)"),
                             {bank, place, reference, kToday, bank + place + reference + QStringLiteral("02032026")}),
                     qPrintable(db.lastError()));
            QCOMPARE(db.lastInsertRowId(),
                     file.scalar(QStringLiteral("SELECT max(rowid) FROM SSPCP")).toLongLong() + 1);
            QVERIFY(save.commit());
        }
        QVERIFY(db.exec(QStringLiteral("INSERT INTO USER_LIST (UserName) VALUES ('ani')")));
        QCOMPARE(db.lastInsertRowId(),
                 file.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'USER_LIST'")).toLongLong() +
                     1);
        db.close();

        // The same target a second time: it holds the installation now.
        FileInstallation another(3);
        MoveToServer again(another.dir, locationOf(server), {});
        QVERIFY(!again.run(&error));
        QVERIFY2(error.contains(QStringLiteral("sudah berisi tabel")), qPrintable(error));
        QCOMPARE(target.lookup(QStringLiteral("SELECT count(*) FROM SSPCP")).toInt(), 121);
        QCOMPARE(DatabaseLocation::read(another.dir).backend, DatabaseLocation::Backend::File);
    }

    // What is refused before anything is copied, and the first failure in the middle of the copy:
    // either way the target stays as it was, the folder keeps its file, and no password file stays.
    void aRefusalOrFailureLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("server sudah berisi tabel") << QStringLiteral("target") << QStringLiteral("sudah berisi tabel");
        QTest::newRow("susunan lama") << QStringLiteral("layout") << QStringLiteral("Jalankan Pabeka sekali");
        QTest::newRow("susunan lebih baru")
            << QStringLiteral("later layout") << SchemaVersion::newerMessage(SchemaVersion::current() + 1);
        QTest::newRow("file sedang dipakai") << QStringLiteral("lock") << QStringLiteral("terkunci");
        // A text where the slip's serial number belongs: the file keeps it, the server refuses it.
        QTest::newRow("baris ditolak server")
            << QStringLiteral("row") << QStringLiteral("Tabel SSPCP, baris dengan rowid 90 ditolak server");
    }

    void aRefusalOrFailureLeavesEverythingAsItWas()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        FileInstallation installation;
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        QStringList tablesBefore;
        {
            Database target;
            QVERIFY(target.openServer(server.params, Database::OpenMode::CreateIfMissing));
            if (spoil == QLatin1String("target"))
                QVERIFY(target.exec(QStringLiteral("CREATE TABLE catatan (isi text)")));
            tablesBefore = target.tables();
        }
        Database file;
        QVERIFY(DatabaseKey::open(file, installation.dir));
        if (spoil == QLatin1String("layout"))
            QVERIFY(file.setSchemaVersion(SchemaVersion::current() - 1));
        if (spoil == QLatin1String("later layout"))
            QVERIFY(file.setSchemaVersion(SchemaVersion::current() + 1));
        if (spoil == QLatin1String("row"))
            QVERIFY(file.exec(QStringLiteral("UPDATE SSPCP SET SERI_SSPCP = 'dua' WHERE rowid = 90")));
        std::unique_ptr<Transaction> otherProgram;
        if (spoil == QLatin1String("lock")) {
            otherProgram = std::make_unique<Transaction>(file, Transaction::Lock::Now);
            QVERIFY(otherProgram->ok());
        }
        const QByteArray before = installation.fileHash();

        MoveToServer move(installation.dir, locationOf(server), QStringLiteral("Rahasia"));
        QString error;
        QVERIFY(!move.run(&error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(move.copied().isEmpty());
        otherProgram.reset();

        Database target;
        QVERIFY(target.openServer(server.params, Database::OpenMode::CreateIfMissing));
        QCOMPARE(target.tables(), tablesBefore);
        QCOMPARE(DatabaseLocation::read(installation.dir).backend, DatabaseLocation::Backend::File);
        QVERIFY(!QFileInfo::exists(DatabaseLocation::defaultPassfile(installation.dir)));
        QCOMPARE(installation.fileHash(), before);
    }
};

QTEST_GUILESS_MAIN(TestMoveToServer)
#include "tst_movetoserver.moc"
