/*
 * Runs the built pabeka-cli, pabeka and skemaup programs as child processes on throwaway temporary
 * folders, then checks their exit codes, what they print and what they leave on disk. Most tests
 * first run `init` through runTool. They then open the new database with DatabaseKey::open or
 * Database::open and query it with lookup to confirm what was stored. Tests that must add
 * environment variables use ChildProcess instead, since runTool can only remove them. Refusal
 * tests snapshot the folder, database bytes or key before the run and compare afterwards to prove
 * nothing was written. Each data-driven test pairs a _data slot that declares and fills columns
 * with a slot that QFETCHes them by the same names and types.
 */
#include "ToolRunner.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/ProgramVersion.h"
#include "db/Database.h"
#include "login/PasswordHash.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Builds an `init` argument list with the extra options after the folder; for example
// initArgs("/t", {"--admin-user", "kepala"}) gives init --data-dir /t --admin-user kepala.
QStringList initArgs(const QString& dir, const QStringList& more = {})
{
    return QStringList{QStringLiteral("init"), QStringLiteral("--data-dir"), dir} + more;
}
} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // No --admin-password is passed, so the single line "S4ndi-Kuat" on standard input becomes the
    // Administrator password for the user named by --admin-user.
    void initMakesAReadyDataFolder()
    {
        QTemporaryDir tmp;
        // The "data" subfolder does not exist yet, so init has to create the folder itself as well
        // as its contents.
        const QString dir = tmp.filePath(QStringLiteral("data"));
        const ToolRun run =
            runTool(QStringLiteral("pabeka-cli"),
                    initArgs(dir, {QStringLiteral("--admin-user"), QStringLiteral("kepala")}), "S4ndi-Kuat\n");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("Login Administrator: kepala")));
        // Every file and subfolder init must leave; the name is passed as the failure message so a
        // missing one is reported by name.
        for (const char* f :
             {"pabeka.db", "pabeka.ini", "ver.ini", "about.txt", "version.txt", "History/Inbox", "Temp"})
            QVERIFY2(QFileInfo::exists(dir + QLatin1Char('/') + QLatin1String(f)), f);
        // A pabeka.db.baru left beside the finished database would mean init did not complete its
        // last step.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/pabeka.db.baru")));
        // Masking the permissions with the group and other read bits must leave nothing, so
        // pabeka.ini is readable only by its owner.
        QCOMPARE(QFileInfo(dir + QStringLiteral("/pabeka.ini")).permissions() &
                     (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        Database db;
        // Opens the database with the key kept for this folder, which also proves that init stored
        // a key that works.
        QVERIFY(DatabaseKey::open(db, dir));
        // The row must belong to 'kepala' in the Administrator division and be active, which this
        // schema marks with -1.
        const QString stored =
            db.lookup(QStringLiteral("select Password as value_1 from user_list where UserName='kepala' and "
                                     "Division='Administrator' and is_active=-1"));
        // The stored value must be a hash and not the typed text, yet still verify against the
        // password given on standard input.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("S4ndi-Kuat")));
        // init must also have set KET to "Y" on the tbltab row with kdrec '002'.
        QCOMPARE(db.lookup(QStringLiteral("select KET as value_1 from tbltab where kdrec='002'")), QStringLiteral("Y"));
    }

    // The window program started where there is no display says so and ends instead of waiting
    // unseen; it touches no data folder on the way.
    void windowProgramWithoutADisplayEnds()
    {
        // The folder exists and is empty; the last check proves it stays empty.
        QTemporaryDir tmp;
        // Removing QT_QPA_PLATFORM keeps the program from using the platform the tests run under;
        // runTool already removes DISPLAY and WAYLAND_DISPLAY, so no display is left.
        const ToolRun run = runTool(QStringLiteral("pabeka"), {QStringLiteral("--data-dir"), tmp.path()}, {},
                                    {QStringLiteral("QT_QPA_PLATFORM")});
        // Any positive code passes, while -1 (crash or no normal exit) fails, so the program must
        // end by itself with an error status.
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.err.contains(QStringLiteral("tidak ada layar")), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("xvfb-run")));
        QVERIFY(QDir(tmp.path()).isEmpty());
    }

    // Each row gives extra init options, the bytes on standard input, the expected exit code and
    // text that standard error must contain.
    void initRefusesAndLeavesNothingHalfMade_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A lone newline on standard input is an empty password line.
        QTest::newRow("no password") << QStringList{} << QByteArray("\n") << 1
                                     << QStringLiteral("Password Administrator tidak boleh kosong.");
        // A user name of a single space is refused just as an empty one is, even though a valid
        // password is supplied.
        QTest::newRow("empty user") << QStringList{QStringLiteral("--admin-user"), QStringLiteral(" "),
                                                   QStringLiteral("--admin-password"), TestLogin::password()}
                                    << QByteArray() << 1
                                    << QStringLiteral("Nama user Administrator tidak boleh kosong.");
    }

    void initRefusesAndLeavesNothingHalfMade()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        // The folder given is tmp.path() itself, which already exists and is empty.
        const ToolRun run = runTool(QStringLiteral("pabeka-cli"), initArgs(tmp.path(), extra), input);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // With dot entries excluded the list must be empty, so a refused init leaves no database,
        // key or partial file behind.
        QVERIFY(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // Passwords need not appear on the command line, where every user of the machine sees them:
    // they come from the environment or, with "-", from standard input (database first).
    void initTakesPasswordsOutOfSight_data()
    {
        // Each row gives extra options, NAME=VALUE environment pairs and standard input; both rows
        // must set the same two passwords.
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("environment") << QStringList{}
                                     << QStringList{"PABEKA_ADMIN_PASSWORD=Adm1n-Rahasia",
                                                    "PABEKA_DB_PASSWORD=Kunci-DB"}
                                     << QByteArray();
        // Each "-" reads one line, in option order of use: "Kunci-DB" for the database, then
        // "Adm1n-Rahasia" for the Administrator.
        QTest::newRow("standard input") << QStringList{"--db-password", "-", "--admin-password", "-"} << QStringList{}
                                        << QByteArray("Kunci-DB\nAdm1n-Rahasia\n");
    }
    void initTakesPasswordsOutOfSight()
    {
        QFETCH(QStringList, extra);
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, input);
        QTemporaryDir tmp;
        // ChildProcess is used because it can add environment variables, which runTool cannot.
        ChildProcess init;
        for (const QString& pair : environment)
            init.setEnv(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        init.start(QStringLiteral("pabeka-cli"), initArgs(tmp.path(), extra), input);
        const ChildRun run = init.finish();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The database password given becomes the key stored in the folder's default key file.
        QCOMPARE(DatabaseKey::read(DatabaseKey::filePath(tmp.path())), QStringLiteral("Kunci-DB"));
        Database db;
        // Opens with the known password directly instead of through DatabaseKey, proving the
        // stored key and the real key agree.
        QVERIFY(db.open(DataFolder::databasePath(tmp.path()), QStringLiteral("Kunci-DB")));
        // With no --admin-user, the Administrator is named 'admin'.
        QVERIFY(PasswordHash::verify(
            db.lookup(QStringLiteral("select Password as value_1 from user_list where UserName='admin'")),
            QStringLiteral("Adm1n-Rahasia")));
    }

    // The key may live in a file the installation names: init writes it there, and every command
    // finds it through --key-file or PABEKA_KEY_FILE, never without.
    void aNamedKeyFileIsTheOneUsed()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        // The "kunci" folder does not exist yet, so init must create it to write the key there.
        const QString keyFile = tmp.filePath(QStringLiteral("kunci/cabang.key"));
        const ToolRun init = runTool(QStringLiteral("pabeka-cli"),
                                     initArgs(dir, {QStringLiteral("--key-file"), keyFile,
                                                    QStringLiteral("--admin-password"), TestLogin::password()}));
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QVERIFY(init.out.contains(QStringLiteral("Kunci database: ") + keyFile));
        // No --db-password is given, so init makes its own key, which must be 64 characters long.
        QCOMPARE(DatabaseKey::read(keyFile).size(), 64);
        // With a named key file, nothing may be written to the folder's default key path.
        QVERIFY(!QFileInfo::exists(DatabaseKey::filePath(dir)));

        const QStringList demo{QStringLiteral("demo-data"), QStringLiteral("--slips"), QStringLiteral("2"),
                               QStringLiteral("--data-dir"), dir};
        // Without the key file, demo-data must fail with 1 and name the default key path it looked
        // for.
        const ToolRun without = runTool(QStringLiteral("pabeka-cli"), demo);
        QCOMPARE(without.exitCode, 1);
        QVERIFY2(without.err.contains(DatabaseKey::filePath(dir)), qPrintable(without.err));
        // The same command succeeds once --key-file points at the named file.
        QCOMPARE(
            runTool(QStringLiteral("pabeka-cli"), demo + QStringList{QStringLiteral("--key-file"), keyFile}).exitCode,
            0);
        // Setting PABEKA_KEY_FILE must work the same way as --key-file.
        ChildProcess named;
        named.setEnv(QStringLiteral("PABEKA_KEY_FILE"), keyFile);
        named.start(QStringLiteral("pabeka-cli"), demo);
        QCOMPARE(named.finish().exitCode, 0);
    }

    void helpTellsHowToKeepPasswordsOutOfSight()
    {
        // Help goes to standard output with exit 0, and each listed text must appear in it; the
        // text is used as the failure message.
        const ToolRun help = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        for (const char* said : {"PABEKA_ADMIN_PASSWORD", "PABEKA_DB_PASSWORD", "--admin-password -", "(ps)"})
            QVERIFY2(help.out.contains(QLatin1String(said)), said);
    }

    void initNeverTouchesAnExistingDatabase()
    {
        QTemporaryDir tmp;
        // The first init must succeed so the second one finds a real database and key.
        QCOMPARE(runTool(QStringLiteral("pabeka-cli"),
                         initArgs(tmp.path(), {QStringLiteral("--admin-password"), TestLogin::password()}))
                     .exitCode,
                 0);
        // Size and modification time are captured to detect any rewrite by the second run.
        const QFileInfo before(DataFolder::databasePath(tmp.path()));
        const QString key = DatabaseKey::read(DatabaseKey::filePath(tmp.path()));
        QVERIFY(!key.isEmpty());
        // Different passwords make any overwrite of the database or key visible.
        const ToolRun again = runTool(QStringLiteral("pabeka-cli"),
                                      initArgs(tmp.path(), {QStringLiteral("--admin-password"), QStringLiteral("dua"),
                                                            QStringLiteral("--db-password"), QStringLiteral("lain")}));
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains(QStringLiteral("Database sudah ada")));
        const QFileInfo after(DataFolder::databasePath(tmp.path()));
        // Same size and same modification time mean the database file was not rewritten.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
        // The key must still be the first one, not "lain".
        QCOMPARE(DatabaseKey::read(DatabaseKey::filePath(tmp.path())), key);
    }

    // The installed data folder is shared by the branch's accounts through its group (setgid):
    // what the programs make in it stays readable and writable by the group, never by others.
    void aSharedDataFolderStaysTheGroups()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(dir));
        // Mode 02770 is setgid plus read, write and search for owner and group, with nothing for
        // others.
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 02770), 0);
        QCOMPARE(runTool(QStringLiteral("pabeka-cli"),
                         initArgs(dir, {QStringLiteral("--admin-password"), TestLogin::password()}))
                     .exitCode,
                 0);
        // compact is run so that the Backup folder and its files are also made under this mode.
        const ToolRun compact =
            runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("compact"), QStringLiteral("--data-dir"), dir});
        QVERIFY2(compact.exitCode == 0, qPrintable(compact.err));
        QStringList made{QStringLiteral("pabeka.db"), QStringLiteral("pabeka.ini"), QStringLiteral("History/Inbox"),
                         QStringLiteral("Backup")};
        // The "^" pattern prefixes each backup file name with "Backup/" so it can be stat'ed from
        // dir.
        made += QDir(dir + QStringLiteral("/Backup"))
                    .entryList(QDir::Files)
                    .replaceInStrings(QRegularExpression("^"), QStringLiteral("Backup/"));
        // The four fixed names plus at least one backup file, so compact must have written
        // something into Backup.
        QVERIFY(made.size() > 4);
        for (const QString& name : made) {
            struct stat info
            {
            };
            QCOMPARE(::stat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &info), 0);
            const bool folder = S_ISDIR(info.st_mode);
            // The mask keeps the setgid bit, so folders must be exactly 02770 and files exactly
            // 0660.
            QCOMPARE(int(info.st_mode & 07777), folder ? 02770 : 0660);
        }
    }

    // An argument a program does not know stops it before it reads or writes anything: a misspelt
    // --data-dir must not let a command run on the installation's data instead.
    void unknownArgumentsStopBeforeAnythingRuns_data()
    {
        // Each row gives the program, its arguments with "@data" standing for the folder made
        // below, and the first line expected on standard error.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("misspelt data folder")
            << QStringLiteral("pabeka-cli") << QStringList{"delete", "X", "--data-dri", "@data"}
            << QStringLiteral("Opsi tidak dikenal: --data-dri");
        QTest::newRow("unknown flag") << QStringLiteral("pabeka-cli")
                                      << QStringList{"user", "list", "--bogus", "--data-dir", "@data"}
                                      << QStringLiteral("Opsi tidak dikenal: --bogus");
        QTest::newRow("option of another command")
            << QStringLiteral("pabeka-cli") << QStringList{"compact", "--all", "--data-dir", "@data"}
            << QStringLiteral("Opsi tidak dikenal: --all");
        QTest::newRow("value missing") << QStringLiteral("pabeka-cli")
                                       << QStringList{"backup", "--data-dir", "@data", "--dir"}
                                       << QStringLiteral("Opsi --dir memerlukan nilai.");
        QTest::newRow("skemaup word") << QStringLiteral("skemaup") << QStringList{"run", "--data-dir", "@data"}
                                      << QStringLiteral("Argumen tidak dikenal: run");
        QTest::newRow("window option") << QStringLiteral("pabeka") << QStringList{"--data-dri", "@data"}
                                       << QStringLiteral("Opsi tidak dikenal: --data-dri");
    }
    // Runs init first so there is a real database a mistaken run could change.
    void unknownArgumentsStopBeforeAnythingRuns()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        QCOMPARE(runTool(QStringLiteral("pabeka-cli"),
                         initArgs(dir, {QStringLiteral("--admin-password"), TestLogin::password()}))
                     .exitCode,
                 0);
        // Full database bytes before the run, or empty if it cannot be opened.
        const QByteArray before = [&] {
            QFile db(DataFolder::databasePath(dir));
            return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
        }();
        // Swaps each "@data" argument for the real folder path.
        args.replaceInStrings(QStringLiteral("@data"), dir);
        const ToolRun run = runTool(program, args);
        // Unknown or incomplete options end with 2, unlike the 1 used for refused work.
        QCOMPARE(run.exitCode, 2);
        // The message must be the very first line of standard error, before the usage text.
        QVERIFY2(run.err.startsWith(message + QLatin1Char('\n')), qPrintable(run.err));
        // The usage text must name the program that was run.
        QVERIFY2(run.err.contains(QStringLiteral("Pemakaian: ") + program), qPrintable(run.err));
        QFile db(DataFolder::databasePath(dir));
        QVERIFY(db.open(QIODevice::ReadOnly));
        // Byte-for-byte equality proves nothing was written.
        QVERIFY(db.readAll() == before);
    }

    // --help and --version only print, whatever else the command would do.
    void helpAndVersionOnlyPrint_data()
    {
        // Each row gives the program, its arguments and the text standard output must begin with.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        // The version comes from the same ProgramVersion the test is built with, so the programs
        // and test must agree.
        const QString version = ProgramVersion::text();
        QTest::newRow("cli version") << QStringLiteral("pabeka-cli") << QStringList{"--version"}
                                     << QStringLiteral("pabeka-cli ") + version;
        QTest::newRow("window version") << QStringLiteral("pabeka") << QStringList{"--version"}
                                        << QStringLiteral("pabeka ") + version;
        QTest::newRow("skemaup version") << QStringLiteral("skemaup") << QStringList{"--version"}
                                         << QStringLiteral("skemaup ") + version;
        // --help placed before other options must still only print.
        QTest::newRow("communicate help")
            << QStringLiteral("pabeka-cli") << QStringList{"communicate", "--help", "--data-dir", "@data"}
            << QStringLiteral("Pemakaian: pabeka-cli communicate");
        QTest::newRow("skemaup help") << QStringLiteral("skemaup") << QStringList{"--help", "--data-dir", "@data"}
                                      << QStringLiteral("Pemakaian: skemaup");
    }
    void helpAndVersionOnlyPrint()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        QTemporaryDir tmp;
        args.replaceInStrings(QStringLiteral("@data"), tmp.path());
        // QT_QPA_PLATFORM is removed so the window program also has no display; printing the
        // version must still succeed.
        const ToolRun run = runTool(program, args, {}, {QStringLiteral("QT_QPA_PLATFORM")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(printed), qPrintable(run.out));
        // Standard error must be empty, not just free of errors.
        QCOMPARE(run.err, QString());
        // The folder named by --data-dir stays empty.
        QVERIFY(QDir(tmp.path()).isEmpty());
    }

    void demoDataAddsVariedSlips()
    {
        QTemporaryDir tmp;
        QCOMPARE(runTool(QStringLiteral("pabeka-cli"),
                         initArgs(tmp.path(), {QStringLiteral("--admin-password"), TestLogin::password()}))
                     .exitCode,
                 0);
        // A non-numeric --slips value is a usage error and exits with 2.
        const ToolRun bad =
            runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("demo-data"), QStringLiteral("--slips"),
                                                   QStringLiteral("banyak"), QStringLiteral("--data-dir"), tmp.path()});
        QCOMPARE(bad.exitCode, 2);
        const ToolRun run =
            runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("demo-data"), QStringLiteral("--slips"),
                                                   QStringLiteral("400"), QStringLiteral("--data-dir"), tmp.path()});
        QCOMPARE(run.exitCode, 0);

        Database db;
        QVERIFY(DatabaseKey::open(db, tmp.path()));
        // Converts a one-value query result to int; a non-numeric result counts as 0.
        auto count = [&](const char* sql) { return db.lookup(QString::fromLatin1(sql)).toInt(); };
        // Exactly 400 rows, spread over at least 6 TRA values, 20 KOD_P values, 4 years of TAN_RB
        // and exactly 4 JENPENNEG values.
        QCOMPARE(count("select count(*) as value_1 from sspcp"), 400);
        QVERIFY(count("select count(distinct TRA) as value_1 from sspcp") >= 6);
        QVERIFY(count("select count(distinct KOD_P) as value_1 from sspcp") >= 20);
        QVERIFY(count("select count(distinct JENPENNEG) as value_1 from sspcp") == 4);
        QVERIFY(count("select count(distinct substr(TAN_RB,1,4)) as value_1 from sspcp") >= 4);
        // CAR must equal the bank code, location and reference followed by the TAN_RB date as
        // ddmmyyyy; "is not" also counts rows where either side is null.
        QCOMPARE(count("select count(*) as value_1 from sspcp where CAR is not KOD_BANK||LOK_BANK||REF_BANK||"
                       "strftime('%d%m%Y',TAN_RB)"),
                 0);
        // TOT must be positive and within 0.5 of the sum of the 23 JUM_P columns.
        QCOMPARE(count("select count(*) as value_1 from sspcp where abs(TOT - (JUM_P1+JUM_P2+JUM_P3+JUM_P4+JUM_P5+"
                       "JUM_P6+JUM_P7+JUM_P8+JUM_P9+JUM_P10+JUM_P11+JUM_P12+JUM_P13+JUM_P14+JUM_P15+JUM_P16+JUM_P17+"
                       "JUM_P18+JUM_P19+JUM_P20+JUM_P21+JUM_P22+JUM_P23)) > 0.5 or TOT <= 0"),
                 0);
        // The No_sspcp counter is one past the 400 slips made.
        QCOMPARE(count("select setting_value as value_1 from setting where setting_id='No_sspcp'"), 401);
        QVERIFY(count("select count(*) as value_1 from respon") > 100);
        // SSPCP_COUNT.n must agree with the 400 rows.
        QCOMPARE(count("select n as value_1 from SSPCP_COUNT"), 400);
        // Rejected slips carry one of the four rejection kinds, as does their response.
        QVERIFY(count("select count(*) as value_1 from sspcp where TRA='REJECT'") > 0);
        // Every REJECT slip has one of the four JEN_RES codes listed.
        QCOMPARE(count("select count(*) as value_1 from sspcp where TRA='REJECT' and JEN_RES not in "
                       "('110','120','130','140')"),
                 0);
        // Each REJECT slip needs a respon row whose NOM_REF is the bank fields plus the date as
        // yyyymmdd, unlike CAR's ddmmyyyy, with the same JEN_RES.
        QCOMPARE(count("select count(*) as value_1 from sspcp s where TRA='REJECT' and not exists (select 1 from "
                       "respon r where r.NOM_REF = s.KOD_BANK||s.LOK_BANK||s.REF_BANK||strftime('%Y%m%d',s.TAN_RB) "
                       "and r.JEN_RES = s.JEN_RES)"),
                 0);
    }
};

// Builds a main with no GUI application object, which these process-driving tests do not need.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
