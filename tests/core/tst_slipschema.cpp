#include "core/LevyLines.h"
#include "core/SlipSchema.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "support/TestSession.h"

#include <QtTest>

// The program's one description of the slip table against the table a new database really has,
// on the engine of the run (the file, or the server with PABEKA_TEST_ENGINE=server).
class TestSlipSchema : public QObject
{
    Q_OBJECT

    // Each column's declared type, in the table's order, as the engine reports it.
    static QStringList declaredTypes(Database& db, const QString& table)
    {
        QStringList types;
        Statement st(db, db.isServer()
                             ? QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                              "current_schema() AND table_name = lower('%1') AND column_name <> "
                                              "'rowid' ORDER BY ordinal_position")
                                   .arg(table)
                             : QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (st.next())
            types << st.value(db.isServer() ? QStringLiteral("data_type") : QStringLiteral("type")).toString();
        return types;
    }

private slots:
    void tableDescribesTheLiveTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("slips") << "SSPCP";
        QTest::newRow("staged slips") << "tmpSSPCP";
    }
    void tableDescribesTheLiveTable()
    {
        QFETCH(QString, table);
        TestSession t;
        QVERIFY2(t.ok(), qPrintable(t.error()));

        // Names in the file's spelling and in the table's order, on the server too.
        QCOMPARE(t.db().columns(table), SlipSchema::names());

        QStringList expected;
        for (const SlipSchema::Column& c : SlipSchema::columns())
            expected << (t.db().isServer() ? SlipSchema::serverType(c.kind) : SlipSchema::fileType(c.kind));
        QCOMPARE(declaredTypes(t.db(), table), expected);

        // A row nobody filled in carries each levy line's code: the one the flat file writes.
        QVERIFY(t.db().exec(QStringLiteral("INSERT INTO tmpSSPCP (MARK) VALUES ('X')")));
        for (int n = 1; n <= LevyLines::kCount; ++n)
            QCOMPARE(t.db().lookup(QStringLiteral("SELECT %1 AS value_1 FROM tmpSSPCP").arg(LevyLines::codeColumn(n))),
                     QString::fromLatin1(LevyLines::line(n).code));
    }

    void levyLinesOwnTheirColumns()
    {
        // Amount, code and extra box of every line are columns of the table that know their line;
        // no other column claims one.
        QHash<int, QStringList> byLine;
        for (const SlipSchema::Column& c : SlipSchema::columns())
            if (c.levyLine > 0)
                byLine[c.levyLine] << c.name;
        QCOMPARE(byLine.size(), LevyLines::kCount);
        for (const LevyLines::Line& line : LevyLines::inFormOrder()) {
            QStringList own{LevyLines::amountColumn(line.number), LevyLines::codeColumn(line.number)};
            if (line.extra != LevyLines::Extra::None)
                own << LevyLines::extraColumn(line);
            QStringList found = byLine.value(line.number);
            found.sort();
            own.sort();
            QCOMPARE(found, own);
        }
        // A slip of the layout before the late lines ends where their first column starts.
        QCOMPARE(SlipSchema::names().at(SlipSchema::earlyCount()), QStringLiteral("KOD_JP21"));
    }

    void lookupsIgnoreCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::newRow("text") << "nam_im" << int(SlipSchema::Kind::Text) << 50;
        QTest::newRow("mixed spelling") << "PNBP_TERUTANG" << int(SlipSchema::Kind::Text) << 7;
        QTest::newRow("amount") << "JUM_P23" << int(SlipSchema::Kind::Double) << 0;
        QTest::newRow("date") << "T_SPKBM" << int(SlipSchema::Kind::Date) << 0;
        QTest::newRow("month flag") << "des" << int(SlipSchema::Kind::YesNo) << 0;
        QTest::newRow("not a column") << "JUM_P99" << int(SlipSchema::Kind::Text) << 0;
    }
    void lookupsIgnoreCase()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, width);
        QCOMPARE(int(SlipSchema::kind(name)), kind);
        QCOMPARE(SlipSchema::width(name), width);
    }
};

QTEST_GUILESS_MAIN(TestSlipSchema)
#include "tst_slipschema.moc"
