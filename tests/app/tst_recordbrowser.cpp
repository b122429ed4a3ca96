/*
 * Checks the record-key navigation in isolation: each data row builds a FakeRecordBrowser with a
 * row count and a start position, sends it one key name along with a ScriptedPrompter, and checks
 * the position it lands on, its shown() count and what the prompter was told.
 */
#include "FakeRecordBrowser.h"
#include "support/ScriptedPrompter.h"

#include <QtTest>

class TestRecordBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Moving keys clamp to the rows: with 3 rows, Next from 3 (after the last) lands on 2 and Prev
    // from -1 lands on 0. On an empty table the four moving keys expect the no-data prompt, but
    // List expects none.
    void navigate_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("noData");
        // Positions: -1 before the first row, `rows` after the last.
        QTest::newRow("Top, empty") << 0 << 0 << "Top" << 0 << true;
        QTest::newRow("Prev, empty") << 0 << 0 << "Prev" << 0 << true;
        QTest::newRow("Next, empty") << 0 << 0 << "Next" << 0 << true;
        QTest::newRow("Bottom, empty") << 0 << 0 << "Bottom" << 0 << true;
        QTest::newRow("Top from the last row") << 3 << 2 << "Top" << 0 << false;
        QTest::newRow("Top from before the first row") << 3 << -1 << "Top" << 0 << false;
        QTest::newRow("Prev in the middle") << 3 << 2 << "Prev" << 1 << false;
        QTest::newRow("Prev on the first row stays") << 3 << 0 << "Prev" << 0 << false;
        QTest::newRow("Prev before the first row") << 3 << -1 << "Prev" << 0 << false;
        QTest::newRow("Next in the middle") << 3 << 0 << "Next" << 1 << false;
        QTest::newRow("Next on the last row stays") << 3 << 2 << "Next" << 2 << false;
        QTest::newRow("Next after the last row") << 3 << 3 << "Next" << 2 << false;
        QTest::newRow("Next on a single row") << 1 << 0 << "Next" << 0 << false;
        QTest::newRow("Bottom from the first row") << 3 << 0 << "Bottom" << 2 << false;
        QTest::newRow("Bottom from after the last row") << 3 << 3 << "Bottom" << 2 << false;
        QTest::newRow("List moves nothing") << 3 << 1 << "List" << 1 << false;
        QTest::newRow("List, empty, says nothing") << 0 << 0 << "List" << 0 << false;
    }

    void navigate()
    {
        QFETCH(int, rows);
        QFETCH(int, start);
        QFETCH(QString, key);
        QFETCH(int, expected);
        QFETCH(bool, noData);
        FakeRecordBrowser browser(rows, start);
        ScriptedPrompter prompter;

        browser.navigate(key, prompter);

        // shown() must be 1 even where the position does not change, as in "Next on the last row
        // stays".
        QCOMPARE(browser.position(), expected);
        QCOMPARE(browser.shown(), 1);
        // A no-data row needs exactly one message, with the Information icon; every other row
        // needs no message at all.
        if (noData) {
            QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Tidak ada data!")});
            QCOMPARE(prompter.last().icon, Prompter::Icon::Information);
        } else {
            QVERIFY(prompter.messages().isEmpty());
        }
    }
};

QTEST_MAIN(TestRecordBrowser)
#include "tst_recordbrowser.moc"
