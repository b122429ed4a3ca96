// The maintenance commands of pabeka-cli on real data folders, and a restore or import killed
// part way.
#include "../edifact/EdifactFixture.h"
#include "../tools/ToolRunner.h"
#include "MaintenanceFixture.h"
#include "core/DataFolder.h"
#include "db/Transaction.h"
#include "maintenance/FlatExport.h"
#include "maintenance/SlipBackup.h"
#include "support/ChildProcess.h"
#include "support/EngineSql.h"
#include "support/LockHolder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace MaintenanceFixture;

namespace {
// Appends --data-dir with the session's own data folder after the caller's arguments, so each
// command works on that test's database and not on a shared one.
ToolRun cli(const TestSession& t, QStringList args)
{
    args << QStringLiteral("--data-dir") << t.dataDir();
    return runTool(QStringLiteral("pabeka-cli"), args);
}

// Drops empty pieces, so the newline that ends the output adds no empty last entry and the tests
// can pick lines by index.
QStringList outLines(const ToolRun& run)
{
    return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Resolves a name under the maintenance fixture folder, e.g. "broken_lines.DAT" becomes the
// fixture "maintenance/broken_lines.DAT".
QString fixture(const char* name)
{
    return TestSession::fixture(QStringLiteral("maintenance/") + QLatin1String(name));
}
} // namespace

class TestMaintenanceCli : public QObject
{
    Q_OBJECT

private slots:
    // Exit codes as this test checks them: 0 when every slip is handled, 1 when a slip or the file
    // fails, 2 when backup is given neither slips nor a date range.
    void backupAndRestore()
    {
        TestSession from;
        from.addAdministrator();
        QVERIFY(from.ok());
        const QString a = addAwkwardSlip(from, QStringLiteral("000031"));
        const QString b = addAwkwardSlip(from, QStringLiteral("000032"));
        QTemporaryDir out;

        const ToolRun named = cli(from, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path(), a, b});
        QCOMPARE(named.exitCode, 0);
        // One line per named slip, in the order given, each counting the three responses of an
        // awkward slip; the file line comes third.
        QCOMPARE(outLines(named).mid(0, 2), (QStringList{a + QStringLiteral(": dibackup (3 respon)"),
                                                         b + QStringLiteral(": dibackup (3 respon)")}));
        QVERIFY(outLines(named).at(2).startsWith(QStringLiteral("File backup: ") + out.path()));
        // mid(13) skips the 13 characters of "File backup: " and leaves the path that the restores
        // below read.
        const QString file = outLines(named).at(2).mid(13);

