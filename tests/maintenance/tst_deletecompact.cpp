// Deleting slips not past READY, and compact and repair of the database file.
#include "MaintenanceFixture.h"
#include "core/DataFolder.h"
#include "core/SlipCount.h"
#include "db/Transaction.h"
#include "maintenance/DatabaseCompactor.h"
#include "maintenance/SlipDeletion.h"
#include "support/ChildProcess.h"
#include "support/PgTestServer.h"
#include "support/TestDatabaseKey.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

using namespace MaintenanceFixture;

namespace {
// Gives the full path of the one pabeka-*.db copy in the data folder's Backup directory, or an
// empty string when there are none or several.
QString backupCopy(TestSession& t)
{
    const QDir dir(t.session().dataPath(QStringLiteral("Backup")));
    const QStringList files = dir.entryList({QStringLiteral("pabeka-*.db")}, QDir::Files);
    return files.size() == 1 ? dir.filePath(files.first()) : QString();
}

// One transaction wraps all inserts, so thousands of slips commit at once. Each name repeats three
// times, making rows long enough that deleting most of them frees many pages.
void addSlips(TestSession& t, int count)
{
    Transaction all(t.db());
    for (int i = 0; i < count; ++i)
        t.addSlip({{"NAM_IM", QStringLiteral("PT CONTOH %1 ").arg(i).repeated(3)}, {"ALA1_IM", "Jl. Panjang"}});
    all.commit();
}
} // namespace

