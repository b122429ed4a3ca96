/*
 * Runs the program's database contract on both engines, the encrypted file and the server.
 * initTestCase_data adds one row per engine, so QTest repeats every test slot for each engine, and
 * backend() gives the engine of the current row. Each test builds a fresh TestSession on that
 * backend and works through Database, Statement, Transaction and Settings. Together they check
 * stored forms, placeholder binding, row ids and change counts, nested units, failure kinds,
 * schema listing, repeated statements, date forms and the SSPCP table's own rules. failureKinds
 * also opens a second connection to show a row lock being waited for.
 */
#include "core/Settings.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/BothEngines.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QtTest>

// What the program asks of its database, the same on the encrypted file and on the server: every
// test runs once on each.
class TestEngines : public QObject
{
    Q_OBJECT

    static TestSession::Backend backend() { return BothEngines::current(); }

private slots:
    // Rows added in initTestCase_data apply to the whole class, so every slot below runs once per
    // row.
    void initTestCase_data() { BothEngines::addRows(); }
    // Qt calls init before each test function in each engine row.
    void init() { PABEKA_REQUIRE_ENGINE(); }

    // Values come back in the types and forms the program reads, whichever engine holds them.
    void valuesComeBackInTheFileConventions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QVariant>("expected");
        // Booleans come back as whole numbers, −1 for true and 0 for false. Dates and date-times
        // come back as text in year-month-day form.
        QTest::newRow("yes") << "JAN" << QVariant(true) << QVariant(qlonglong(-1));
        QTest::newRow("no") << "JAN" << QVariant(false) << QVariant(qlonglong(0));
        QTest::newRow("integer") << "KOD_P" << QVariant(41) << QVariant(qlonglong(41));
        QTest::newRow("amount") << "JUM_P1" << QVariant(1500000.25) << QVariant(1500000.25);
        QTest::newRow("whole amount") << "JUM_P1" << QVariant(150000.0) << QVariant(150000.0);
        QTest::newRow("date") << "TAN_AP" << QVariant(QDate(2026, 2, 7)) << QVariant(QStringLiteral("2026-02-07"));
        QTest::newRow("date and time") << "TGL_KIRIM" << QVariant(QDateTime(QDate(2026, 2, 7), QTime(13, 45, 9)))
                                       << QVariant(QStringLiteral("2026-02-07 13:45:09"));
        QTest::newRow("null") << "NAM_IM" << QVariant() << QVariant();
        // Quotes, question marks, dollar signs and comment marks must pass through binding as
        // plain text on both engines.
        QTest::newRow("marks and quotes") << "NAM_IM" << QVariant(QStringLiteral("PT \"A\" ? O'NEIL $1 -- /*"))
                                          << QVariant(QStringLiteral("PT \"A\" ? O'NEIL $1 -- /*"));
        QTest::newRow("text of digits") << "NPWP_IM" << QVariant(QStringLiteral("012345678901000"))
                                        << QVariant(QStringLiteral("012345678901000"));
    }
    void valuesComeBackInTheFileConventions()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, bound);
        QFETCH(QVariant, expected);
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QString car = t.addSlip({{column, bound}});
        QVERIFY(!car.isEmpty());
        const QVariant read =
            t.db().scalar(QStringLiteral("SELECT \"%1\" FROM SSPCP WHERE CAR = ?").arg(column), {car});
        // Null-ness is compared first; type and value are compared only when a value is expected.
        // The type check means 41 must come back as a qlonglong, not an int.
        QCOMPARE(read.isNull(), expected.isNull());
        if (!expected.isNull()) {
            QCOMPARE(read.typeId(), expected.typeId());
            QCOMPARE(read, expected);
        }
    }

    // A "?" inside quoted text is text, not a value to bind.
    void marksInsideQuotedTextAreText()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // The doubled quote in '''?' is one quote character. The result is "a?b", then the bound
        // "x", then "'?"; only the single unquoted mark takes a value.
        QCOMPARE(t.db().lookup(QStringLiteral("SELECT 'a?b' || ? || '''?' AS value_1"), {QStringLiteral("x")}),
                 QStringLiteral("a?bx'?"));
    }

    // The id of the row just inserted addresses that row; changes() counts the rows the last
    // change touched, and a query does not reset it.
    void newRowIdsAndChangedRows()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QString first = t.addSlip();
        const qint64 firstId = t.db().lastInsertRowId();
        t.addSlip();
        const qint64 secondId = t.db().lastInsertRowId();
        QVERIFY(firstId > 0 && secondId > firstId);
        // The first id still finds the first slip after a second insert, so lastInsertRowId
        // addresses that row.
        QCOMPARE(t.db().lookup(QStringLiteral("SELECT CAR FROM SSPCP WHERE rowid = ?"), {firstId}), first);
        QVERIFY(t.db().exec(QStringLiteral("UPDATE SSPCP SET NAM_IM = 'PT BARU'")));
        QCOMPARE(t.db().changes(), 2);
        QCOMPARE(t.db().lookup(QStringLiteral("SELECT count(*) FROM SSPCP")), QStringLiteral("2"));
        // The count(*) query in between leaves changes() at the 2 from the UPDATE.
        QCOMPARE(t.db().changes(), 2);
        QVERIFY(t.db().exec(QStringLiteral("DELETE FROM SSPCP WHERE rowid = ?"), {secondId}));
        QCOMPARE(t.db().changes(), 1);
    }

    // An inner unit that is not committed undoes only its own rows.
    void innerUnitsRollBackOnlyTheirOwnRows()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        {
            Transaction outer(t.db());
            QVERIFY(outer.ok());
            QVERIFY(t.db().inTransaction());
            const QString kept = t.addSlip();
            {
                Transaction inner(t.db());
                QVERIFY(inner.ok());
                // This inner unit ends without a commit, so only its own slip is undone.
                t.addSlip();
            }
            {
                Transaction inner(t.db());
                // A failed statement inside an inner unit leaves the outer one usable.
                QVERIFY(!t.db().exec(QStringLiteral("INSERT INTO SSPCP (CAR) VALUES ('SALAH')")));
            }
            // One row remains, the one in kept: the inner slip was rolled back and the refused
            // insert was never written.
            QCOMPARE(t.db().lookup(QStringLiteral("SELECT count(*) FROM SSPCP")), QStringLiteral("1"));
            QVERIFY(outer.commit());
            QCOMPARE(t.db().lookup(QStringLiteral("SELECT CAR FROM SSPCP")), kept);
        }
        QVERIFY(!t.db().inTransaction());
    }

    // A commit that reports success has kept every row the unit wrote before it.
    void aCommitNeverReportsRowsItDidNotKeep()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        bool committed = false;
        {
            Transaction tx(t.db());
            QVERIFY(!t.addSlip().isEmpty());
            // Whether a failed insert makes the commit fail is left to each engine. The test only
            // asks that the stored rows match what commit reported: 1 if it succeeded, 0
            // otherwise.
            QVERIFY(!t.db().exec(QStringLiteral("INSERT INTO SSPCP (CAR) VALUES ('SALAH')")));
            committed = tx.commit();
        }
        QCOMPARE(t.db().lookup(QStringLiteral("SELECT count(*) FROM SSPCP")),
                 committed ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(!t.db().inTransaction());
    }

    void failureKinds()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QVERIFY(!t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        // A second slip with the same REF_BANK is refused: addSlip returns an empty CAR and the
        // failure kind is Unique.
        QVERIFY(t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        QCOMPARE(t.db().lastFailure(), Database::Failure::Unique);

        // A row another connection is changing is waited for up to the busy timeout.
        Database other;
        QVERIFY(t.openAnother(other));
        other.setBusyTimeout(300);
        // holding takes its lock at once and keeps it until commit, so the rows updated next stay
        // locked for the other connection.
        Transaction holding(t.db(), Transaction::Lock::Now);
        QVERIFY(t.db().exec(QStringLiteral("UPDATE SSPCP SET NAM_IM = 'A'")));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!other.exec(QStringLiteral("UPDATE SSPCP SET NAM_IM = 'B'")));
        // The other update waits at least 250 ms of its 300 ms timeout before failing as Locked.
        // The same update succeeds once holding has committed.
        QVERIFY(waited.elapsed() >= 250);
        QCOMPARE(other.lastFailure(), Database::Failure::Locked);
        QVERIFY(holding.commit());
        QVERIFY(other.exec(QStringLiteral("UPDATE SSPCP SET NAM_IM = 'B'")));
    }

    void listsTablesAndColumns()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // Table names match whatever their case. A name that holds a quote and SQL text is taken
        // as just a name and matches no table.
        QVERIFY(t.db().hasTable(QStringLiteral("sspcp")));
        QVERIFY(t.db().hasTable(QStringLiteral("USER_LIST")));
        QVERIFY(!t.db().hasTable(QStringLiteral("SSPCP'; DROP TABLE SSPCP; --")));
        QVERIFY(t.db().columns(QStringLiteral("tidak_ada")).isEmpty());
        // Column names are lowercased before comparing, so the case each engine reports does not
        // matter, but the order must be setting_id then setting_value.
        QCOMPARE(t.db().columns(QStringLiteral("SETTING")).join(u',').toLower(),
                 QStringLiteral("setting_id,setting_value"));
        QCOMPARE(t.db().schemaVersion(), 3);
    }

    // A statement run again and again (the server plans it once) gives the same answers each
    // time, follows its table when the table changes, and still fails for what it is.
    void aStatementRunAgainAndAgainStaysRight()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Database& db = t.db();
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE again (id INTEGER PRIMARY KEY, name TEXT)")));
        const QString insert = QStringLiteral("INSERT INTO again (id, name) VALUES (?, ?)");
        const QString read = QStringLiteral("SELECT * FROM again WHERE id = ?");
        // Each pass runs the same insert and select texts with new values, and a fresh Statement
        // over read must find the row with both columns every time.
        for (int id = 1; id <= 3; ++id) {
            QVERIFY(db.exec(insert, {id, QStringLiteral("nama %1").arg(id)}));
            QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM again WHERE id = ?"), {id}).toString(),
                     QStringLiteral("nama %1").arg(id));
            Statement st(db, read);
            st.bind(1, id);
            QVERIFY(st.next());
            QCOMPARE(st.columnCount(), 2);
        }
        // On the server the insert text has run three times, yet only one prepared statement for
        // it may exist in the session.
        if (db.isServer())
            QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE "
                                             "'INSERT INTO again%'"))
                        .toInt() == 1);

        QVERIFY(db.exec(QStringLiteral("ALTER TABLE again ADD COLUMN note TEXT")));
        // A new Statement over the same SELECT * text after ALTER TABLE must see the added column:
        // three columns, with name still at index 1.
        Statement widened(db, read);
        widened.bind(1, 2);
        QVERIFY(widened.next());
        QCOMPARE(widened.columnCount(), 3);
        QCOMPARE(widened.value(1).toString(), QStringLiteral("nama 2"));

        // Id 1 already exists, so this insert inside a unit fails and must still be reported as
        // Unique.
        Transaction tx(db);
        QVERIFY(!db.exec(insert, {1, QStringLiteral("lagi")}));
        QCOMPARE(db.lastFailure(), Database::Failure::Unique);
    }

    // The receipt date of an older file or an import, put into its stored form, and the date part
    // of a response's reference; texts in no known form are left for the table to refuse.
    void receiptDateForms_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("compact");
        // "stored" is what receiptDateSql makes of the text. A year-month-day date is kept, a
        // trailing time is cut, and day-first forms with slashes or dashes are turned round;
        // anything else comes back unchanged. "compact" is compactDate of the raw text, which in
        // these rows is null unless the text starts with a year-month-day date.
        QTest::newRow("stored form") << QVariant("2026-03-01") << QVariant("2026-03-01") << QVariant("20260301");
        QTest::newRow("with a time") << QVariant("2026-03-01 17:00:00") << QVariant("2026-03-01")
                                     << QVariant("20260301");
        QTest::newRow("day first, slashes") << QVariant("01/03/2026") << QVariant("2026-03-01") << QVariant();
        QTest::newRow("day first, dashes") << QVariant("01-03-2026") << QVariant("2026-03-01") << QVariant();
        QTest::newRow("short parts") << QVariant("2026-3-1") << QVariant("2026-3-1") << QVariant();
        QTest::newRow("letter in the day") << QVariant("2026-03-0a") << QVariant("2026-03-0a") << QVariant();
        QTest::newRow("pattern characters") << QVariant("[0-9]*/?") << QVariant("[0-9]*/?") << QVariant();
        QTest::newRow("empty") << QVariant("") << QVariant("") << QVariant();
        QTest::newRow("null") << QVariant() << QVariant() << QVariant();
    }

    void receiptDateForms()
    {
        QFETCH(QVariant, text);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, compact);
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const SqlDialect& dialect = t.db().dialect();
        const QString d = QStringLiteral("x.d");
        // The query has two placeholders, one inside sameValue and one in the subquery. Both get
        // the same text, so their order does not matter.
        Statement st(t.db(), QStringLiteral("select %1, %2, %3 from (select cast(? as text) as d) x")
                                 .arg(SlipKey::receiptDateSql(dialect, d), dialect.compactDate(d),
                                      dialect.sameValue(d, QStringLiteral("cast(? as text)"))));
        st.bindAll({text, text});
        QVERIFY2(st.next(), qPrintable(st.error()));
        QCOMPARE(st.value(0), stored);
        QCOMPARE(st.value(1), compact);
        QCOMPARE(st.value(2).toLongLong(), 1); // a value, null too, is the same as itself
    }

    void lookupFailureModes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // A missing column, malformed SQL, no row and null all give an empty string, and none may
        // raise a prompter message. 150000.0 comes back as "150000", without decimals.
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
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QCOMPARE(t.db().lookup(sql), expected);
        QVERIFY(t.prompter().messages().isEmpty());
    }

    void executePassesOverFailures()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // A failing exec returns false rather than stopping. An update that matches no row
        // succeeds, with zero changes.
        QVERIFY(!t.db().exec(QStringLiteral("update settingz set x=1")));
        QVERIFY(t.db().exec(QStringLiteral("update setting set setting_value='x' where setting_id='tidak-ada'")));
        QCOMPARE(t.db().changes(), 0);
    }

    void apostropheIsStoredIntact()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // The name mixes apostrophes with SQL text, and it must come back unchanged from both the
        // slip and Settings.
        const QString name = QStringLiteral("PT O'NEIL'S; DROP TABLE SSPCP; --");
        const QString car = t.addSlip({{QStringLiteral("NAM_IM"), name}});
        QVERIFY(!car.isEmpty());
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_IM as value_1 from sspcp where car=?"), {car}), name);
        Settings settings(t.db());
        QVERIFY(settings.setValue(QStringLiteral("cabang"), name));
        QCOMPARE(settings.value(QStringLiteral("cabang")), name);
        // For an unknown key, setValue returns false and value gives an empty string.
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
        // The CAR here is built from the values in the INSERT below: bank code 008, location 0101,
        // reference 000041, and the receipt date as day, month and year, 07022026. That gives
        // "008010100004107022026" for 2026-02-07.
        QTest::newRow("stored form") << QVariant("2026-02-07") << QVariant("008010100004107022026") << x << true;
        QTest::newRow("no date, no key") << QVariant() << QVariant() << x << true;
        // A date with a time, a day-first form and an impossible day are refused, even with a key
        // that matches their digits. A key for the 8th, a date without a key and a mark other than
        // X are refused too.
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
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // exec's result is compared with accepted, so a row the table refuses shows up as a false
        // return, not as a failed test.
        QCOMPARE(t.db().exec(QStringLiteral("INSERT INTO SSPCP (MARK, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, CAR) "
                                            "VALUES (?, '008', '0101', '000041', ?, ?)"),
                             {mark, receiptDate, car}),
                 accepted);
    }

    void aKeyColumnChangedWithoutItsKeyIsRefused()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                                       {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-07")}});
        // The key is the one computed from 008, 0101, 000041 and 07022026.
        QCOMPARE(car, QStringLiteral("008010100004107022026"));
        // Changing REF_BANK alone leaves CAR out of step, so the table refuses it. Changing the
        // reference, the date and the key together, to 000042, 31122025 and the matching CAR,
        // keeps them consistent and is accepted.
        QVERIFY(!t.db().exec(QStringLiteral("update sspcp set REF_BANK='000042' where car=?"), {car}));
        QVERIFY(t.db().exec(QStringLiteral("update sspcp set REF_BANK='000042', TAN_RB='2025-12-31', "
                                           "CAR='008010100004231122025' where car=?"),
                            {car}));
    }

    void uniquenessRuleRefusesSecondSlip()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // The same REF_BANK is refused a second time, but accepted again once TAN_RB is set to
        // 2026-03-02.
        QVERIFY(!t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        QVERIFY(t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}}).isEmpty());
        QVERIFY(!t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")},
                            {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-02")}})
                     .isEmpty());
    }

    void levyCodesComeFromDefaults()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QString car = t.addSlip();
        // The four default levy codes are joined and compared as one text.
        QCOMPARE(t.db().lookup(QStringLiteral("select KOD_JP1||KOD_JP15||KOD_JP21||KOD_JP23 as value_1 from sspcp "
                                              "where car=?"),
                               {car}),
                 QStringLiteral("CUDFEEADDSGD"));
        // Each tmp table must have the same columns as its main table, in the same order.
        QCOMPARE(t.db().columns(QStringLiteral("SSPCP")), t.db().columns(QStringLiteral("tmpSSPCP")));
        QCOMPARE(t.db().columns(QStringLiteral("RESPON")), t.db().columns(QStringLiteral("tmpRESPON")));
    }

    void transactionRollsBackUnlessCommitted()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        {
            // Leaving this scope without a commit undoes the slip; the second block commits and
            // keeps one.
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

// As in the other test files, the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(TestEngines)
#include "tst_engines.moc"
