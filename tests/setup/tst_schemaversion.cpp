/*
 * Checks that starting the program brings an older database up to the current layout without
 * losing or changing rows. EarlierFolder builds a folder from the version-0 schema fixture, opened
 * with the older shared key and filled with three slips, one of them removed. Startup then
 * upgrades that folder, and the result is compared with a database freshly made by
 * SchemaInstaller. layout() compares the objects, slipRows() the slips, and tally() the kept
 * counts. The version-1 and version-2 cases call SchemaVersion::upgrade directly on a TestSession
 * database made to look older. The last case shows that a date the upgrade cannot read stops the
 * start and leaves the file as it was.
 */
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/EmbeddedSql.h"
#include "db/SchemaInstaller.h"
#include "db/Statement.h"
#include "setup/SchemaVersion.h"
#include "setup/Startup.h"
#include "support/EngineSql.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every object of the file as the engine keeps it, in a fixed order.
QStringList layout(Database& db)
{
    QStringList objects;
    // Names starting with sqlite are the engine's own objects (sqlite_sequence, autoindexes), so
    // they are left out; ordering by type and name makes the list independent of the order in
    // which objects were created.
    Statement st(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE "
                                    "'sqlite%' ORDER BY type, name"));
    while (st.next())
        objects << QStringList{st.text(0), st.text(1), st.text(2), st.text(3)}.join(u'|');
    // The user_version is added last, so two files with the same objects but a different stored
    // version still compare unequal.
    return objects << QStringLiteral("user_version=") + db.lookup(QStringLiteral("PRAGMA user_version"));
}

QStringList slipRows(Database& db)
{
    QStringList rows;
    // The rowid is read along with the data so that the gap left by the removed slip shows in the
    // comparison.
    Statement st(db, QStringLiteral("SELECT rowid, MARK, CAR, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TRA, NAM_IM, "
                                    "JUM_P1, KOD_JP21 FROM SSPCP ORDER BY rowid"));
    while (st.next()) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i)
            cells << st.text(i);
        rows << cells.join(u'|');
    }
    return rows;
}

// The kept slip counts by status and code.
QStringList tally(Database& db)
{
    QStringList rows;
    // Rows whose count is zero are left out, so a status that has been counted down to nothing
    // adds no line whether or not its row remains.
    Statement st(db, QStringLiteral("SELECT TRA, KOD_P, n FROM SSPCP_TALLY WHERE n <> 0 ORDER BY TRA, KOD_P"));
    while (st.next())
        rows << QStringList{st.text(0), st.text(1), st.text(2)}.join(u' ');
    return rows;
}

// A data folder whose database was made by the layout before version 1 (CAR kept by triggers),
// with slips written the way that layout let them be written.
struct EarlierFolder
{
    QTemporaryDir dir;
    Database db;
    ScriptedPrompter prompter;
    FixedClock clock;
    // The session holds references to db, prompter and clock; members are built in declaration
    // order, so these three must stay declared above it.
    Session session{db, prompter, clock};

    explicit EarlierFolder(const QString& oddReceiptDate)
    {
        session.dataDir = dir.path();
        Database old;
        QFile schema(QStringLiteral(PABEKA_FIXTURES "/setup/schema-version0.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY(old.open(DataFolder::databasePath(dir.path()), DatabaseKey::olderSharedKey(),
                         Database::OpenMode::CreateIfMissing));
        QVERIFY(old.execScript(QString::fromUtf8(schema.readAll())));
        QVERIFY(old.execScript(QString::fromUtf8(EmbeddedSql::seed())));
        // Sets the first-run marker that Startup reads (see marker() in tst_startup) to Y, as
        // after a finished first run, so a start with no folder callback does not stop at the
        // first-run step.
        QVERIFY(old.exec(QStringLiteral("UPDATE tbltab SET KET='Y' WHERE kdrec='002' AND kdtab='00'")));
        // CAR is not given: in this layout triggers filled it, and the expected rows later check
        // what the upgrade leaves in it.
        const QString insert = QStringLiteral("INSERT INTO SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TRA, NAM_IM, "
                                              "JUM_P1, KOD_P) VALUES ('008', '0101', ?, ?, "
                                              "?, ?, ?, 1)");
        QVERIFY(old.exec(insert, {"000001", "2026-02-01", "COMPLETED", "PT SATU", 1500.0}));
        QVERIFY(old.exec(insert, {"000002", "2026-02-02", "READY", "PT DUA", 2500.0}));
        // The third slip carries the date under test, a quote in the name and a zero amount.
        QVERIFY(old.exec(insert, {"000003", oddReceiptDate, "EDIT", "PT O'NEIL", 0.0}));
        // A removed slip leaves a gap in the rowids that the upgrade must keep.
        QVERIFY(old.exec(QStringLiteral("DELETE FROM SSPCP WHERE REF_BANK='000002'")));
    }

    // The empty callback means no older folder is offered if Startup asks for one.
    bool start() { return Startup(session).run({}); }
};
} // namespace

