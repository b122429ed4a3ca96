#include "db/Database.h"
#include "db/PgDriver.h"
#include "db/Statement.h"
#include "support/PgTestServer.h"
#include "support/TestSession.h"

#include <QtTest>

// The server's side of the database: the statements it receives, and the schema and shipped rows
// it is given, which must be those of the file.
class TestServerSchema : public QObject
{
    Q_OBJECT

    static QStringList sorted(QStringList names)
    {
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    // Every row of a table as text, in one order, so two engines' tables compare as a whole.
    static QStringList rowsOf(Database& db, const QString& table, const QStringList& columns)
    {
        QStringList rows;
        Statement st(db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table));
        while (st.next()) {
            QStringList values;
            for (int i = 0; i < st.columnCount(); ++i)
                values << (st.value(i).isNull() ? QStringLiteral("<null>") : st.text(i));
            rows << values.join(u'|');
        }
        rows.sort();
        return rows;
    }

private slots:
    void statementsAsTheServerTakesThem_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("marks") << "SELECT a FROM t WHERE b=? AND c>?"
                               << "SELECT a FROM t WHERE b=$1 AND c>$2";
        QTest::newRow("mark in text") << "SELECT '?', 'it''s ?' || ?"
                                      << "SELECT '?', 'it''s ?' || $1";
        QTest::newRow("quoted names") << "UPDATE SSPCP SET \"KOD_BANK\"=?, \"a\"\"?\"=?"
                                      << "UPDATE SSPCP SET \"kod_bank\"=$1, \"a\"\"?\"=$2";
        QTest::newRow("comments") << "SELECT ? -- what?\n, 1 /* and ? */, ?"
                                  << "SELECT $1 -- what?\n, 1 /* and ? */, $2";
        QTest::newRow("dollar body") << "DO $v$ BEGIN PERFORM '?'; END $v$; SELECT ?"
                                     << "DO $v$ BEGIN PERFORM '?'; END $v$; SELECT $1";
        QTest::newRow("unclosed text") << "SELECT 'abc ?"
                                       << "SELECT 'abc ?";
    }
    void statementsAsTheServerTakesThem()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(PgDriver::serverSql(sql), expected);
    }

    // The same tables, the same columns in the same order and the same shipped rows on both, the
    // names spelled alike; the server's one addition is the rowid column, which the column lists
    // leave out.
    void bothEnginesGetTheSameSchemaAndShippedRows()
    {
        PABEKA_REQUIRE_PG_SERVER();
        TestSession file;
        TestSession server(TestSession::Backend::Server);
        QVERIFY2(file.ok(), qPrintable(file.error()));
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const QStringList tables = sorted(file.db().tables());
        QCOMPARE(sorted(server.db().tables()), tables);
        QVERIFY(tables.contains(QStringLiteral("SSPCP")) && tables.contains(QStringLiteral("USER_LIST")));
        for (const QString& table : tables) {
            const QStringList columns = file.db().columns(table);
            QCOMPARE(server.db().columns(table), columns);
            QCOMPARE(rowsOf(server.db(), table, columns), rowsOf(file.db(), table, columns));
        }
        QVERIFY(!server.db().columns(QStringLiteral("SSPCP")).contains(QStringLiteral("rowid"), Qt::CaseInsensitive));
        QVERIFY(server.db().scalar(QStringLiteral("SELECT rowid FROM SSPCP")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestServerSchema)
#include "tst_serverschema.moc"
