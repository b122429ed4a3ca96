/*
 * Checks what a start does when the database's layout number differs from the program's. It runs
 * on the encrypted file and on a server, as BothEngines supplies them. Each test builds a
 * TestSession and marks it past its first start. It then sets the layout to check and closes the
 * session's connection. Finally it starts the program through StartedProgram, or starts the
 * command-line tools as child processes. A later layout must be refused and leave the database,
 * ver.ini and Backup/ as they were. An earlier layout is upgraded after a file copy, or after
 * advice for a server. ver.ini is rewritten on each start.
 */
#include "core/DataFolder.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/ProgramVersion.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "setup/DatabaseUpkeep.h"
#include "setup/SchemaVersion.h"
#include "setup/Startup.h"
#include "support/BothEngines.h"
#include "support/ChildProcess.h"
#include "support/EngineSql.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedProgram.h"
#include "support/TestDatabaseKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// A session's database as an installation that has had its first start leaves it.
bool pastFirstStart(TestSession& t)
{
    // The row kdrec '002', kdtab '00' set to 'Y' is what this helper treats as past the first
    // start. It returns the statement's success, and callers wrap it in QVERIFY.
    return t.db().exec(QStringLiteral("UPDATE tbltab SET KET='Y' WHERE kdrec='002' AND kdtab='00'"));
}

// The database as it lies: the file's bytes (every connection closed, so its log is folded in),
// or the server's layout number and the rows of each table.
QByteArray fingerprint(TestSession& t)
{
    // The path is built before the backend is known, but it is only read on the file branch.
    QFile file(DataFolder::databasePath(t.dataDir()));
    // For a file, the SHA-256 of all its bytes stands for its state, so any write changes it, even
    // one that keeps every row count. An unreadable file gives an empty result, which callers
    // reject.
    if (DatabaseLocation::read(t.dataDir()).backend == DatabaseLocation::Backend::File)
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    // A server has no file here to hash. A second connection reads the layout number and a count
    // per table instead. A failed connection also gives an empty result.
    Database other;
    if (!t.openAnother(other))
        return {};
    // The layout number comes first, so a changed version shows even when every table count stays
    // the same.
    QByteArray rows = QByteArray::number(SchemaVersion::of(other));
    for (const QString& table : other.tables())
        rows += ' ' + table.toUtf8() + '=' + other.lookup(QStringLiteral("SELECT count(*) FROM ") + table).toUtf8();
    return rows;
}
} // namespace

class TestVersionSafety : public QObject
{
    Q_OBJECT

private slots:
    // Every test below runs once for each engine row that BothEngines adds.
    void initTestCase_data() { BothEngines::addRows(); }
    void init() { PABEKA_REQUIRE_ENGINE(); }

    // An older program on a database a later version made: the window, every command of
    // pabeka-cli and skemaup refuse it with one message, and nothing of it changes.
    void aLaterLayoutIsRefusedEverywhereAndNothingIsWritten()
    {
        TestSession t(BothEngines::current());
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // A slip is added so that the server fingerprint compares a non-empty slip table.
        QVERIFY(pastFirstStart(t) && !t.addSlip().isEmpty());
        // One past the program's own layout: if the program knows layout 6, the database claims 7.
        const int later = SchemaVersion::current() + 1;
        QVERIFY(t.db().setSchemaVersion(later));
        // Read before the close, because the engine kind is still needed afterwards to decide
        // whether skemaup is run.
        const bool server = t.db().isServer();
        t.db().close();
        const QByteArray before = fingerprint(t);
        QVERIFY(!before.isEmpty());
        // The expected refusal carries the later layout number. Every entry point below must show
        // exactly this text.
        const QString refusal = QStringLiteral("Database ini dibuat oleh versi Pabeka yang lebih baru (versi susunan "
                                               "%1). Pasang versi terbaru program ini.")
                                    .arg(later);

        {
            // Scoped, so the window and its connection are gone before the command-line runs and
            // before the final fingerprint.
            StartedProgram window(t.dataDir());
            QVERIFY(!window.ok);
            QCOMPARE(window.prompter.texts(), QStringList{refusal});
            QVERIFY(!window.db.isOpen());
        }
        // One command that would write slips and one that only lists. Both must exit with 1 and
        // print the refusal on stderr.
        const QStringList commands[] = {{QStringLiteral("demo-data"), QStringLiteral("--slips"), QStringLiteral("3")},
                                        {QStringLiteral("log"), QStringLiteral("list")}};
        for (const QStringList& command : commands) {
            const ChildRun cli =
                ChildProcess::run(QStringLiteral("pabeka-cli"), command + QStringList{"--data-dir", t.dataDir()});
            QCOMPARE(cli.exitCode, 1);
            QVERIFY2(cli.err.contains(refusal), qPrintable(cli.err));
        }
        // skemaup is only run against the file backend.
        if (!server) {
            const ChildRun skemaup = ChildProcess::run(QStringLiteral("skemaup"), {"--data-dir", t.dataDir()});
            QCOMPARE(skemaup.exitCode, 1);
            QVERIFY2(skemaup.err.contains(refusal), qPrintable(skemaup.err));
        }

        // The same fingerprint, no ver.ini and an empty Backup/ together show that no entry point
        // wrote anything: no rows, no version file and no copy.
        QCOMPARE(fingerprint(t), before);
        QVERIFY(!QFile::exists(DataFolder::versionIniPath(t.dataDir())));
        QVERIFY(QDir(t.dataDir() + QStringLiteral("/Backup")).isEmpty());
    }

