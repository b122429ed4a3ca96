/*
 * Runs the command-line tool as a separate process against a fresh, empty PostgreSQL database and
 * checks what it leaves behind: the data folder's configuration, the files on disk and the rows on
 * the server. Every test gets its own server database from EmptyServerDatabase and a temporary
 * folder. The tests drive the tool through small helpers that pipe a password on standard input.
 * Results are read back in two ways: by opening the server directly with Database, and by reading
 * the folder's configuration through DatabaseLocation. Password hashing in this process is set to
 * its cheapest cost, and the case requires a server, before any test runs.
 */
#include "ToolRunner.h"
#include "core/DataFolder.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "db/Database.h"
#include "login/PasswordHash.h"
#include "setup/Startup.h"
#include "support/FixedClock.h"
#include "support/PgTestServer.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A command that works on the folder's database, wherever it is.
ToolRun addMaker(const QString& dir)
{
    // Adds a user in the maker division and reads the password from standard input rather than
    // from the arguments. Only the data folder is passed, so the tool has to find the database,
    // file or server, from that folder's own configuration.
    return runTool(QStringLiteral("pabeka-cli"),
                   {QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("siti"), QStringLiteral("--division"),
                    QStringLiteral("maker"), QStringLiteral("--password-stdin"), QStringLiteral("--data-dir"), dir},
                   "Sandi Siti 1\n");
}

// Runs init against the server named by conninfo, with any extra arguments appended after the
// fixed ones. The test login's password and a newline are piped in as the answer to the password
// prompt.
ToolRun init(const QString& dir, const QString& conninfo, const QStringList& more = {})
{
    return runTool(QStringLiteral("pabeka-cli"),
                   QStringList{QStringLiteral("init"), QStringLiteral("--data-dir"), dir, QStringLiteral("--backend"),
                               QStringLiteral("postgresql"), QStringLiteral("--pg-conninfo"), conninfo} +
                       more,
                   TestLogin::password().toUtf8() + "\n");
}
} // namespace