        // A one-day range is expected to give three lines, the same count as the named backup of
        // both slips.
        const ToolRun byDate =
            cli(from, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path(), QStringLiteral("--from"),
                       QStringLiteral("01/03/2026"), QStringLiteral("--to"), QStringLiteral("01/03/2026")});
        QCOMPARE(byDate.exitCode, 0);
        QCOMPARE(outLines(byDate).size(), 3);
        // One unknown CAR among known ones is enough for exit 1; the output names it with its
        // reason.
        const ToolRun unknown =
            cli(from, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path(), a, QStringLiteral("TIDAKADA")});
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY(unknown.out.contains(QStringLiteral("TIDAKADA: tidak ada di database\n")));
        // Backup with only --dir has nothing to select and exits 2.
        QCOMPARE(cli(from, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path()}).exitCode, 2);

        TestSession to;

        to.addAdministrator();
        QVERIFY(to.ok());
        // Without --all, restore only lists the file's two slips: nothing reaches SSPCP.
        const ToolRun shown = cli(to, {QStringLiteral("restore"), file});
        QCOMPARE(shown.exitCode, 0);
        QCOMPARE(outLines(shown).size(), 2);
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP")), 0);

        const ToolRun all = cli(to, {QStringLiteral("restore"), file, QStringLiteral("--all")});
        QCOMPARE(all.exitCode, 0);
        QCOMPARE(outLines(all), (QStringList{a + QStringLiteral(": direstore (3 respon)"),
                                             b + QStringLiteral(": direstore (3 respon)")}));
        // Two slips with three responses each give six RESPON rows.
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON")), 6);

        // The malformed fixture still gives exit 1 and two output lines; the unreadable line is
        // reported on stderr, not stdout.
        const ToolRun broken =
            cli(to, {QStringLiteral("restore"), fixture("broken_lines.DAT"), QStringLiteral("--all")});
        QCOMPARE(broken.exitCode, 1);
        QCOMPARE(outLines(broken).size(), 2);
        QVERIFY(broken.err.contains(QStringLiteral("Baris 4: tidak diakhiri tanda |")));
        // A file that does not exist is a failure (1), not a usage error (2).
        QCOMPARE(
            cli(to, {QStringLiteral("restore"), QStringLiteral("/tidak/ada.dat"), QStringLiteral("--all")}).exitCode,
            1);
    }

    // A slip whose payment code this branch does not know is in no list the window shows; --all
    // takes what the list shows and names the slip it leaves out, and why.
    void allTakesWhatTheListShows()
    {
        TestSession from;
        from.addAdministrator();
        QVERIFY(from.ok());
        const QString a = addAwkwardSlip(from, QStringLiteral("000041"));
        const QString b = addAwkwardSlip(from, QStringLiteral("000042"));
        QVERIFY(from.db().exec(QStringLiteral("update SSPCP set KOD_P = 2 where CAR = ?"), {b}));
        QTemporaryDir out;
        const ToolRun backup = cli(from, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path(), a, b});
        QCOMPARE(backup.exitCode, 0);
        // The file line is the last line of output here; mid(13) strips "File backup: ".
        const QString file = outLines(backup).last().mid(13);

        TestSession to;

        to.addAdministrator();
        QVERIFY(to.ok());
        QVERIFY(to.db().exec(QStringLiteral("delete from kode_pembayaran where KDDOK = 2")));
        const ToolRun all = cli(to, {QStringLiteral("restore"), file, QStringLiteral("--all")});
        // Exit 1 because b is left out, even though a is restored; b's refusal line comes before
        // a's restore line.
        QCOMPARE(all.exitCode, 1);
        QCOMPARE(outLines(all), (QStringList{b + QStringLiteral(": tidak diproses: kode pembayaran 2 tidak dikenal, "
                                                                "SSPCP ini tidak tampil di daftar"),
                                             a + QStringLiteral(": direstore (3 respon)")}));
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP")), 1);
        // Naming b outright does not get round the list rule: exit 1 and SSPCP still holds only a.
        const ToolRun named = cli(to, {QStringLiteral("restore"), file, b});
        QCOMPARE(named.exitCode, 1);
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP")), 1);
    }

    // Another program holding the file's write lock for a moment is waited for by every command
    // that writes, as the busy timeout promises, instead of failing at once.
    void writersWaitForAnotherProgramsLock_data()
    {
        QTest::addColumn<QString>("command");
        // One row for each command that writes to the database.
        for (const char* command : {"user add", "delete", "demo-data", "restore", "import-flat"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void writersWaitForAnotherProgramsLock()
    {
        QFETCH(QString, command);
        // File backend, because LockHolder takes the lock on the data folder's file.
        TestSession t(TestSession::Backend::File);
        t.addAdministrator();
        QVERIFY(t.ok());
        // Bank code 008 and location 0101 match the start of the flat fixture's CAR
        // 008010100030101032026 that import-flat is given below.
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        // "user add" becomes two arguments, "user" and "add".
        QStringList args = command.split(QLatin1Char(' '));
        QByteArray input;
        if (command == QLatin1String("user add")) {
            args << QStringLiteral("siti") << QStringLiteral("--division") << QStringLiteral("Maker")
                 << QStringLiteral("--password-stdin");
            // With --password-stdin the password comes from the child's standard input.
            input = "Sandi Siti 12\n";
        } else if (command == QLatin1String("delete")) {
            // delete is given a slip in EDIT, which it may remove.
            args << t.addSlip({{"TRA", "EDIT"}});
        } else if (command == QLatin1String("demo-data")) {
            args << QStringLiteral("--slips") << QStringLiteral("20");
        } else if (command == QLatin1String("restore")) {
            // The backup is copied into the data folder as kembali.dat because the temporary
            // folder "out" is removed when this block ends, before the child runs.
            const QString car = addAwkwardSlip(t, QStringLiteral("000051"));
            QTemporaryDir out;
            const ToolRun backup = cli(t, {QStringLiteral("backup"), QStringLiteral("--dir"), out.path(), car});
            QCOMPARE(backup.exitCode, 0);
            const QString file = t.dataDir() + QStringLiteral("/kembali.dat");
            QVERIFY(QFile::copy(outLines(backup).last().mid(13), file));
            args << file << QStringLiteral("--all");
        } else {
            args << fixture("three_slips_60.FLT") << QStringLiteral("008010100030101032026");
        }
        // The arguments are built here, not through cli(), because ChildProcess starts the program
        // itself while the lock is held.
        args << QStringLiteral("--data-dir") << t.dataDir();

        // The lock is taken before the child starts and held for 1.5 s; exit 0 afterwards shows
        // the child waited for it rather than failing at once.
        LockHolder lock(t.dataDir());
        QVERIFY(lock.holding());
        ChildProcess writer;
        writer.start(QStringLiteral("pabeka-cli"), args, input);
        QTest::qWait(1500);
        lock.release();
        const ChildRun done = writer.finish();
        // On failure, the child's user-facing lines become the failure message.
        QVERIFY2(done.exitCode == 0, qPrintable(done.userLines().join(QLatin1Char('\n'))));
    }

    void importDeleteAndCompact()
    {
        TestSession t;
        t.addAdministrator();
        QVERIFY(t.ok());
        // These settings match the bank code 008 and location 0101 at the start of the fixture's
        // CARs.
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        const ToolRun imported =
            cli(t, {QStringLiteral("import-flat"), fixture("three_slips_60.FLT"), QStringLiteral("--all")});
        // The third slip's payment code is unknown here: no list shows it, so --all leaves it out.
        QCOMPARE(imported.exitCode, 1);
        // The refused slip is reported first, then the two imported ones.
        QCOMPARE(outLines(imported),
                 (QStringList{QStringLiteral("008010100030302032026: tidak diproses: kode pembayaran 88 tidak dikenal, "
                                             "SSPCP ini tidak tampil di daftar"),
                              QStringLiteral("008010100030101032026: diimpor"),
                              QStringLiteral("008010100030201032026: diimpor")}));
        QVERIFY(imported.err.contains(QStringLiteral("Baris 9: kode pungutan \"ZZZ\" tidak dikenal; dilewati")));

        const QString queued = QStringLiteral("008010100030101032026");
        // A QUEUED slip with the marker name LAMA: re-importing it must be refused without --yes
        // and leave the name as it was.
        t.db().exec(QStringLiteral("update SSPCP set TRA='QUEUED', NAM_IM='LAMA' where CAR=?"), {queued});
        const QStringList again{QStringLiteral("import-flat"), fixture("three_slips_60.FLT"), queued};
        const ToolRun refused = cli(t, again);
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(outLines(refused),
                 QStringList{queued + QStringLiteral(": tidak diimpor: berstatus QUEUED, tidak diganti")});
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_IM from SSPCP where CAR=?"), {queued}),
                 QStringLiteral("LAMA"));
        // With --yes the QUEUED slip is replaced, and the imported copy comes back as EDIT.
        QCOMPARE(cli(t, again + QStringList{QStringLiteral("--yes")}).exitCode, 0);
        QCOMPARE(t.db().lookup(QStringLiteral("select TRA from SSPCP where CAR=?"), {queued}), QStringLiteral("EDIT"));

        // A 5.5 flat file is read with --version 5.5; an unknown version such as 7 is a usage
        // error, exit 2.
        const ToolRun older = cli(t, {QStringLiteral("import-flat"), fixture("levies_55.FLT"),
                                      QStringLiteral("--version"), QStringLiteral("5.5"), QStringLiteral("--all")});
        QCOMPARE(older.exitCode, 0);
        QCOMPARE(outLines(older), QStringList{QStringLiteral("008010100077701032026: diimpor")});
        QCOMPARE(cli(t, {QStringLiteral("import-flat"), fixture("levies_55.FLT"), QStringLiteral("--version"),
                         QStringLiteral("7")})
                     .exitCode,
                 2);

        // The slip is put back to QUEUED, so a delete request that names it together with an EDIT
        // slip is refused for both.
        t.db().exec(QStringLiteral("update SSPCP set TRA='QUEUED' where CAR=?"), {queued});
        const QString edit = QStringLiteral("008010100030201032026");
        const ToolRun notDeleted = cli(t, {QStringLiteral("delete"), edit, queued});
        QCOMPARE(notDeleted.exitCode, 1);
        QCOMPARE(outLines(notDeleted), (QStringList{edit + QStringLiteral(": tidak dihapus: ") + queued +
                                                        QStringLiteral(" tidak dapat dihapus"),
                                                    queued + QStringLiteral(": tidak dihapus: berstatus QUEUED")}));
        // The EDIT slip alone is deleted.
        const ToolRun deleted = cli(t, {QStringLiteral("delete"), edit});
        QCOMPARE(deleted.exitCode, 0);
        QCOMPARE(outLines(deleted), QStringList{edit + QStringLiteral(": dihapus")});

        // Compact on a file database checks it, copies it under Backup in the data folder and
        // reports the size before; the server branch only prints a notice.
        const ToolRun compact = cli(t, {QStringLiteral("compact")});
        QCOMPARE(compact.exitCode, 0);
        if (t.db().isServer()) { // the server compacts itself: said, nothing changed
            QVERIFY(compact.out.startsWith(QStringLiteral("Database ini ada di server PostgreSQL.")));
            return;
        }
        QCOMPARE(outLines(compact).at(0), QStringLiteral("Pemeriksaan: baik"));
        QVERIFY(
            outLines(compact).at(1).startsWith(QStringLiteral("Salinan: ") + t.dataDir() + QStringLiteral("/Backup/")));
        QVERIFY(outLines(compact).at(2).startsWith(QStringLiteral("Ukuran sebelum: ")));
    }

    // A restore or a flat import killed part way (SIGKILL: no chance to roll back or close
    // anything) leaves the database as it was or with every slip whole, the reference counter
    // untouched or past every number taken; nothing half done stands in the way of doing it again.
    void aRestoreOrImportKilledPartWayLeavesWholeSlipsOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("when"); // the progress line after which the process is killed
        QTest::newRow("restore, while reading the file") << "restore"
                                                         << "baca: ";
        QTest::newRow("restore, while copying slips") << "restore"
                                                      << "restore: 1000 dari 3000";
        QTest::newRow("flat import, while reading the file") << "import-flat"
                                                             << "baca: ";
        QTest::newRow("flat import, while copying slips") << "import-flat"
                                                          << "impor: 1000 dari 3000";
    }
    // The source holds 3000 slips with two responses each, so there is time to kill the process
    // while it reads and while it copies.
    void aRestoreOrImportKilledPartWayLeavesWholeSlipsOnly()
    {
        QFETCH(QString, command);
        QFETCH(QString, when);
        constexpr int slips = 3000;
        const bool restore = command == QLatin1String("restore");
        const int responsesPerSlip = restore ? 2 : 0; // a flat file carries no responses
        TestSession from;
        from.addAdministrator();
        EdifactFixture translator(from);
        QVERIFY(from.ok() && translator.ok());
        QStringList cars;
        {
            // All 3000 slips and their responses are committed together in one transaction.
            Transaction all(from.db());
            for (int i = 1; i <= slips; ++i) {
                // References and NTB are zero padded: i = 7 gives REF_BANK "000007" and NTB
                // "NTB0000000000007"; the apostrophe in NAM_IM is carried along.
                cars << from.addSlip({{"REF_BANK", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                      {"NAM_IM", QStringLiteral("PT O'NEIL %1").arg(i)},
                                      {"NTB", QStringLiteral("NTB%1").arg(i, 13, 10, QLatin1Char('0'))},
                                      {"JUM_P1", 1500000.0},
                                      {"TOT", 1500000.0}});
                for (const char* at : {"2026-03-02 10:00:00", "2026-03-03 11:00:00"})
                    addResponse(from,
                                {{"created_date", at}, {"NOM_REF", nomRef(from, cars.last())}, {"JEN_RES", "000"}});
            }
            QVERIFY(all.commit());
        }
        QTemporaryDir out;
        QString file;
        if (restore) {
            // A restore reads a SlipBackup file; an import reads a flat export, which asks for
            // confirmation, answered Yes.
            file = SlipBackup(from.session()).write(cars, out.path()).file;
        } else {
            from.prompter().answer(Prompter::Answer::Yes);
            QVERIFY(FlatExport(from.session()).createChecked(cars, out.path(), &file));
        }
        QVERIFY(!file.isEmpty());

        TestSession to;

        to.addAdministrator();
        QVERIFY(to.ok());
        to.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        to.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        // The counter starts at 5; taking every slip, whose references run from 1 to 3000, must
        // move it to 3001.
        to.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("5"));
        const auto counter = [&to] {
            return to.db().lookup(QStringLiteral("select setting_value from SETTING where setting_id='No_sspcp'"));
        };
        // QProcess is used directly, not cli(), so stderr can be read while the program runs and
        // the program killed on a chosen progress line.
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setReadChannel(QProcess::StandardError);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The login is passed through the environment.
        env.insert(QStringLiteral("PABEKA_USER"), TestLogin::user());
        env.insert(QStringLiteral("PABEKA_PASSWORD"), TestLogin::password());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PABEKA_BIN_DIR "/pabeka-cli"),
                {command, file, QStringLiteral("--all"), QStringLiteral("--data-dir"), to.dataDir()});
        QVERIFY(p.waitForStarted());
        QString seen;
        // Stderr is read until the chosen progress text appears or the process ends; if it ends
        // first, the CrashExit check below fails.
        while (!seen.contains(when) && p.state() == QProcess::Running) {
            p.waitForReadyRead(10000);
            seen += QString::fromUtf8(p.readAllStandardError());
        }
        p.kill(); // SIGKILL
        p.waitForFinished(10000);
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);

        // After the kill: the database must be intact, and either no slip or all 3000 must have
        // arrived.
        QVERIFY(EngineSql::intact(to.db()));
        const int taken = count(to, QStringLiteral("select count(*) from SSPCP"));
        QVERIFY2(taken == 0 || taken == slips, qPrintable(QString::number(taken)));
        // Responses follow the slips: two per slip for a restore, none for a flat import.
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON")), taken * responsesPerSlip);
        // The counter is either untouched at 5 or past every reference at 3001.
        QCOMPARE(counter(), taken == 0 ? QStringLiteral("5") : QString::number(slips + 1));

        // Running the same command again completes the job: every slip, every response, and the
        // counter at 3001.
        const ToolRun again = cli(to, {command, file, QStringLiteral("--all")});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP")), slips);
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON")), slips * responsesPerSlip);
        QCOMPARE(counter(), QString::number(slips + 1));
    }
};

QTEST_GUILESS_MAIN(TestMaintenanceCli)
#include "tst_maintenancecli.moc"