    // Before a layout is upgraded the file is copied into Backup/ as it was; a server cannot be
    // copied from here, so the start says how its administrator copies it, and goes on.
    void anEarlierLayoutIsCopiedBeforeItIsUpgraded()
    {
        TestSession t(BothEngines::current());
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QVERIFY(pastFirstStart(t));
        // Turns the database back to layout 1 holding three slips, which the start must then
        // upgrade.
        QVERIFY(EngineSql::versionOneWithThreeSlips(t));
        const bool server = t.db().isServer();
        t.db().close();

        StartedProgram window(t.dataDir());
        // On failure the prompter's texts are joined with '|' into the failure message.
        QVERIFY2(window.ok, qPrintable(window.prompter.texts().join(u'|')));
        QCOMPARE(SchemaVersion::of(window.db), SchemaVersion::current());
        const QStringList copies =
            QDir(t.dataDir() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.db")}, QDir::Files);
        // A server leaves Backup/ empty. Its start shows exactly one Information message with the
        // copy advice for layout 1 and the configured database name.
        if (server) {
            QVERIFY(copies.isEmpty());
            QCOMPARE(window.prompter.messages().size(), 1);
            QCOMPARE(window.prompter.last().icon, Prompter::Icon::Information);
            const QString advice = window.prompter.last().text;
            QCOMPARE(advice, DatabaseUpkeep::serverCopyAdvice(1, DatabaseLocation::read(t.dataDir()).database));
            QVERIFY(advice.contains(QStringLiteral("pg_dump -Fc -f pabeka_susunan1.dump ")));
            return;
        }
        // The file branch must show no message at all.
        QVERIFY2(window.prompter.messages().isEmpty(), qPrintable(window.prompter.texts().join(u'|')));
        // Exactly one *.db copy, whose name starts with the old layout number.
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().startsWith(QLatin1String("pabeka_susunan1_")), qPrintable(copies.first()));
        Database copy;
        // The copy opens with the same key as the original.
        QVERIFY(copy.open(t.dataDir() + QStringLiteral("/Backup/") + copies.first(), testDatabaseKey()));
        QCOMPARE(SchemaVersion::of(copy), 1);
        // The copy still holds layout 1 with its three slips, and it lacks SSPCP_TALLY, so it was
        // taken before the upgrade changed the file.
        QCOMPARE(copy.lookup(QStringLiteral("SELECT count(*) FROM SSPCP")), QStringLiteral("3"));
        QVERIFY(!copy.hasTable(QStringLiteral("SSPCP_TALLY")));
    }

    // ver.ini is written once at installation; each start makes it name the running program.
    void verIniFollowsTheProgram()
    {
        TestSession t(BothEngines::current());
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QVERIFY(pastFirstStart(t));
        t.db().close();
        const QString verIni = DataFolder::versionIniPath(t.dataDir());
        // An older version is written first, so the start must overwrite it rather than find it
        // already right.
        QVERIFY(IniFile::writeValue(verIni, QStringLiteral("Aplikasi"), QStringLiteral("version"),
                                    QStringLiteral("6.6.2")));
        StartedProgram window(t.dataDir());
        QVERIFY(window.ok);
        // After the start, ver.ini names ProgramVersion::text() instead of 6.6.2.
        QCOMPARE(IniFile::readValue(verIni, QStringLiteral("Aplikasi"), QStringLiteral("version"), QString()),
                 ProgramVersion::text());
    }
};

QTEST_GUILESS_MAIN(TestVersionSafety)
#include "tst_versionsafety.moc"
