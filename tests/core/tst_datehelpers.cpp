/*
 * Data-driven Qt tests for DateHelpers. They cover parsing a typed date into dd-MM-yyyy with a
 * two-digit-year pivot, reading stored day-first dates, and picking which of two stored dates to
 * show, falling back to a given today. They also check the Indonesian day and month names, the
 * tax-period month list, and the twelve month-flag columns. Messages are compared exactly, leading
 * spaces included.
 */
#include "core/DateHelpers.h"

#include <QtTest>

class TestDateHelpers : public QObject
{
    Q_OBJECT

private slots:
    void checkDateEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Typed digits are read as ddMMyy: "010203" is day 01, month 02, year 03, which becomes
        // 2003.
        QTest::newRow("two-digit year 20xx") << "010203" << true << "01-02-2003"
                                             << "";
        QTest::newRow("two-digit year 19xx") << "010299" << true << "01-02-1999"
                                             << "";
        // The two-digit pivot sits between 50 and 51: 50 becomes 2050 and 51 becomes 1951.
        QTest::newRow("year 50 is 2050") << "010250" << true << "01-02-2050"
                                         << "";
        QTest::newRow("year 51 is 1951") << "010251" << true << "01-02-1951"
                                         << "";
        // A three-digit year is taken literally and padded to four digits, so "0102203" yields
        // year 0203.
        QTest::newRow("three-digit year") << "0102203" << true << "01-02-0203"
                                          << "";
        QTest::newRow("four-digit year") << "31122024" << true << "31-12-2024"
                                         << "";
        QTest::newRow("hyphens typed") << "29-02-2024" << true << "29-02-2024"
                                       << "";
        // Empty or blank input passes unchanged with no message.
        QTest::newRow("empty accepted") << "" << true << ""
                                        << "";
        QTest::newRow("blank accepted as is") << "  " << true << "  "
                                              << "";
        // Input too short to hold a date fails with "Invalid date" and no leading space; failures
        // on a full-length entry carry a leading space.
        QTest::newRow("too short") << "3102" << false << "3102"
                                   << "Invalid date";
        QTest::newRow("too short with hyphens") << "31-02" << false << "31-02"
                                                << "Invalid date";
        // Day 01 with month 13 gets the format hint, while day 30 with month 13, which is no date
        // read either way round, gets " Invalid date".
        QTest::newRow("month above 12") << "01132020" << false << "01132020"
                                        << " Format Data dd/MM/yyyy ";
        QTest::newRow("31 February") << "31022020" << false << "31022020"
                                     << " Invalid date";
        QTest::newRow("29 February, no leap year") << "29022023" << false << "29022023"
                                                   << " Invalid date";
        QTest::newRow("no such day either way") << "30132020" << false << "30132020"
                                                << " Invalid date";
        QTest::newRow("day zero") << "00012020" << false << "00012020"
                                  << " Invalid date";
        QTest::newRow("letters") << "0a022020" << false << "0a022020"
                                 << " Invalid date";
    }

    void checkDateEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // On failure the result's text echoes the typed input unchanged.
        const DateHelpers::DateCheck r = DateHelpers::checkDateEntry(typed);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.text, text);
        QCOMPARE(r.message, message);
    }

    void storedDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Slashes and hyphens are both accepted, and the first field is the day.
        QTest::newRow("slashes") << "05/11/2024" << QDate(2024, 11, 5);
        QTest::newRow("hyphens") << "05-11-2024" << QDate(2024, 11, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        // Must stay Null rather than roll over into March.
        QTest::newRow("31 February") << "31/02/2024" << QDate();
        // A month above 12 gives a null QDate instead of being read as month-first.
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("not a date") << "ab/cd/efgh" << QDate();
    }

    void storedDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(DateHelpers::storedDate(text), date);
    }

    void documentDateDisplay_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shown");
        // The first date wins whenever it is set; it may be ISO yyyy-MM-dd with or without a time,
        // or day-first text.
        QTest::newRow("first stored") << "2024-03-07"
                                      << "2020-01-01"
                                      << "07-03-2024";
        QTest::newRow("first with time") << "2024-03-07 10:11:12"
                                         << ""
                                         << "07-03-2024";
        QTest::newRow("second when first empty") << ""
                                                 << "2020-01-02"
                                                 << "02-01-2020";
        QTest::newRow("day first text") << "07/03/2024"
                                        << ""
                                        << "07-03-2024";
        // A second value of one space counts as empty, so the supplied today, 2026-03-01, shows as
        // 01-03-2026.
        QTest::newRow("today when both empty") << ""
                                               << " "
                                               << "01-03-2026";
    }

    void documentDateDisplay()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown);
        // Passing today explicitly keeps the last row independent of the machine's clock.
        QCOMPARE(DateHelpers::documentDateDisplay(first, second, QDate(2026, 3, 1)), shown);
    }

    void namesOfDaysAndMonths()
    {
        // 2024-03-03 is a Sunday.
        const QStringList days = {QStringLiteral("Minggu"), QStringLiteral("Senin"), QStringLiteral("Selasa"),
                                  QStringLiteral("Rabu"),   QStringLiteral("Kamis"), QStringLiteral("Jumat"),
                                  QStringLiteral("Sabtu")};
        // Walking seven days from that Sunday should yield the names in list order, Minggu through
        // Sabtu.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(DateHelpers::dayName(QDate(2024, 3, 3).addDays(i)), days.at(i));
        QCOMPARE(DateHelpers::monthName(QDate(2024, 2, 1)), QStringLiteral("Februari"));
        QCOMPARE(DateHelpers::monthName(QDate(2024, 12, 31)), QStringLiteral("Desember"));
        // A null date gives an empty name.
        QCOMPARE(DateHelpers::dayName(QDate()), QString());
    }

    void taxPeriodMonths()
    {
        // The entries follow the form "number-NAME", and November is spelled NOPEMBER.
        const QStringList& e = DateHelpers::taxPeriodMonthEntries();
        QCOMPARE(e.size(), 12);
        QCOMPARE(e.first(), QStringLiteral("1-JANUARI"));
        QCOMPARE(e.at(10), QStringLiteral("11-NOPEMBER"));
        QCOMPARE(e.last(), QStringLiteral("12-DESEMBER"));
    }

    void monthFlags_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("setColumn");
        // Each month maps to a three-letter column name such as PEB or AGS.
        QTest::newRow("january") << 1 << "JAN";
        QTest::newRow("february") << 2 << "PEB";
        QTest::newRow("august") << 8 << "AGS";
        QTest::newRow("december") << 12 << "DES";
        QTest::newRow("no month") << 0 << "";
    }

    void monthFlags()
    {
        QFETCH(int, month);
        QFETCH(QString, setColumn);
        const QVariantMap record = DateHelpers::monthFlags(month);
        // The record always holds twelve columns: the month's own column is -1 and the rest are 0,
        // so month 0 sets none.
        QCOMPARE(record.size(), 12);
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            QCOMPARE(it.value().toInt(), it.key() == setColumn ? -1 : 0);
        // The boolean list has one true entry for a real month and none for month 0.
        QCOMPARE(DateHelpers::monthFlagValues(month).count(true), setColumn.isEmpty() ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestDateHelpers)
#include "tst_datehelpers.moc"
