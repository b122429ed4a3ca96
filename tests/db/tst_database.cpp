#include "core/DataFolder.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/TestSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void wrongKeyIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pabeka.db"));
        {
            Database db;
            QVERIFY(db.open(path, QStringLiteral("rahasia"), Database::OpenMode::CreateIfMissing));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
        }
        Database db;
        QVERIFY(!db.open(path, QStringLiteral("salah")));
        QVERIFY(!db.isOpen());
        QVERIFY(!db.lastError().isEmpty());
        QVERIFY(!db.lastError().contains(QStringLiteral("salah")));
        QVERIFY(db.open(path, QStringLiteral("rahasia")));
    }

    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tidak-ada.db"));
        Database db;
        QVERIFY(!db.open(path, QStringLiteral("k")));
        QVERIFY(!QFile::exists(path));
    }

    // A file the program cannot work with is refused at open, with its reason, and left as it was.
    void openRefusesAFileItCannotWorkWith_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << "empty"
                                    << "kosong (0 byte)";
        QTest::newRow("no tables") << "no tables"
                                   << "tidak berisi tabel apa pun";
        QTest::newRow("a folder") << "folder"
                                  << "bukan file database";
    }
    void openRefusesAFileItCannotWorkWith()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pabeka.db"));
        if (kind == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("no tables")) {
            Database db;
            QVERIFY(db.open(path, QStringLiteral("k"), Database::OpenMode::CreateIfMissing));
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = 1")));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        const qint64 size = QFileInfo(path).size();
        Database db;
        QVERIFY(!db.open(path, QStringLiteral("k")));
        QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
        QVERIFY(!db.isOpen());
        QCOMPARE(QFileInfo(path).size(), size);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    // Another connection's write lock is waited for, up to the busy timeout; past it the unit of
    // work does not start and the failure says what happened.
    void lockedDatabaseWaitsThenSaysSo()
    {
        TestSession t;
        Database other;
        QVERIFY(other.open(DataFolder::databasePath(t.dataDir()), DataFolder::defaultDatabasePassword()));
        other.setBusyTimeout(300);
        {
            Transaction holding(t.db(), Transaction::Lock::Now);
            QVERIFY(holding.ok());
            QElapsedTimer waited;
            waited.start();
            Transaction refused(other, Transaction::Lock::Now);
            QVERIFY(!refused.ok());
            QVERIFY(waited.elapsed() >= 250);
            QCOMPARE(other.lastFailure(), Database::Failure::Locked);
            QCOMPARE(
                other.lastFailureText(),
                QStringLiteral("Database sedang dipakai proses lain dan masih terkunci setelah ditunggu 1 detik."));
        }
        Transaction free(other, Transaction::Lock::Now);
        QVERIFY(free.ok());
        QVERIFY(other.exec(QStringLiteral("update setting set setting_value='x' where setting_id='cabang'")));
        QVERIFY(free.commit());
    }

    void fileIsEncryptedAtRest()
    {
        TestSession t;
        QVERIFY(t.ok());
        t.addSlip({{QStringLiteral("NAM_IM"), QStringLiteral("PT RAHASIA SEKALI")}});
        // The write-ahead log holds the newest pages while the database is open: it must be as
        // unreadable as the file itself.
        QVERIFY(QFile::exists(DataFolder::databasePath(t.dataDir()) + QStringLiteral("-wal")));
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile f(DataFolder::databasePath(t.dataDir()) + suffix);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY(!bytes.contains("RAHASIA"));
            QVERIFY(!bytes.contains("SSPCP"));
            QVERIFY(!bytes.startsWith("SQLite format 3"));
        }
    }

    void lookupFailureModes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing column") << "select no_such_column as value_1 from setting"
                                        << "";
        QTest::newRow("malformed") << "selec value_1 frm"
                                   << "";
        QTest::newRow("no row") << "select setting_value as value_1 from setting where setting_id='tidak-ada'"
                                << "";
        QTest::newRow("null") << "select NULL as value_1"
                              << "";
        QTest::newRow("whole double") << "select 150000.0 as value_1"
                                      << "150000";
        QTest::newRow("text") << "select KET as value_1 from tbltab where kdrec='002'"
                              << "N";
    }

    void lookupFailureModes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TestSession t;
        QCOMPARE(t.db().lookup(sql), expected);
        QVERIFY(t.prompter().messages().isEmpty());
    }

    void executePassesOverFailures()
    {
        TestSession t;
        QVERIFY(!t.db().exec(QStringLiteral("update settingz set x=1")));
        QVERIFY(t.db().exec(QStringLiteral("update setting set setting_value='x' where setting_id='tidak-ada'")));
        QCOMPARE(t.db().changes(), 0);
    }

    void apostropheIsStoredIntact()
    {
        TestSession t;
        const QString name = QStringLiteral("PT O'NEIL'S; DROP TABLE SSPCP; --");
        const QString car = t.addSlip({{QStringLiteral("NAM_IM"), name}});
        QVERIFY(!car.isEmpty());
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_IM as value_1 from sspcp where car=?"), {car}), name);
        Settings settings(t.db());
        QVERIFY(settings.setValue(QStringLiteral("cabang"), name));
        QCOMPARE(settings.value(QStringLiteral("cabang")), name);
        QVERIFY(!settings.setValue(QStringLiteral("kunci-tak-dikenal"), QStringLiteral("x")));
        QCOMPARE(settings.value(QStringLiteral("kunci-tak-dikenal")), QString());
    }

    void slipTableAcceptsOnlyTheComputedKeyAndTheStoredDate_data()
    {
        QTest::addColumn<QVariant>("receiptDate");
        QTest::addColumn<QVariant>("car");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<bool>("accepted");
        const QVariant x = QStringLiteral("X");
        QTest::newRow("stored form") << QVariant("2026-02-07") << QVariant("008010100004107022026") << x << true;
        QTest::newRow("no date, no key") << QVariant() << QVariant() << x << true;
        QTest::newRow("date with a time")
            << QVariant("2026-02-07 00:00:00") << QVariant("008010100004107022026") << x << false;
        QTest::newRow("day first") << QVariant("07/02/2026") << QVariant() << x << false;
        QTest::newRow("no such day") << QVariant("2026-02-30") << QVariant("008010100004130022026") << x << false;
        QTest::newRow("key of another date")
            << QVariant("2026-02-07") << QVariant("008010100004108022026") << x << false;
        QTest::newRow("key missing") << QVariant("2026-02-07") << QVariant() << x << false;
        QTest::newRow("mark not X") << QVariant("2026-02-07") << QVariant("008010100004107022026") << QVariant("")
                                    << false;
    }

    void slipTableAcceptsOnlyTheComputedKeyAndTheStoredDate()
    {
        QFETCH(QVariant, receiptDate);
        QFETCH(QVariant, car);
        QFETCH(QVariant, mark);
        QFETCH(bool, accepted);
        TestSession t;
        QCOMPARE(t.db().exec(QStringLiteral("INSERT INTO SSPCP (MARK, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, CAR) "
                                            "VALUES (?, '008', '0101', '000041', ?, ?)"),
                             {mark, receiptDate, car}),
                 accepted);
    }

    void aKeyColumnChangedWithoutItsKeyIsRefused()
    {
        TestSession t;
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                                       {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-07")}});
        QCOMPARE(car, QStringLiteral("008010100004107022026"));
        QVERIFY(!t.db().exec(QStringLiteral("update sspcp set REF_BANK='000042' where car=?"), {car}));
        QVERIFY(t.db().exec(QStringLiteral("update sspcp set REF_BANK='000042', TAN_RB='2025-12-31', "
                                           "CAR='008010100004231122025' where car=?"),
                            {car}));
    }

    void uniquenessRuleRefusesSecondSlip()
    {
        TestSession t;
        QVERIFY(!t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        QVERIFY(t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        QVERIFY(!t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")},
                            {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-02")}})
                     .isEmpty());
    }

    void levyCodesComeFromDefaults()
    {
        TestSession t;
        const QString car = t.addSlip();
        QCOMPARE(t.db().lookup(QStringLiteral("select KOD_JP1||KOD_JP15||KOD_JP21||KOD_JP23 as value_1 from sspcp "
                                              "where car=?"),
                               {car}),
                 QStringLiteral("CUDFEEADDSGD"));
        QCOMPARE(t.db().columns(QStringLiteral("SSPCP")), t.db().columns(QStringLiteral("tmpSSPCP")));
        QCOMPARE(t.db().columns(QStringLiteral("RESPON")), t.db().columns(QStringLiteral("tmpRESPON")));
    }

    void transactionRollsBackUnlessCommitted()
    {
        TestSession t;
        {
            Transaction tx(t.db());
            t.addSlip();
        }
        QCOMPARE(t.db().lookup(QStringLiteral("select count(*) as value_1 from sspcp")), QStringLiteral("0"));
        {
            Transaction tx(t.db());
            t.addSlip();
            QVERIFY(tx.commit());
        }
        QCOMPARE(t.db().lookup(QStringLiteral("select count(*) as value_1 from sspcp")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
