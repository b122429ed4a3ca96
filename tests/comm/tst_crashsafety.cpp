// An operator's bad day on the road of a slip: Pabeka killed in the middle of its work, a second
// program holding the database, a disk that fills up, a database file that cannot be written.
// Whatever happens, every answer the (stand-in) customs office sent ends up stored once, after the
// next communication run at the latest, and the database stays sound.
#include "CommWorkplace.h"
#include "comm/SlipRoad.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/ChildProcess.h"
#include "support/EngineSql.h"
#include "support/LockHolder.h"
#include "support/SmallDisk.h"
#include "support/TestDatabaseKey.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <sys/stat.h>

namespace {
bool waitForFile(const QString& path, bool present, int milliseconds = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while (QFile::exists(path) != present) {
        if (waited.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
}

int count(Database& db, const QString& sql)
{
    return db.lookup(sql).toInt();
}

// Messages the stand-in office has received, and messages still in the translator's queue.
int received(const Workplace& w)
{
    return int(QDir(w.translator() + "office/received").entryList({"*.json"}, QDir::Files).size());
}
int queued(const Workplace& w)
{
    return int(QDir(w.translator() + "queue").entryList({"*.json"}, QDir::Files).size());
}

// Gives the data folder (and what is in it) to the unprivileged user the child runs as.
void giveToNobody(const QString& dir)
{
    if (!ChildProcess::runningAsRoot())
        return;
    ::chown(QFile::encodeName(dir).constData(), ChildProcess::nobody(), ChildProcess::nobody());
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        ::chown(QFile::encodeName(f.absoluteFilePath()).constData(), ChildProcess::nobody(), ChildProcess::nobody());
        if (f.isDir())
            giveToNobody(f.absoluteFilePath());
    }
}
} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private:
    // The three slips of a day's send: accepted (100), rejected (120), in error (no answer).
    struct Day
    {
        QString accepted, rejected, errors;
    };
    Day queueDay(Workplace& w)
    {
        return {w.queuedSlip("000001", "NTB0000000000001"), w.queuedSlip("000002", "REJ120000000002"),
                w.queuedSlip("000003", "ERR0000000000003")};
    }
    void expectEveryAnswerStoredOnce(Workplace& w, const Day& day)
    {
        QCOMPARE(w.slip(day.accepted, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(w.slip(day.accepted, "JEN_RES"), QStringLiteral("100"));
        QCOMPARE(w.slip(day.rejected, "TRA"), QStringLiteral("REJECT"));
        QCOMPARE(w.slip(day.rejected, "JEN_RES"), QStringLiteral("120"));
        QCOMPARE(w.slip(day.errors, "TRA"), QStringLiteral("ERRORS"));
        QCOMPARE(count(w.t.db(), "SELECT count(*) FROM RESPON"), 2);
        QCOMPARE(count(w.t.db(), "SELECT count(DISTINCT NOM_REF) FROM RESPON"), 2);
        QVERIFY(EngineSql::intact(w.t.db()));
        for (const QString name : {"PKCCOM.LOG", "PKCXTC.LOG", "RSSPCP.FLT"})
            QVERIFY2(!QFile::exists(w.translator() + name), qPrintable(name));
    }

private slots:
    // Killed while the send script finishes (its log written, not read) or right after the
    // extract script (the responses fetched from the office, in RSSPCP.FLT only). The next run
    // used to delete those files unread.
    void killedRunLosesNoAnswer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("during the send step") << "PKCCOM" << QStringList{"PKCCOM.LOG"};
        QTest::newRow("after the extract step") << "PKCXTC" << QStringList{"PKCCOM.LOG", "PKCXTC.LOG", "RSSPCP.FLT"};
    }
    void killedRunLosesNoAnswer()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, left);
        Workplace w(true);
        QVERIFY(w.ok());
        const Day day = queueDay(w);
        QVERIFY(touch(w.translator() + "PAUSE", script.toLatin1() + "\r\n"));
        ChildProcess communicate;
        communicate.start("pabeka-cli", {"communicate", "--yes", "--data-dir", w.t.dataDir()});
        QVERIFY(waitForFile(w.translator() + "PAUSED." + script, true));
        communicate.killNow();
        QVERIFY(QFile::remove(w.translator() + "PAUSE"));
        QVERIFY(waitForFile(w.translator() + "PAUSED." + script, false));
        for (const QString& name : left)
            QVERIFY2(QFile::exists(w.translator() + name), qPrintable(name));
        QCOMPARE(w.slip(day.accepted, "TRA"), QStringLiteral("QUEUED"));

