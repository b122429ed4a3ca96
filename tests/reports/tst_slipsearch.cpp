// The slip search: every criterion, the rows it lists and their order, ticks and sorting.
#include "db/Transaction.h"
#include "reports/SlipSearch.h"
#include "reports/SlipSearchModel.h"
#include "support/TestSession.h"

#include <QtTest>
#include <algorithm>
#include <numeric>

using Criteria = SlipSearch::Criteria;
using Option = SlipSearch::Option;

// Tests the slip search by filling a fresh TestSession with slips, running SlipSearch::run with a
// Criteria into a SlipSearchModel, and checking the keys the model lists, their order, their cell
// texts, the ticks and the sorting. Each test builds its own session, so no state is shared
// between tests. addSlips gives most tests the same four slips, and keys() reads the listed keys
// in row order. A run must come before the model is read. The criteria and sorting tests map each
// key back to a letter so that expected orders can be written as short lists.
class TestSlipSearch : public QObject
{
    Q_OBJECT

private:
    // Four slips over three receipt days: a, b (READY, 2026-03-01 and 2026-03-03), c (EDIT,
    // 2026-03-02, document code), d (COMPLETED, with a response, no total).
    struct Slips
    {
        // Each field holds the key that addSlip returned for that slip, which is the same value
        // model.key gives for its row.
        QString a, b, c, d;
    };
    // Adds the slips in the order a, b, c, d, which decides the order between slips of the same
    // receipt day. a and b set no TRA, yet every test lists them as READY.
    Slips addSlips(TestSession& t)
    {
        Slips s;
        // a's KOD_IM, REG_IM, TAN_AP and NOM_AP make up the document-number cell checked in
        // cells().
        s.a = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")},
                         {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")},
                         {QStringLiteral("TAN_C"), QStringLiteral("2026-03-01")},
                         {QStringLiteral("KOD_IM"), QStringLiteral("040300")},
                         {QStringLiteral("REG_IM"), QStringLiteral("000123")},
                         {QStringLiteral("TAN_AP"), QStringLiteral("20260215")},
                         {QStringLiteral("NOM_AP"), QStringLiteral("00045A")},
                         {QStringLiteral("NAM_IM"), QStringLiteral("PT ALFA")},
                         {QStringLiteral("TOT"), 1500000.0}});
        // Only b has an NPWP_IM. Its name is lower case so the name sort can show that case is
        // ignored.
        s.b = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000002")},
                         {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-03")},
                         {QStringLiteral("TAN_C"), QStringLiteral("2026-03-03")},
                         {QStringLiteral("NPWP_IM"), QStringLiteral("019876543210000")},
                         {QStringLiteral("NAM_IM"), QStringLiteral("pt beta")},
                         {QStringLiteral("TOT"), 20000.0}});
        // With KOD_P 11, c's filing date and number cells come from T_SPKBM and N_SPKBM.
        s.c = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000003")},
                         {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-02")},
                         {QStringLiteral("TAN_C"), QStringLiteral("2026-03-02")},
                         {QStringLiteral("TRA"), QStringLiteral("EDIT")},
                         {QStringLiteral("KOD_P"), 11},
                         {QStringLiteral("N_SPKBM"), QStringLiteral("SPKTNP_07")},
                         {QStringLiteral("T_SPKBM"), QStringLiteral("2026-02-20")},
                         {QStringLiteral("NAM_IM"), QStringLiteral("PT GAMMA")},
                         {QStringLiteral("TOT"), 300.0}});
        // d's zero total is shown as an empty cell, and its JEN_RES "100" is shown as "Penerimaan"
        // in cells().
        s.d = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000004")},
                         {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-02")},
                         {QStringLiteral("TAN_C"), QStringLiteral("2026-03-02")},
                         {QStringLiteral("TRA"), QStringLiteral("COMPLETED")},
                         {QStringLiteral("JEN_RES"), QStringLiteral("100")},
                         {QStringLiteral("TAN_AP"), QStringLiteral("20260101")},
                         {QStringLiteral("NAM_IM"), QStringLiteral("PT DELTA")},
                         {QStringLiteral("TOT"), 0.0}});
        return s;
    }

    // Walks rows 0 to rowCount()-1, so the list follows the current sort of the model.
    static QStringList keys(const SlipSearchModel& m)
    {
        QStringList k;
        for (int i = 0; i < m.rowCount(); ++i)
            k << m.key(i);
        return k;
    }