class TestSchemaVersion : public QObject
{
    Q_OBJECT

private slots:
    void anEarlierDatabaseGetsTheLayoutOfANewOneAndKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("upgraded");
        // Each row pairs a receipt date as stored with the form it must have after the upgrade;
        // for example "03/02/2026" is read day first and becomes "2026-02-03".
        QTest::newRow("stored form") << "2026-02-03"
                                     << "2026-02-03";
        QTest::newRow("with a time") << "2026-02-03 00:00:00"
                                     << "2026-02-03";
        QTest::newRow("day first") << "03/02/2026"
                                   << "2026-02-03";
        QTest::newRow("day first, dashes") << "03-02-2026"
                                           << "2026-02-03";
    }

    void anEarlierDatabaseGetsTheLayoutOfANewOneAndKeepsEveryRow()
    {
        QFETCH(QString, stored);
        QFETCH(QString, upgraded);
        EarlierFolder folder(stored);
        QVERIFY(folder.start());
        QVERIFY2(folder.prompter.messages().isEmpty(), qPrintable(folder.prompter.texts().join(u'|')));

        Database fresh;
        // An in-memory database with a fresh install is the reference for the current layout.
        QVERIFY(fresh.open(QStringLiteral(":memory:"), QStringLiteral("k"), Database::OpenMode::CreateIfMissing));
        QVERIFY(SchemaInstaller::install(fresh));
        QCOMPARE(layout(folder.db), layout(fresh));
        // CAR is bank, place, reference and the date as ddMMyyyy; for upgraded "2026-02-03",
        // mid(8,2) "03", mid(5,2) "02" and left(4) "2026" give 008 0101 000003 03022026. Rowid 2
        // stays missing and rowid 3 keeps its number.
        QCOMPARE(slipRows(folder.db),
                 (QStringList{"1|X|008010100000101022026|008|0101|000001|2026-02-01|COMPLETED|PT SATU|1500|ADD",
                              "3|X|0080101000003" + upgraded.mid(8, 2) + upgraded.mid(5, 2) + upgraded.left(4) +
                                  "|008|0101|000003|" + upgraded + "|EDIT|PT O'NEIL|0|ADD"}));
        // Two slips remain after the removal, so the kept count is 2.
        QCOMPARE(folder.db.lookup(QStringLiteral("SELECT n FROM SSPCP_COUNT")), QStringLiteral("2"));
        // Each tally line is status, KOD_P and count: one COMPLETED and one EDIT slip, both with
        // KOD_P 1.
        QCOMPARE(tally(folder.db), (QStringList{"COMPLETED 1 1", "EDIT 1 1"}));

        // Started again, nothing changes.
        const QStringList before = slipRows(folder.db);
        folder.db.close();
        // A second start on an already upgraded file must change nothing and leave it at the
        // current version.
        QVERIFY(folder.start());
        QCOMPARE(slipRows(folder.db), before);
        QCOMPARE(SchemaVersion::of(folder.db), SchemaVersion::current());
    }

    // A database of version 1 (on either engine) gets the kept counts of slips by status and code,
    // counted once, and the trigger that moves a slip between them.
    void aVersionOneDatabaseGetsItsSlipsCounted()
    {
        TestSession t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Database& db = t.db();
        QVERIFY(EngineSql::versionOneWithThreeSlips(t));

        QString error;
        QVERIFY2(SchemaVersion::upgrade(db, &error), qPrintable(error));
        QCOMPARE(SchemaVersion::of(db), SchemaVersion::current());
        // Of the three slips, one is COMPLETED and two are READY, all with code 7; the counts are
        // made once, not doubled.
        QCOMPARE(tally(db), (QStringList{"COMPLETED 7 1", "READY 7 2"}));
        // Moving both READY slips to QUEUED must move their count through the trigger, leaving no
        // READY line.
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET TRA = 'QUEUED' WHERE TRA = 'READY'")));
        QCOMPARE(tally(db), (QStringList{"COMPLETED 7 1", "QUEUED 7 2"}));
    }

    // A database of version 2 (on either engine) gets the table of service tokens, where a name
    // is in force once and a revoked one may be given again.
    void aVersionTwoDatabaseGetsItsServiceTokens()
    {
        TestSession t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Database& db = t.db();
        // Dropping the table and writing version 2 makes the test database look like one made
        // before service tokens existed.
        QVERIFY(db.exec(QStringLiteral("DROP TABLE SERVICE_TOKEN")) && db.setSchemaVersion(2));

        QString error;
        QVERIFY2(SchemaVersion::upgrade(db, &error), qPrintable(error));
        QCOMPARE(SchemaVersion::of(db), SchemaVersion::current());
        const QString insert =
            QStringLiteral("INSERT INTO SERVICE_TOKEN (Name, Token_hash, Division) VALUES ('jadwal', ?, 'Checker')");
        QVERIFY(db.exec(insert, {QStringLiteral("a")}));
        // A second token under a name already in force is refused.
        QVERIFY(!db.exec(insert, {QStringLiteral("b")}));
        // Once every token of the name is revoked, the name may be given again.
        QVERIFY(db.exec(QStringLiteral("UPDATE SERVICE_TOKEN SET Revoked_date = '2026-03-01 09:00:00'")));
        QVERIFY(db.exec(insert, {QStringLiteral("c")}));
    }

    void anUnreadableReceiptDateStopsTheStartAndChangesNothing()
    {
        EarlierFolder folder(QStringLiteral("kemarin"));
        QStringList before;
        {
            Database db;
            // Opened in its own scope so this handle is gone before Startup opens the file.
            QVERIFY(db.open(DataFolder::databasePath(folder.dir.path()), DatabaseKey::olderSharedKey()));
            before = layout(db) + slipRows(db);
        }
        QVERIFY(!folder.start());
        // The start stops with exactly one message, and it quotes the value it could not read.
        QCOMPARE(folder.prompter.messages().size(), 1);
        QVERIFY2(folder.prompter.last().text.contains(QStringLiteral("\"kemarin\"")),
                 qPrintable(folder.prompter.last().text));
        QVERIFY(!folder.db.isOpen());

        Database db;
        QVERIFY(db.open(DataFolder::databasePath(folder.dir.path()), DatabaseKey::olderSharedKey()));
        // The layout and the rows are unchanged, so no step of the upgrade stayed in the file.
        QCOMPARE(layout(db) + slipRows(db), before);
    }
};

QTEST_GUILESS_MAIN(TestSchemaVersion)
#include "tst_schemaversion.moc"