// A branch set up on a server with pabeka-cli, and the command line working on it.
class TestCliServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Makes hashes created in this test process cheap to compute, so verifying stored
        // passwords below stays quick.
        PasswordHash::setCost(PasswordHash::Cost::Minimum);
        PABEKA_REQUIRE_PG_SERVER();
    }

    void initMakesTheDatabaseOnTheServerAndTheFolderNamesIt()
    {
        // Creates a fresh database name on the server. Empty params mean no database could be
        // made, and error then holds the reason shown by the check below.
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        ToolRun run = init(dir, server.conninfo, {QStringLiteral("--admin-user"), TestLogin::user()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("Login Administrator: ") + TestLogin::user()));
        // A folder that uses a server must hold no file database, yet it still gets its
        // History/Inbox folder.
        QVERIFY(!QFileInfo::exists(DataFolder::databasePath(dir)));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/History/Inbox")));
        // A second init on this workstation's folder makes no stray file database beside the server.
        const ToolRun again =
            runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("init"), QStringLiteral("--data-dir"), dir,
                                                   QStringLiteral("--admin-password"), TestLogin::password()});
        // Exit code 1 and this error text show that a folder already pointing at a server refuses
        // a second init. The absent database file shows the refusal created nothing.
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("sudah memakai database di server")), qPrintable(again.err));
        QVERIFY(!QFileInfo::exists(DataFolder::databasePath(dir)));
        // The configuration written by init records the server backend and the exact database name
        // that the fixture chose.
        const DatabaseLocation location = DatabaseLocation::read(dir);
        QCOMPARE(location.backend, DatabaseLocation::Backend::PostgreSql);
        QCOMPARE(location.database, server.name);

        Database db;
        QVERIFY2(db.openServer(location.serverParams()), qPrintable(db.lastError()));
        // The admin row must be active (is_active = -1) in the Administrator division, and its
        // stored hash must verify against the piped password.
        const QString stored = db.lookup(QStringLiteral("select Password from user_list where UserName='admin' and "
                                                        "Division='Administrator' and is_active=-1"));
        QVERIFY(PasswordHash::verify(stored, TestLogin::password()));
        // A kode_pembayaran table with more than ten rows shows that init also filled its
        // reference tables and did not stop at the schema.
        QVERIFY(db.lookup(QStringLiteral("select count(*) from kode_pembayaran")).toInt() > 10);

        // Commands open the folder's database, wherever it is.
        run = addMaker(dir);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Counted through the test's own server connection, two users (admin and siti) show that
        // the command wrote to the server named by the folder.
        QCOMPARE(db.lookup(QStringLiteral("select count(*) from user_list")), QStringLiteral("2"));
    }

    // The program's start opens the server the folder names, or says plainly why it cannot.
    void theProgramStartsOnTheServerTheFolderNames()
    {
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        QVERIFY(init(dir, server.conninfo).exitCode == 0);
        Database db;
        ScriptedPrompter prompter;
        FixedClock clock;
        Session session(db, prompter, clock);
        session.dataDir = dir;
        // Startup with no arguments reads the folder's configuration and opens that server. An
        // empty prompter shows the start produced no message at all.
        QVERIFY(Startup(session).run({}));
        QVERIFY(db.isServer());
        QVERIFY(prompter.messages().isEmpty());
        db.close();

        // Points the configuration at a database name that does not exist on the server, so the
        // next start must fail.
        QVERIFY(IniFile::writeValue(DataFolder::configPath(dir), QStringLiteral("database"), QStringLiteral("database"),
                                    QStringLiteral("tidak_ada")));
        // A failed start leaves the database closed and reports exactly one message through the
        // prompter, with the text checked below.
        QVERIFY(!Startup(session).run({}));
        QVERIFY(!db.isOpen());
        QCOMPARE(prompter.messages().size(), 1);
        QVERIFY2(prompter.last().text.contains(QStringLiteral("tidak dapat dibuka")), qPrintable(prompter.last().text));
    }

    // A database that holds anything is not the branch's new one: refused, nothing changed, and
    // the folder is not pointed at it.
    void initRefusesADatabaseThatIsNotEmpty()
    {
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        {
            Database db;
            // The connection opened here is scoped to this block, so it is closed before init
            // runs. Its one table is enough to make the database count as not empty.
            QVERIFY(db.openServer(server.params, Database::OpenMode::CreateIfMissing));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE catatan (isi text)")));
        }
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        const ToolRun run = init(dir, server.conninfo);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("sudah berisi tabel")), qPrintable(run.err));
        Database db;
        QVERIFY(db.openServer(server.params, Database::OpenMode::CreateIfMissing));
        // After the refusal, the table list is exactly the one table created above, and the
        // folder's configuration still reads as the File backend.
        QCOMPARE(db.tables(), QStringList{QStringLiteral("catatan")});
        QCOMPARE(DatabaseLocation::read(dir).backend, DatabaseLocation::Backend::File);
    }

    // The server's password never lands in pabeka.ini: it goes to an owner-only password file.
    void theServerPasswordStaysOutOfTheIni()
    {
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        // The conninfo carries a quoted password with a colon in it, so the pass file has to
        // escape that colon.
        const ToolRun run = init(dir, server.conninfo + QStringLiteral(" password='Rahasia:Server'"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile ini(DataFolder::configPath(dir));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("Rahasia"));
        const QString passfile = DatabaseLocation::defaultPassfile(dir);
        // Masking out owner read and write must leave no bits set, so group and others get no
        // access to the pass file.
        QCOMPARE(QFileInfo(passfile).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QFile pass(passfile);
        QVERIFY(pass.open(QIODevice::ReadOnly));
        // The line ends with the password in PostgreSQL password-file form: fields are separated
        // by colons, and a colon inside a field is escaped with a backslash.
        QVERIFY(pass.readAll().trimmed().endsWith(":Rahasia\\:Server"));
        // The configuration holds the pass file's path instead of the password itself.
        QCOMPARE(DatabaseLocation::read(dir).passfile, passfile);
    }

    // A branch on the file moves onto the server with one command, and the command line then
    // works there; the file is left as it was.
    void migrateMovesAFileInstallationOntoTheServer()
    {
        EmptyServerDatabase server;
        QVERIFY2(!server.params.isEmpty(), qPrintable(server.error));
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("data"));
        // Init without a backend makes a file installation, which is the starting point for the
        // migration.
        ToolRun run = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("init"), QStringLiteral("--data-dir"), dir},
                              TestLogin::password().toUtf8() + "\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Thirty demo slips give the migration rows to copy, and the count appears in its report
        // checked below.
        run = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("demo-data"), QStringLiteral("--slips"),
                                                     QStringLiteral("30"), QStringLiteral("--data-dir"), dir});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // A password of "-" makes the tool read the server password from standard input, which is
        // piped in on each run of this list.
        const QStringList migrate{QStringLiteral("migrate-to-postgresql"),
                                  QStringLiteral("--pg-conninfo"),
                                  server.conninfo,
                                  QStringLiteral("--pg-password"),
                                  QStringLiteral("-"),
                                  QStringLiteral("--data-dir"),
                                  dir};
        run = runTool(QStringLiteral("pabeka-cli"), migrate, "Rahasia-Server\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("SSPCP: 30 baris tersalin")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("dibiarkan seperti semula dan tidak dipakai lagi")));
        // The file database is still there after the move, and the configuration holds none of the
        // piped password.
        QVERIFY(QFileInfo::exists(DataFolder::databasePath(dir)));
        QFile ini(DataFolder::configPath(dir));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("Rahasia-Server"));

        run = addMaker(dir);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        Database db;
        // Two users and 30 sspcp rows on the server show that both the copied slips and the later
        // command landed there.
        QVERIFY(db.openServer(server.params));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) from user_list")), QStringLiteral("2"));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) from sspcp")), QStringLiteral("30"));

        // The same migration run a second time is refused once the folder already uses a server.
        run = runTool(QStringLiteral("pabeka-cli"), migrate, "Rahasia-Server\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("sudah memakai database di server")), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliServer)
#include "tst_cli_server.moc"