private slots:
    // Every slip, newest receipt date first (slips of one day newest first), every row ticked.
    void allData()
    {
        TestSession t;
        const Slips s = addSlips(t);
        SlipSearchModel model;
        // Default criteria list all four slips. The order b (2026-03-03), d, c (both 2026-03-02, d
        // entered later so it comes first), a (2026-03-01) is newest receipt day first.
        QCOMPARE(SlipSearch(t.session()).run(Criteria{}, model), 4);
        QCOMPARE(keys(model), (QStringList{s.b, s.d, s.c, s.a}));
        QCOMPARE(model.checkedCount(), 4);
        // checkedKeys follows list order, so with every row ticked it equals the full key list.
        QCOMPARE(model.checkedKeys(), keys(model));
        // A search that finds rows raises no prompt.
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // The cells of a slip without and one with a basis-document number.
    void cells()
    {
        TestSession t;
        const Slips s = addSlips(t);
        SlipSearchModel model;
        SlipSearch(t.session()).run(Criteria{}, model);
        // Expected cells of slip a in column order. TAN_AP 20260215 becomes "15/02/2026", and
        // "040300"+"000123"+"20260215"+"00045A" gives the document number. The total 1500000.0 is
        // shown with points as "1.500.000", and the response is empty because a has no JEN_RES.
        const QStringList a{"PIB (Pemberitahuan Impor Barang)",
                            "15/02/2026",
                            "0403000001232026021500045A",
                            "01/03/2026",
                            "0080101000001",
                            "01/03/2026",
                            "PT ALFA",
                            "READY",
                            "",
                            "1.500.000",
                            "040300"};
        // The row is looked up by key rather than assumed, because rows are ordered by receipt
        // date, not by entry.
        const int rowA = int(keys(model).indexOf(s.a));
        for (int c = 0; c < SlipSearchModel::ColumnCount; ++c)
            QCOMPARE(model.cellText(rowA, c), a.at(c));
        const int rowC = int(keys(model).indexOf(s.c));
        // The ISO T_SPKBM 2026-02-20 is shown as 20/02/2026.
        QCOMPARE(model.cellText(rowC, SlipSearchModel::FilingDate), QStringLiteral("20/02/2026"));
        QCOMPARE(model.cellText(rowC, SlipSearchModel::FilingNumber), QStringLiteral("SPKTNP_07"));
        const int rowD = int(keys(model).indexOf(s.d));
        QCOMPARE(model.cellText(rowD, SlipSearchModel::Response), QStringLiteral("Penerimaan"));
        QCOMPARE(model.cellText(rowD, SlipSearchModel::Total), QString()); // a zero total shows empty
    }

    // Each row gives an option, a number kind, a number and a status, plus the expected slips.
    // criteria() fixes the date period to the single day 2026-03-02 for every row.
    void criteria_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("expected"); // letters of the slips, in list order
        // a and b carry no TRA and still match READY, listed b before a by receipt date.
        QTest::newRow("status READY") << int(Option::AllData) << ""
                                      << ""
                                      << "READY" << QStringList{"b", "a"};
        QTest::newRow("status ALL") << int(Option::AllData) << ""
                                    << ""
                                    << "ALL" << QStringList{"b", "d", "c", "a"};
        // A status that no slip carries gives an empty list and, as criteria() checks, no prompt.
        QTest::newRow("status no slip carries") << int(Option::AllData) << ""
                                                << ""
                                                << "TERKIRIM KE PUSAT" << QStringList{};
        // Only c and d were received on 2026-03-02. d comes first because it was entered later.
        QTest::newRow("date period") << int(Option::ByDate) << ""
                                     << ""
                                     << "" << QStringList{"d", "c"};
        QTest::newRow("date period and status") << int(Option::ByDate) << ""
                                                << ""
                                                << "EDIT" << QStringList{"c"};
        QTest::newRow("SSPCP number") << int(Option::ByNumber) << "Berdasarkan SSPCP"
                                      << "000002"
                                      << "" << QStringList{"b"};
        // "00000" appears in all four REF_BANK values, so the status EDIT alone narrows the list
        // to c.
        QTest::newRow("SSPCP number and status") << int(Option::ByNumber) << "Berdasarkan SSPCP"
                                                 << "00000"
                                                 << "EDIT" << QStringList{"c"};
        // The CAR kind matches a through its TAN_AP 20260215, one part of its document number.
        QTest::newRow("document number") << int(Option::ByNumber) << "Berdasarkan CAR"
                                         << "20260215"
                                         << "" << QStringList{"a"};
        // "00045a" still finds a's NOM_AP 00045A, so this match ignores case.
        QTest::newRow("document number, other case") << int(Option::ByNumber) << "Berdasarkan CAR"
                                                     << "00045a"
                                                     << "" << QStringList{"a"};
        QTest::newRow("NPWP typed with points") << int(Option::ByNumber) << "Berdasarkan NPWP"
                                                << "01.987.654.3-210.000"
                                                << "" << QStringList{"b"};
        QTest::newRow("NPWP part") << int(Option::ByNumber) << "Berdasarkan NPWP"
                                   << "0123"
                                   << "" << QStringList{"d", "c", "a"};
        // The "%" and "00000_" rows expect nothing, so both characters are matched as they are and
        // not as wildcards.
        QTest::newRow("percent is a character") << int(Option::ByNumber) << "Berdasarkan SSPCP"
                                                << "%"
                                                << "" << QStringList{};
        QTest::newRow("underscore is a character") << int(Option::ByNumber) << "Berdasarkan SSPCP"
                                                   << "00000_"
                                                   << "" << QStringList{};
        // The kind must equal one of the offered kinds exactly. A lower-case copy lists nothing.
        QTest::newRow("kind typed by hand") << int(Option::ByNumber) << "berdasarkan sspcp"
                                            << "000002"
                                            << "" << QStringList{};
    }
    void criteria()
    {
        QFETCH(int, option);
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(QString, status);
        QFETCH(QStringList, expected);
        TestSession t;
        const Slips s = addSlips(t);
        // Turns keys into letters. A key missing from the map would show as an empty string and
        // fail the comparison.
        const QHash<QString, QString> letter{{s.a, "a"}, {s.b, "b"}, {s.c, "c"}, {s.d, "d"}};
        Criteria c;
        c.option = Option(option);
        c.from = QDate(2026, 3, 2);
        c.to = QDate(2026, 3, 2);
        c.numberKind = kind;
        c.number = number;
        c.status = status;
        SlipSearchModel model;
        SlipSearch(t.session()).run(c, model);
        QStringList found;
        for (const QString& k : keys(model))
            found << letter.value(k);
        QCOMPARE(found, expected);
        // No row prompts, including those that list nothing.
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // The number option without a number asks for one and lists nothing.
    void missingNumber()
    {
        TestSession t;
        addSlips(t);
        SlipSearchModel model;
        // Fills the model first, so the later checks prove that a refused run empties a list that
        // was already shown.
        SlipSearch(t.session()).run(Criteria{}, model);
        Criteria c;
        c.option = Option::ByNumber;
        c.numberKind = SlipSearch::numberKinds().at(0);
        // A number made only of spaces counts as missing.
        c.number = QStringLiteral("  ");
        QCOMPARE(SlipSearch(t.session()).run(c, model), 0);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(t.prompter().texts(), QStringList{"Harap Mengisi Nomor yang akan dicari Terlebih dahulu"});
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka"));
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Warning);
    }

    // A slip whose payment code is unknown is not listed; one that has no response yet is.
    void joins()
    {
        TestSession t;
        // Payment code 999 makes this slip drop out of the list.
        const QString unknown = t.addSlip({{QStringLiteral("KOD_P"), 999}});
        // An explicit null JEN_RES is still listed, so a missing response does not remove the
        // slip.
        const QString fresh = t.addSlip({{QStringLiteral("JEN_RES"), QVariant()}});
        SlipSearchModel model;
        SlipSearch(t.session()).run(Criteria{}, model);
        QCOMPARE(keys(model), QStringList{fresh});
    }

    // First click ascending, second descending, third ascending again; ticks and keys travel
    // with their rows.
    void sorting_data()
    {
        // ascending is the expected letter order after the first click on the column. sorting()
        // expects its reverse after the second.
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Lower-cased names order as "pt alfa", "pt beta", "pt delta", "pt gamma", which gives a,
        // b, d, c.
        QTest::newRow("name, case ignored") << int(SlipSearchModel::PayerName) << QStringList{"a", "b", "d", "c"};
        // Totals 0, 300, 20000 and 1500000 give d, c, b, a, which is numeric order.
        QTest::newRow("total as a number") << int(SlipSearchModel::Total) << QStringList{"d", "c", "b", "a"};
        // b has no filing date and sorts first, then d 01/01/2026, a 15/02/2026 and c 20/02/2026.
        QTest::newRow("date in calendar order") << int(SlipSearchModel::FilingDate) << QStringList{"b", "d", "a", "c"};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        TestSession t;
        const Slips s = addSlips(t);
        const QHash<QString, QString> letter{{s.a, "a"}, {s.b, "b"}, {s.c, "c"}, {s.d, "d"}};
        SlipSearchModel model;
        SlipSearch(t.session()).run(Criteria{}, model);
        // Unticks c before any sort, so the test can show that the tick stays with c and not with
        // its row number.
        model.setChecked(int(keys(model).indexOf(s.c)), false);
        const auto letters = [&] {
            QStringList l;
            for (const QString& k : keys(model))
                l << letter.value(k);
            return l;
        };
        // The descending order is taken as the exact reverse, which holds because no two slips tie
        // in these three columns.
        QStringList descending(ascending.crbegin(), ascending.crend());
        model.sortByColumn(column);
        QCOMPARE(letters(), ascending);
        QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
        model.sortByColumn(column);
        QCOMPARE(letters(), descending);
        model.sortByColumn(column);
        QCOMPARE(letters(), ascending);
        // After three sorts c is found again by key, and it must still be unticked.
        QVERIFY(!model.isChecked(int(keys(model).indexOf(s.c))));
        QStringList checked = keys(model);
        checked.removeOne(s.c);
        // checkedKeys follows the sorted list order and leaves out only c.
        QCOMPARE(model.checkedKeys(), checked);
    }

    // A list longer than what is read at once: counted whole (slips without a status too, a slip
    // of an unknown payment code not), newest receipt date first across the chunks (undated slips,
    // which have no CAR, last), every heading sorted both ways by the database as its cells sort, the ticks kept by
    // slip through every sort, and all ticked but one giving the keys in list order.
    void longListPagesAndSortsInTheDatabase()
    {
        // Every test here needs a working session, and this one checks it before inserting 1300
        // rows.
        TestSession t;
        QVERIFY(t.ok());
        const char* const status[] = {"READY", "EDIT", "COMPLETED", "QUEUED"};
        const char* const payer[] = {"pt alam", "PT Bumi", "CV cahaya", "PT ALAM", nullptr, ""};
        const char* const response[] = {"100", "200", nullptr};
        const char* const office[] = {"040300", "050100", nullptr};
        const int codes[] = {1, 2, 7, 11}; // 7 and 11 show their basis document's date and number
        struct Listed
        {
            QString car;
            QString receipt; // empty: none
        };
        QList<Listed> listed; // in the order of entry
        {
            // All 1300 inserts run in one transaction, committed at the end.
            Transaction tx(t.db());
            for (int i = 0; i < 1300; ++i) {
                // i*7%41 spreads the receipt days over 41 days from 2026-01-01. For example, i=6
                // gives day 1 (2026-01-02).
                const QDate day = QDate(2026, 1, 1).addDays(i * 7 % 41);
                // Slips with i%97==5, such as i=5 and i=102, have no receipt date.
                const QVariant receipt = i % 97 == 5 ? QVariant() : QVariant(day.toString(Qt::ISODate));
                // Slips with i%61==9 get code 999 and are left out of the expected list.
                const bool unknownCode = i % 61 == 9;
                const QVariantMap slip{
                    {QStringLiteral("TAN_RB"), receipt},
                    {QStringLiteral("TRA"), i % 50 == 7 ? QVariant() : QVariant(QString::fromLatin1(status[i % 4]))},
                    {QStringLiteral("KOD_P"), unknownCode ? 999 : codes[i % 4]},
                    {QStringLiteral("TAN_AP"),
                     i % 9 == 1 ? QVariant() : QVariant(day.addDays(-i % 5).toString(u"yyyyMMdd"))},
                    {QStringLiteral("NOM_AP"), QString::number(900 - i % 300)},
                    {QStringLiteral("T_SPKBM"),
                     i % 11 == 2 ? QVariant() : QVariant(day.addDays(i % 3).toString(Qt::ISODate))},
                    {QStringLiteral("N_SPKBM"), QStringLiteral("sp%1").arg(i * 31 % 500, 6, 10, QLatin1Char('0'))},
                    {QStringLiteral("TAN_C"), day.addDays(i % 4).toString(Qt::ISODate)},
                    {QStringLiteral("NAM_IM"), payer[i % 6] ? QVariant(QString::fromLatin1(payer[i % 6])) : QVariant()},
                    {QStringLiteral("JEN_RES"),
                     response[i % 3] ? QVariant(QString::fromLatin1(response[i % 3])) : QVariant()},
                    {QStringLiteral("KOD_KPBC"),
                     office[i % 3] ? QVariant(QString::fromLatin1(office[i % 3])) : QVariant()},
                    {QStringLiteral("TOT"), i % 17 == 0   ? QVariant()
                                            : i % 13 == 0 ? QVariant(0.0)
                                                          : QVariant(double(i * 7919 % 100000) * 1000)}};
                const QString car = t.addSlip(slip);
                // addSlip returns an empty key only for an undated slip.
                QVERIFY(!car.isEmpty() || receipt.isNull()); // an undated slip has no CAR
                if (!unknownCode)
                    listed.append({car, receipt.toString()});
            }
            QVERIFY(tx.commit());
        }
        QStringList newestFirst;
        {
            // Builds the expected order separately from the model. Entry indexes are stably sorted
            // by receipt text, newest first, with empty receipts last. For equal receipts the
            // comparator returns false, so they stay in entry order until the loop below reverses
            // them.
            QList<int> order(listed.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const QString& x = listed.at(a).receipt;
                const QString& y = listed.at(b).receipt;
                // ISO dates compare correctly as text, so x > y means x is the later day.
                return x != y && (y.isEmpty() || (!x.isEmpty() && x > y));
            });
            // Within a day (and among the undated), the latest entered first.
            for (qsizetype i = 0; i < order.size();) {
                qsizetype end = i;
                while (end < order.size() && listed.at(order.at(end)).receipt == listed.at(order.at(i)).receipt)
                    ++end;
                // Reverses each run of equal receipts. Entry order 3, 8, 15 on one day becomes 15,
                // 8, 3.
                std::reverse(order.begin() + i, order.begin() + end);
                i = end;
            }
            for (const int i : std::as_const(order))
                newestFirst << listed.at(i).car;
        }

        SlipSearchModel model;
        // The count includes slips without a status and leaves out the code-999 ones, matching
        // listed.
        QCOMPARE(SlipSearch(t.session()).run(Criteria{}, model), int(listed.size()));
        QCOMPARE(model.listedRows(), int(listed.size()));
        QStringList shown;
        for (int r = 0; r < model.listedRows(); ++r)
            shown << model.key(r);
        QCOMPARE(shown, newestFirst);

        // Row 700 lies well inside the list. Its key is kept so the slip can be found again after
        // every sort.
        const QString unticked = model.key(700);
        model.setChecked(700, false);
        QStringList expectedChecked = newestFirst;
        expectedChecked.removeOne(unticked);
        QCOMPARE(model.checkedKeys(), expectedChecked);

        // Sorted keys act as the set that every sorted listing must contain, whatever its order.
        QStringList cars = newestFirst;
        cars.sort();
        // One kind per column, in column order. Columns 1, 3 and 5 hold dd/MM/yyyy dates, column 9
        // holds the total, and the rest are text.
        const QList<CellOrder::Kind> kinds{CellOrder::Kind::Text,   CellOrder::Kind::Date, CellOrder::Kind::Text,
                                           CellOrder::Kind::Date,   CellOrder::Kind::Text, CellOrder::Kind::Date,
                                           CellOrder::Kind::Text,   CellOrder::Kind::Text, CellOrder::Kind::Text,
                                           CellOrder::Kind::Number, CellOrder::Kind::Text};
        for (int c = 0; c < SlipSearchModel::ColumnCount; ++c) {
            // Each column is clicked twice. The first click on a new column sorts ascending and
            // the second sorts descending, as the sortOrder check asserts.
            for (const bool ascending : {true, false}) {
                model.sortByColumn(c);
                QCOMPARE(model.sortOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
                QStringList seen;
                QStringList checked;
                QString previous;
                for (int r = 0; r < model.listedRows(); ++r) {
                    // Texts that differ only in case are equal here; the database keeps them in the
                    // order of entry.
                    const QString cell = model.cellText(r, c).toLower();
                    if (r > 0) {
                        // Only a strictly wrong pair fails, so equal neighbours, such as texts
                        // that differ only in case, pass.
                        const bool outOfOrder = ascending ? CellOrder::less(cell, previous, kinds.at(c))
                                                          : CellOrder::less(previous, cell, kinds.at(c));
                        QVERIFY2(
                            !outOfOrder,
                            qPrintable(
                                QStringLiteral("column %1 row %2: '%3' after '%4'").arg(c).arg(r).arg(cell, previous)));
                    }
                    previous = cell;
                    seen << model.key(r);
                    if (model.isChecked(r))
                        checked << model.key(r);
                }
                seen.sort();
                QCOMPARE(seen, cars);
                // The single untick survives every sort, so exactly one slip is unticked.
                QCOMPARE(model.checkedCount(), int(cars.size()) - 1);
                QVERIFY(!model.isChecked(model.rowOfKey(unticked)));
                // checked was collected in row order, so checkedKeys must follow the current sort.
                QCOMPARE(model.checkedKeys(), checked);
            }
        }
    }

    void ticks()
    {
        TestSession t;
        addSlips(t);
        SlipSearchModel model;
        SlipSearch(t.session()).run(Criteria{}, model);
        // Counts checkedCountChanged. uncheckAll, the setData tick and checkAll each emit once,
        // which is the 3 checked at the end.
        QSignalSpy counted(&model, &SlipSearchModel::checkedCountChanged);
        model.uncheckAll();
        QCOMPARE(model.checkedCount(), 0);
        QVERIFY(model.checkedKeys().isEmpty());
        // A tick set through the check-state role on column 0 ticks that whole row.
        QVERIFY(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.checkedKeys(), QStringList{model.key(2)});
        model.checkAll();
        QCOMPARE(model.checkedCount(), 4);
        QCOMPARE(counted.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSlipSearch)
#include "tst_slipsearch.moc"
