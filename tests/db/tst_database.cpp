/*
 * Tests the encrypted database file at open and at rest. A wrong key, a missing path, an empty
 * file, a file without tables and a folder are each refused, and what is on disk is left as it
 * was. A write lock held by another connection is waited for and then reported. Neither the file
 * nor its write-ahead log may show stored text, a table name or the SQLite header. Each test makes
 * its own temporary folder or TestSession.
 */
#include "core/DataFolder.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/TestDatabaseKey.h"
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
            // CreateIfMissing is passed only here. The plain opens below, like the one in
            // missingFileIsNotCreated, must not create a file.
            QVERIFY(db.open(path, QStringLiteral("rahasia"), Database::OpenMode::CreateIfMissing));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
        }
        Database db;
        QVERIFY(!db.open(path, QStringLiteral("salah")));
        QVERIFY(!db.isOpen());
        QVERIFY(!db.lastError().isEmpty());
        // The refusal text must not echo the key that was tried.
        QVERIFY(!db.lastError().contains(QStringLiteral("salah")));
        // The same object then opens with the right key, so a failed open leaves it usable.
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
        // Each kind puts something different at the path before the open: a zero-byte file, a
        // database that holds only a user_version, or a folder with that name.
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
        // The size taken before the open must be unchanged, and no "-wal" file may appear.
        QCOMPARE(QFileInfo(path).size(), size);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    // Another connection's write lock is waited for, up to the busy timeout; past it the unit of
    // work does not start and the failure says what happened.
    void lockedDatabaseWaitsThenSaysSo()
    {
        TestSession t(TestSession::Backend::File); // the file's write lock (the server's rows: tst_engines)
        Database other;
        QVERIFY(other.open(DataFolder::databasePath(t.dataDir()), testDatabaseKey()));
        // The busy timeout is 300 ms, and the elapsed check below requires at least 250 ms of
        // waiting.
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
            // The text is compared in full, so any change to the failure wording must be matched
            // here.
            QCOMPARE(
                other.lastFailureText(),
                QStringLiteral("Database sedang dipakai proses lain dan masih terkunci setelah ditunggu 1 detik."));
        }
        // The holding unit ended with its scope without a commit, so the lock is released and this
        // unit starts at once.
        Transaction free(other, Transaction::Lock::Now);
        QVERIFY(free.ok());
        QVERIFY(other.exec(QStringLiteral("update setting set setting_value='x' where setting_id='cabang'")));
        QVERIFY(free.commit());
    }

    void fileIsEncryptedAtRest()
    {
        TestSession t(TestSession::Backend::File);
        QVERIFY(t.ok());
        t.addSlip({{QStringLiteral("NAM_IM"), QStringLiteral("PT RAHASIA SEKALI")}});
        // The write-ahead log holds the newest pages while the database is open: it must be as
        // unreadable as the file itself.
        QVERIFY(QFile::exists(DataFolder::databasePath(t.dataDir()) + QStringLiteral("-wal")));
        // The two suffixes cover the main file and its write-ahead log. A plain SQLite file would
        // begin with "SQLite format 3", and the table name SSPCP must not show either.
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile f(DataFolder::databasePath(t.dataDir()) + suffix);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY(!bytes.contains("RAHASIA"));
            QVERIFY(!bytes.contains("SSPCP"));
            QVERIFY(!bytes.startsWith("SQLite format 3"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