        const auto next = w.run();
        QVERIFY2(next.ok(), qPrintable(next.error + w.t.prompter().texts().join(" | ")));
        QVERIFY(next.recovered);
        expectEveryAnswerStoredOnce(w, day);
        // The interrupted run has its own row, dated by its files, beside this run's.
        QCOMPARE(count(w.t.db(), "SELECT count(*) FROM log_koneksi"), 2);
        QVERIFY(w.t.db()
                    .lookup("SELECT isi FROM log_koneksi WHERE id=?", {next.recoveredLogId})
                    .contains("Komunikasi ini terputus sebelum hasilnya tersimpan"));
        QVERIFY(!QDir(w.inbox()).entryList({"RSSPCP*.ZIP"}, QDir::Files).isEmpty());

        // Nothing is stored a second time by a later run.
        QVERIFY(w.run().ok());
        expectEveryAnswerStoredOnce(w, day);
    }

    // Killed after the translator queued the message but before the slip was marked QUEUED: the
    // slip carries the message's reference from before the translator ran, so the communication
    // run records what becomes of it, and building it again takes the old message back first.
    void killedBuildNeverSendsTwice_data()
    {
        QTest::addColumn<bool>("buildAgain");
        QTest::newRow("then communicate") << false;
        QTest::newRow("then build again, then communicate") << true;
    }
    void killedBuildNeverSendsTwice()
    {
        QFETCH(bool, buildAgain);
        Workplace w(true);
        QVERIFY(w.ok());
        const QString car =
            w.t.addSlip({{"REF_BANK", "000001"}, {"NTB", "NTB0000000000001"}, {"NTPN", "NTPN1"}, {"JUM_P1", 150000}});
        QVERIFY(touch(w.translator() + "PAUSE", "PKGWQ\r\n"));
        ChildProcess build;
        build.start("pabeka-cli", {"build", car, "--data-dir", w.t.dataDir()});
        QVERIFY(waitForFile(w.translator() + "PAUSED.PKGWQ", true));
        build.killNow();
        QVERIFY(QFile::remove(w.translator() + "PAUSE"));
        QVERIFY(waitForFile(w.translator() + "PAUSED.PKGWQ", false));
        QCOMPARE(w.slip(car, "TRA"), QStringLiteral("READY"));
        QVERIFY(!w.slip(car, "SNRF").isEmpty());
        QCOMPARE(w.slip(car, "TGL_EDIFACT"), QString());
        QCOMPARE(queued(w), 1);

        if (buildAgain) {
            SlipRoad road(w.t.session());
            const Outcome built = road.workflow().buildSlip(car);
            QVERIFY2(built.ok, qPrintable(built.message));
            QCOMPARE(queued(w), 1);
        }
        QVERIFY(w.run().ok());
        QCOMPARE(received(w), 1);
        QCOMPARE(w.slip(car, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(count(w.t.db(), "SELECT count(*) FROM RESPON"), 1);
        QVERIFY(EngineSql::intact(w.t.db()));
    }

    // A second program keeps the write lock: each command waits the busy timeout, then refuses
    // once, in one line, before anything irreversible. Once the lock is free it goes through.
    void secondProcessHoldingTheLock_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("process-responses") << "process-responses";
        QTest::newRow("build") << "build";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("communicate") << "communicate";
    }
    void secondProcessHoldingTheLock()
    {
        QFETCH(QString, command);
        Workplace w(true, TestSession::Backend::File); // LockHolder holds the file's write lock
        QVERIFY(w.ok());
        QStringList args{command};
        QString car;
        if (command == "process-responses") {
            w.t.addSlip({{"REF_BANK", "000001"}, {"TRA", "COMPLETED"}});
            args << TestSession::fixture("comm/responses.FLT");
        } else if (command == "build") {
            car = w.t.addSlip({{"REF_BANK", "000001"}, {"NTB", "NTB1"}, {"JUM_P1", 150000}});
            args << car;
        } else {
            car = w.queuedSlip("000001", "NTB0000000000001");
            if (command == "cancel")
                args << car;
            else
                args << "--yes";
        }
        args << "--data-dir" << w.t.dataDir();
        const auto snapshot = [&] {
            return QStringList{
                w.t.db().lookup("SELECT count(*) FROM RESPON"), w.t.db().lookup("SELECT count(*) FROM log_koneksi"),
                car.isEmpty() ? QString() : w.slip(car, "TRA||'/'||ifnull(SNRF,'')||'/'||ifnull(TGL_EDIFACT,'')"),
                QString::number(queued(w)), QString::number(received(w))};
        };
        const QStringList before = snapshot();

        LockHolder lock(w.t.dataDir());
        QVERIFY(lock.holding());
        QElapsedTimer waited;
        waited.start();
        const ChildRun refused = ChildProcess::run("pabeka-cli", args);
        QVERIFY2(waited.elapsed() >= 4500, qPrintable(refused.out + refused.err));
        QCOMPARE(refused.exitCode, 1);
        const QStringList said = refused.userLines().filter("masih terkunci setelah ditunggu 5 detik");
        QVERIFY2(said.size() == 1, qPrintable(refused.err));
        QCOMPARE(snapshot(), before);

        lock.release();
        const ChildRun done = ChildProcess::run("pabeka-cli", args);
        QVERIFY2(done.exitCode == 0, qPrintable(done.out + done.err));
        QVERIFY(snapshot() != before);
        QVERIFY(EngineSql::intact(w.t.db()));
    }

    // A lock held for a moment is simply waited for.
    void shortLockIsWaitedFor()
    {
        Workplace w(true, TestSession::Backend::File);
        QVERIFY(w.ok());
        w.t.addSlip({{"REF_BANK", "000001"}, {"TRA", "COMPLETED"}});
        LockHolder lock(w.t.dataDir());
        QVERIFY(lock.holding());
        ChildProcess store;
        store.start("pabeka-cli",
                    {"process-responses", TestSession::fixture("comm/responses.FLT"), "--data-dir", w.t.dataDir()});
        QTest::qWait(1000);
        lock.release();
        const ChildRun r = store.finish();
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(count(w.t.db(), "SELECT count(*) FROM RESPON"), 2);
    }

    // The disk fills up after the scripts fetched the answers: nothing of the run is stored, it
    // says so once, and the files wait in the translator folder until there is room again.
    void fullDiskLosesNoAnswer()
    {
        Workplace w(true, TestSession::Backend::File); // the database file moves onto the small disk
        QVERIFY(w.ok());
        QList<QString> cars;
        for (int i = 1; i <= 20; ++i) {
            const QString ref = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            cars << w.queuedSlip(ref, (i % 4 == 0 ? "REJ130" : "NTB") + ref);
        }
        SmallDisk disk(4 << 20);
        QString data = w.t.dataDir();
        Database onDisk;
        ChildProcess communicate;
        if (disk.mounted()) {
            // The data folder moves onto the small disk; a connection of the test keeps the
            // engine's shared-memory file there, so the disk fills where the results go.
            QVERIFY(w.t.db().exec("PRAGMA wal_checkpoint(TRUNCATE)"));
            data = disk.path() + "/data";
            QVERIFY(QDir().mkpath(data + "/History/Inbox"));
            for (const QString& name : QDir(w.t.dataDir()).entryList(QDir::Files))
                if (!name.contains("pabeka.db-"))
                    QVERIFY(QFile::copy(w.t.dataDir() + "/" + name, data + "/" + name));
            QVERIFY(onDisk.open(DataFolder::databasePath(data), testDatabaseKey()));
            // The moved folder's key goes with it, as an installation's would.
            QString error;
            QVERIFY2(DatabaseKey::write(DatabaseKey::filePath(data), testDatabaseKey(), &error), qPrintable(error));
            QVERIFY(disk.fill(48 * 1024));
        } else {
            qInfo("no small disk can be mounted here: the files Pabeka writes are limited in size instead");
            communicate.limitFileSize(40 * 1024);
        }
        Database& db = disk.mounted() ? onDisk : w.t.db();
        communicate.start("pabeka-cli", {"communicate", "--yes", "--data-dir", data});
        const ChildRun full = communicate.finish();
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.userLines().filter("Hasil komunikasi belum tersimpan").size() == 1, qPrintable(full.err));
        QCOMPARE(count(db, "SELECT count(*) FROM RESPON"), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM SSPCP WHERE TRA='QUEUED'"), 20);
        QVERIFY(QFile::exists(w.translator() + "RSSPCP.FLT"));
        QVERIFY(QFile::exists(w.translator() + "PKCCOM.LOG"));

        disk.makeRoom();
        const ChildRun again = ChildProcess::run("pabeka-cli", {"communicate", "--yes", "--data-dir", data});
        QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
        QCOMPARE(count(db, "SELECT count(*) FROM RESPON"), 20);
        QCOMPARE(count(db, "SELECT count(*) FROM SSPCP WHERE TRA='COMPLETED'"), 15);
        QCOMPARE(count(db, "SELECT count(*) FROM SSPCP WHERE TRA='REJECT' AND JEN_RES='130'"), 5);
        QCOMPARE(db.lookup("PRAGMA integrity_check"), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(w.translator() + "RSSPCP.FLT"));
    }

    // An export onto a full disk names the cause and leaves no half-written file.
    void fullDiskStopsTheExportClearly()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        QStringList args{"export-flat", "--data-dir", w.t.dataDir(), "--dir"};
        for (int i = 1; i <= 50; ++i)
            args << w.t.addSlip({{"REF_BANK", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}, {"JUM_P1", 10.0}});
        QVERIFY(w.t.db().isServer() || w.t.db().exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        SmallDisk disk(1 << 20);
        QTemporaryDir elsewhere;
        const QString target = disk.mounted() ? disk.path() : elsewhere.path();
        args.insert(4, target);
        ChildProcess exportFlat;
        if (disk.mounted())
            QVERIFY(disk.fill(4 * 1024));
        else
            exportFlat.limitFileSize(8 * 1024);
        exportFlat.start("pabeka-cli", args);
        const ChildRun r = exportFlat.finish();
        QCOMPARE(r.exitCode, 1);
        const QStringList said = r.userLines().filter("tidak dapat ditulis");
        QVERIFY2(said.size() == 1, qPrintable(r.err));
        if (disk.mounted())
            QVERIFY2(said.first().contains("ruang disk penuh"), qPrintable(said.first()));
        QVERIFY(QDir(target).entryList({"*.FLT"}, QDir::Files).isEmpty());
    }

    // Killed while it writes a batch of many slips, whatever the moment: no file in the folder
    // reads as the batch with slips missing (one used to stop at a group boundary and pass for
    // whole). A flat file there holds every slip.
    void killedExportLeavesNoCutFile()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        constexpr int kSlips = 6000;
        QTemporaryDir out;
        QStringList args{"export-flat", "--data-dir", w.t.dataDir(), "--dir", out.path()};
        {
            Transaction all(w.t.db());
            for (int i = 0; i < kSlips; ++i)
                args << w.t.addSlip({{"JUM_P1", 10.0}});
            QVERIFY(all.commit());
        }
        ChildProcess exportFlat;
        exportFlat.start("pabeka-cli", args);
        QElapsedTimer waited;
        waited.start();
        while (QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty() && waited.elapsed() < 60000)
            QThread::usleep(200);
        exportFlat.killNow();
        for (const QString& name : QDir(out.path()).entryList({"*.FLT"}, QDir::Files)) {
            QFile flat(out.path() + "/" + name);
            QVERIFY(flat.open(QIODevice::ReadOnly));
            QCOMPARE(flat.readAll().count("UNZ00101\r\n"), kSlips);
        }
    }

    // The disk of History/Inbox is full when the responses are archived. They are stored, and
    // the translator's response file, now their only copy, stays until an archive is made; the
    // run says so and fails. With room again, the next run archives it.
    void fullInboxKeepsTheResponseFile()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        SmallDisk disk(1 << 20);
        QVERIFY(QDir().mkpath(w.t.dataDir() + "/History"));
        QVERIFY(QDir(w.inbox()).removeRecursively());
        if (disk.mounted()) {
            QVERIFY(QFile::link(disk.path(), w.inbox()));
            QVERIFY(disk.fill(0));
        } else {
            // A size limit cannot show it: the archive is written whole in the translator folder first.
            qInfo("no small disk can be mounted here: a file stands where the inbox should be");
            QVERIFY(touch(w.inbox()));
        }
        const QStringList args{"communicate", "--yes", "--data-dir", w.t.dataDir()};
        const ChildRun full = ChildProcess::run("pabeka-cli", args);
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.userLines().filter("File respon tidak dapat diarsipkan").size() == 1, qPrintable(full.out));
        QCOMPARE(w.slip(car, "JEN_RES"), QStringLiteral("100"));
        QVERIFY(QFile::exists(w.translator() + "RSSPCP.FLT"));
        if (disk.mounted()) {
            QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".filler"});
            disk.makeRoom();
        } else {
            QVERIFY(QFile::remove(w.inbox()));
        }

        const ChildRun again = ChildProcess::run("pabeka-cli", args);
        QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
        QVERIFY(!QFile::exists(w.translator() + "RSSPCP.FLT"));
        QCOMPARE(QDir(w.inbox()).entryList({"RSSPCP*.ZIP"}, QDir::Files).size(), 1);
        QCOMPARE(count(w.t.db(), "SELECT count(*) FROM RESPON"), 1);
    }

    // A database file that cannot be written is refused at the start, once and plainly, and
    // leaves nothing behind that breaks a later start.
    void databaseThatCannotBeWrittenIsRefusedAtOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said"); // "" when the start goes through
        QTest::newRow("read-only file") << "read-only"
                                        << "atau foldernya hanya dapat dibaca";
        QTest::newRow("empty file") << "empty"
                                    << "kosong (0 byte)";
        QTest::newRow("companion left read-only by an earlier start") << "shm"
                                                                      << "";
    }
    void databaseThatCannotBeWrittenIsRefusedAtOpen()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        QTemporaryDir tmp;
        const QString data = tmp.path() + "/data";
        // The key file lies beside the folder, so that it is handed to the program's account too.
        const QString keyFile = tmp.path() + "/pabeka.key";
        ChildProcess init;
        init.setEnv("PABEKA_KEY_FILE", keyFile);
        init.start("pabeka-cli", {"init", "--data-dir", data, "--admin-password", TestLogin::password()});
        QCOMPARE(init.finish().exitCode, 0);
        const QString db = DataFolder::databasePath(data);
        if (fault == "read-only") {
            QVERIFY(QFile::setPermissions(db, QFileDevice::ReadOwner));
        } else if (fault == "empty") {
            QVERIFY(QFile::resize(db, 0));
        } else {
            QVERIFY(touch(db + "-shm"));
            QVERIFY(QFile::setPermissions(db + "-shm", QFileDevice::ReadOwner));
        }
        giveToNobody(tmp.path());
        const QStringList args{"process-responses", TestSession::fixture("comm/responses.FLT"), "--data-dir", data};
        ChildProcess store;
        store.runAsNobody();
        store.setEnv("PABEKA_KEY_FILE", keyFile);
        store.start("pabeka-cli", args);
        const ChildRun r = store.finish();
        if (said.isEmpty()) {
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
            return;
        }
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.userLines().size(), 1);
        QVERIFY2(r.userLines().first().startsWith("Database tidak dapat dibuka: File database " + db) &&
                     r.userLines().first().contains(said),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(db + "-shm"));
        QVERIFY(!QFile::exists(db + "-wal"));
        if (fault == "empty")
            QCOMPARE(QFileInfo(db).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