class TestDeleteCompact : public QObject
{
    Q_OBJECT

private slots:
    // QUEUED blocks the whole deletion, not just its own slip. A CAR with no stored slip blocks it
    // too and shows an empty status; in both cases nothing is deleted.
    void deletesOnlyWhenNoTickedSlipIsPastReady_data()
    {
        QTest::addColumn<QStringList>("statuses"); // "" stands for a slip that is not stored
        QTest::addColumn<QString>("message");      // followed by the slip that blocked it, if any
        QTest::addColumn<int>("blocker");          // its place among the slips; -1 for none
        QTest::addColumn<int>("left");
        QTest::newRow("edit and ready") << QStringList{QStringLiteral("EDIT"), QStringLiteral("READY")}
                                        << QStringLiteral("Data sudah dihapus") << -1 << 0;
        QTest::newRow("edit and queued") << QStringList{QStringLiteral("EDIT"), QStringLiteral("QUEUED")}
                                         << QStringLiteral("Data Ada Yang Berstatus QUEUED  , Tidak dapat dihapus !")
                                         << 1 << 2;
        QTest::newRow("one no longer stored")
            << QStringList{QStringLiteral("READY"), QString()}
            << QStringLiteral("Data Ada Yang Berstatus   , Tidak dapat dihapus !") << 1 << 1;
    }
    void deletesOnlyWhenNoTickedSlipIsPastReady()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, message);
        QFETCH(int, blocker);
        QFETCH(int, left);
        TestSession t;
        t.addAdministrator();
        QVERIFY(t.ok());
        QStringList cars;
        // A blank status stands for a CAR that is never stored; every stored slip gets one
        // response linked through its nomRef.
        for (const QString& status : statuses) {
            if (status.isEmpty()) {
                cars << QStringLiteral("008010199999901032026");
                continue;
            }
            cars << t.addSlip({{"TRA", status}});
            addResponse(t, {{"NOM_REF", nomRef(t, cars.last())}, {"JEN_RES", "000"}});
        }
        // Yes answers the confirmation question; the result message follows it.
        t.prompter().answer(Prompter::Answer::Yes);
        SlipDeletion(t.session()).deleteChecked(cars);
        if (blocker >= 0)
            message += QStringLiteral("\r\nSSPCP ") + cars.at(blocker);
        QCOMPARE(t.prompter().texts(), (QStringList{QStringLiteral("Hapus data terpilih ?"), message}));
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), left);
        // The stored slip counter must move with the rows deleted.
        QCOMPARE(SlipCount::read(t.db()), left);
        // Responses stay in their table.
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from RESPON")).toInt(),
                 static_cast<int>(statuses.size() - statuses.count(QString())));
    }

    // An empty selection is refused with a hint and no question, and the call returns false.
    void deleteAsksFirstAndRefusesAnEmptySelection()
    {
        TestSession t;
        t.addAdministrator();
        QVERIFY(t.ok());
        const QString car = t.addSlip();
        QVERIFY(!SlipDeletion(t.session()).deleteChecked({}));
        QVERIFY(!SlipDeletion(t.session()).deleteChecked({car})); // the question is answered No
        QCOMPARE(t.prompter().texts(), (QStringList{QStringLiteral("Harap check data terlebih dahulu"),
                                                    QStringLiteral("Hapus data terpilih ?")}));
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 1);
    }

    // 3000 slips with every row above rowid 100 deleted leave most pages empty, so the compacted
    // file must come out under half the size of the copy taken before it.
    void compactKeepsACopyAndShrinksTheFile()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        addSlips(t, 3000);
        t.db().exec(QStringLiteral("delete from SSPCP where rowid > 100"));
        t.prompter().answer(Prompter::Answer::Yes);
        QList<qint64> steps;
        QVERIFY(DatabaseCompactor(t.session()).compactAsked([&](qint64 done, qint64) {
            steps << done;
            return true;
        }));
        // The callback is called once per step, 0 to 5; returning true lets the compact go on.
        QCOMPARE(steps, (QList<qint64>{0, 1, 2, 3, 4, 5}));
        const ScriptedPrompter::Message m = t.prompter().last();
        QCOMPARE(m.icon, Prompter::Icon::Information);
        // The report's lines are joined with CRLF: a heading, the size before, and the copy's path
        // with the platform's separators.
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(0), QStringLiteral("Database Sudah di Compact."));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Ukuran sebelum: ")));
        const QString copy = backupCopy(t);
        QCOMPARE(lines.at(2), QStringLiteral("Salinan file sebelum compact: ") + QDir::toNativeSeparators(copy));
        // Neither group nor others may read the copy.
        QCOMPARE(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        const QString path = DataFolder::databasePath(t.dataDir());
        QVERIFY(QFileInfo(path).size() < QFileInfo(copy).size() / 2);
        // check returns an empty list for a sound file.
        QCOMPARE(DatabaseCompactor::check(t.session()), QStringList());
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 100);

        // The copy is the file as it was: the same key opens it, with every slip still in it.
        Database before;
        QVERIFY(before.open(copy, testDatabaseKey()));
        QCOMPARE(before.scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 100);
        // More than ten schema entries show that the copy holds the whole schema, not only SSPCP.
        QVERIFY(before.scalar(QStringLiteral("select count(*) from sqlite_master")).toInt() > 10);
    }

    // The program keeps its connection through a compact. Another program saving afterwards
    // must find this one still holding the file: were this program's locks gone, the other
    // would take itself for the only one, fold the log away when it ends, and what either of
    // them saved after that would be lost.
    void savesOfAnotherProgramAfterACompactAreKept()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        addSlips(t, 50);
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(DatabaseCompactor(t.session()).compactAsked());
        QVERIFY(!backupCopy(t).isEmpty());

        // pabeka-cli runs as a separate process on the same data folder and reads the password
        // from stdin; its output is shown if it fails.
        const ChildRun cli = ChildProcess::run(
            QStringLiteral("pabeka-cli"),
            {QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("cliuser"), QStringLiteral("--division"),
             QStringLiteral("Maker"), QStringLiteral("--password-stdin"), QStringLiteral("--data-dir"), t.dataDir()},
            "Sandi Baris 1\n");
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.userLines().join(QLatin1Char('\n'))));
        // This session saves after the other program, then closes so the file is read fresh below.
        t.addUser(QStringLiteral("windowuser"), QStringLiteral("Sandi Jendela 1"), QStringLiteral("Checker"));
        t.db().close();

        // A new connection sees both saves only if neither was lost.
        Database after;
        QVERIFY(after.open(DataFolder::databasePath(t.dataDir()), testDatabaseKey()));
        QCOMPARE(after
                     .scalar(QStringLiteral("select count(*) from USER_LIST where UserName in ('cliuser', "
                                            "'windowuser')"))
                     .toInt(),
                 2);
        QCOMPARE(after.scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 50);
    }

    // The compact makes one new copy and keeps three in all: the new one plus the two newest old
    // ones.
    void compactKeepsOnlyTheNewestCopies()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        t.addSlip();
        const QDir backup(t.session().dataPath(QStringLiteral("Backup")));
        QVERIFY(QDir().mkpath(backup.path()));
        // Four copies of earlier compacts, a day apart; a report of another kind stays untouched.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList old;
        for (int day = 1; day <= 4; ++day) {
            // The names match pabeka-*.db, so the compact counts them as its copies. Their
            // modification times fall 9 to 6 days back (day - 10), and name order agrees, so
            // old[3] is the newest.
            old << backup.filePath(QStringLiteral("pabeka-0%1012026080000.db").arg(day));
            QFile f(old.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("lama");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(now.addDays(day - 10), QFileDevice::FileModificationTime));
        }
        // This name does not match pabeka-*.db, so it is left alone.
        QFile other(backup.filePath(QStringLiteral("01032026080000.dat")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(DatabaseCompactor(t.session()).compactAsked());
        QVERIFY2(t.prompter().last().text.contains(QStringLiteral("\r\n2 salinan lama dihapus; 3 salinan terbaru "
                                                                  "disimpan.")),
                 qPrintable(t.prompter().last().text));
        QStringList left = backup.entryList(QDir::Files, QDir::Name);
        // Four files remain: the new copy, old[2], old[3] and the .dat; old[0] and old[1] are
        // gone.
        QCOMPARE(left.size(), 4);
        QVERIFY(left.contains(QStringLiteral("01032026080000.dat")));
        QVERIFY(left.contains(QFileInfo(old.at(3)).fileName()));
        QVERIFY(left.contains(QFileInfo(old.at(2)).fileName()));
    }

    // A program that starts reading while the file is compacted keeps the log from being emptied:
    // the file is compacted all the same, but it does not look smaller until that program is done,
    // and the report says so instead of a plain success.
    void compactSaysWhenAReaderKeepsTheLogFull()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        addSlips(t, 500);
        t.db().exec(QStringLiteral("delete from SSPCP where rowid > 10"));
        // A short busy timeout keeps the compact from waiting long on the reader.
        t.db().setBusyTimeout(200);
        Database other;
        QVERIFY(t.openAnother(other));
        std::unique_ptr<Transaction> reading;
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(DatabaseCompactor(t.session()).compactAsked([&](qint64 done, qint64) {
            // At step 4 the other connection opens a transaction and reads, holding a snapshot the
            // log must keep.
            if (done == 4) {
                reading = std::make_unique<Transaction>(other);
                other.scalar(QStringLiteral("select count(*) from SSPCP"));
            }
            return true;
        }));
        const ScriptedPrompter::Message m = t.prompter().last();
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QVERIFY2(m.text.startsWith(QStringLiteral("Database Sudah di Compact.")), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(QStringLiteral("Program lain sedang membaca database, sehingga log database belum "
                                                "dapat dikosongkan: ukuran file baru turun setelah program itu "
                                                "selesai membaca.")),
                 qPrintable(m.text));
        // Ends the reader's transaction; the content was already compacted down to the 10 slips
        // left.
        reading.reset();
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 10);
    }

    void compactOfADamagedFileSaysSoAndLeavesItAsItWas()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        addSlips(t, 2000);
        const QString path = DataFolder::databasePath(t.dataDir());
        // The connection is closed before writing, so none of its writes reach the file over the
        // scribble.
        t.db().close();
        {
            // Scribble over a page in the middle of the slips: its authentication code no longer fits.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Halfway through the file, 100 bytes into a 4096-byte page: a file of 2000 pages puts
            // the 64 bytes at offset 1000 × 4096 + 100 = 4,096,100.
            QVERIFY(f.seek((f.size() / 4096 / 2) * 4096 + 100));
            f.write(QByteArray(64, '\x5a'));
        }
        QVERIFY(t.db().open(path, testDatabaseKey()));
        // The bytes are taken after reopening, so both the copy and the file are compared with the
        // damaged state.
        const QByteArray damaged = fileBytes(path);

        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(!DatabaseCompactor(t.session()).compactAsked());
        const ScriptedPrompter::Message m = t.prompter().last();
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QVERIFY2(m.text.startsWith(QStringLiteral("Pemeriksaan database menemukan kerusakan:\r\n")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("Salinan file sebelum compact: ")), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(QStringLiteral("Pulihkan data dari file backup (.DAT) atau dari salinan di atas.")),
                 qPrintable(m.text));
        // The copy is made before the check, and the file is left as it was, byte for byte.
        QCOMPARE(fileBytes(backupCopy(t)), damaged);
        QCOMPARE(fileBytes(path), damaged);
    }

    // The other connection's open read transaction pins its snapshot. The compact returns at once
    // with a message instead of waiting, and takes no copy.
    void compactWaitsForNoOneAndChangesNothingWhileAnotherProgramReads()
    {
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        t.addSlip();
        Database other;
        QVERIFY(other.open(DataFolder::databasePath(t.dataDir()), testDatabaseKey()));
        Transaction reading(other);
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 1);
        t.addSlip(); // the log now holds what the other program's snapshot does not see

        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(!DatabaseCompactor(t.session()).compactAsked());
        QCOMPARE(t.prompter().last().text, QStringLiteral("Database sedang dipakai program lain. Tutup program Pabeka "
                                                          "yang lain, lalu ulangi. Database tidak diubah."));
        QVERIFY(backupCopy(t).isEmpty());
    }

    // A server keeps its own database in shape: the command says so, asks nothing and changes
    // nothing.
    void compactOfAServerDatabaseIsLeftToTheServer()
    {
        PABEKA_REQUIRE_PG_SERVER();
        TestSession t(TestSession::Backend::Server);
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        t.addSlip();
        QList<qint64> steps;
        // The compact returns false and reports progress once, with Steps, so it reaches the end;
        // it shows the server message without asking first.
        QVERIFY(!DatabaseCompactor(t.session()).compactAsked([&](qint64 done, qint64) {
            steps << done;
            return true;
        }));
        QCOMPARE(steps, QList<qint64>{DatabaseCompactor::Steps});
        QCOMPARE(t.prompter().messages().size(), 1);
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Information);
        QCOMPARE(t.prompter().last().text, DatabaseCompactor::serverMessage());
        QVERIFY(backupCopy(t).isEmpty());
        // check gives the same message as its only line.
        QCOMPARE(DatabaseCompactor::check(t.session()), QStringList{DatabaseCompactor::serverMessage()});
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 1);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDeleteCompact)
#include "tst_deletecompact.moc"
