/*
 * Drives the check-box list widget through its model, buttons, mouse and keys. It checks ticks and
 * the counter, sorting by heading clicks, column fitting and the paging of long lists. fill loads
 * four rows whose name, date and total orders all differ, so each sort shows up in keysInOrder as
 * a different key order. Rows are looked up by key rather than by position, because sorting moves
 * them, and several tests check that ticks, the cursor and written cells follow the key. A paged
 * source, CountedRows, shows that a list larger than its shown part still counts, ticks and finds
 * every row, and one test puts time limits on loading and sorting a hundred thousand rows.
 */
#include "core/PagedCheckListModel.h"
#include "widgets/CheckBoxList.h"

#include <QScrollBar>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using Kind = CheckBoxListModel::ColumnKind;

namespace {
// Rows 0..n-1 of a list kept elsewhere: id i + 1, key "K<i>", one cell "c<i>".
class CountedRows : public PagedCheckListModel::Source
{
public:
    explicit CountedRows(int n) : m_n(n) {}
    int count() const override { return m_n; }
    // Ids start at 1, so 0 can mean no row. rowOf inverts the mapping and gives -1 for any id
    // outside 1..n.
    qint64 id(int row) override { return row >= 0 && row < m_n ? row + 1 : 0; }
    int rowOf(qint64 id) override { return id >= 1 && id <= m_n ? int(id - 1) : -1; }
    // Stops at m_n, so a request running past the end returns fewer rows than asked. For example,
    // with n = 5, fetch(3, 10) gives only K3 and K4.
    QList<Row> fetch(int first, int rows) override
    {
        QList<Row> result;
        for (int r = first; r < first + rows && r < m_n; ++r)
            result.append({QStringLiteral("K%1").arg(r), {QStringLiteral("c%1").arg(r)}});
        return result;
    }
    QStringList keys(int first, int rows) override
    {
        QStringList result;
        for (const Row& row : fetch(first, rows))
            result << row.key;
        return result;
    }
    // Ignores the column index and returns the single cell of every row, in row order.
    QStringList column(int) override
    {
        QStringList cells;
        for (const Row& row : fetch(0, m_n))
            cells << row.cells.value(0);
        return cells;
    }
    void reorder(const QList<int>&) override {}

private:
    int m_n;
};
} // namespace

class TestCheckBoxList : public QObject
{
    Q_OBJECT

private:
    // Four slips whose text, date and number orders all differ from each other and from the load order.
    static void fill(CheckBoxList& list)
    {
        // Column 1 compares as a date and column 2 as a number. So "1.500" sorts by value between
        // 900 and "10.000", not as text.
        list.setColumns({QStringLiteral("Nama"), QStringLiteral("Tgl SSPCP"), QStringLiteral("Total")});
        list.setColumnKind(1, Kind::Date);
        list.setColumnKind(2, Kind::Number);
        // D has an empty date, which the date sort puts first.
        list.setRows({
            {QStringLiteral("A"), {QStringLiteral("cv beta"), QStringLiteral("05-01-2024"), QStringLiteral("900")}},
            {QStringLiteral("B"), {QStringLiteral("PT ALFA"), QStringLiteral("20-12-2023"), QStringLiteral("1.500")}},
            {QStringLiteral("C"), {QStringLiteral("UD DELTA"), QStringLiteral("01-02-2024"), QStringLiteral("10.000")}},
            {QStringLiteral("D"), {QStringLiteral("pt gamma"), QString(), QStringLiteral("25")}},
        });
    }

    static QStringList keysInOrder(const CheckBoxList& list)
    {
        QStringList keys;
        for (int i = 0; i < list.rowCount(); ++i)
            keys << list.key(i);
        return keys;
    }

    static void clickHeading(CheckBoxList& list, int column)
    {
        QHeaderView* header = list.view()->header();
        // Clicks the middle of a heading section. The position comes from the section's place in
        // the viewport, so any horizontal scroll is taken into account.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void selectAllUnselectAllAndCounter()
    {
        CheckBoxList list;
        fill(list);
        list.setCounterPrefix(QStringLiteral("Jumlah SSPCP yang akan Dibentuk : "));
        QSignalSpy spy(&list, &CheckBoxList::checkedCountChanged);
        QCOMPARE(list.selectAllButton()->text(), QStringLiteral("Select All"));
        QCOMPARE(list.unselectAllButton()->text(), QStringLiteral("UnSelect All"));

        QTest::mouseClick(list.selectAllButton(), Qt::LeftButton);
        QCOMPARE(list.checkedCount(), 4);
        QCOMPARE(list.counterLabel()->text(), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 4"));
        // A single Select All emits exactly one count change, not one per row.
        QCOMPARE(spy.count(), 1);

        // A tick taken off by hand goes through the model as the view's check box does it.
        list.model()->setData(list.model()->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(list.counterLabel()->text(), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 3"));
        QCOMPARE(list.checkedKeys(), QStringList({"A", "B", "D"}));

        QTest::mouseClick(list.unselectAllButton(), Qt::LeftButton);
        QCOMPARE(list.checkedCount(), 0);
        QVERIFY(list.checkedKeys().isEmpty());
        QCOMPARE(list.counterLabel()->text(), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 0"));
        // The last emission carries the new count as its first argument.
        QCOMPARE(spy.last().first().toInt(), 0);
    }

    // A long paged list gives its view a part of its rows at a time, the next part when the view
    // is scrolled to the end; every row counts, ticks and is found from the start.
    void aLongPagedListReachesItsViewInParts()
    {
        // n = 2 * part + 5 needs three parts to show fully: part rows, another part rows, then the
        // last 5.
        constexpr int part = PagedCheckListModel::kShownRows;
        const int n = 2 * part + 5;
        CheckBoxList list;
        auto* model = new PagedCheckListModel(&list);
        model->setColumns({QStringLiteral("Nama")});
        list.setModel(model);
        // After this source is set, all n rows count as ticked, while the model hands the view
        // only its first part.
        model->setSource(std::make_unique<CountedRows>(n), true);
        QCOMPARE(model->rowCount(), part);
        QCOMPARE(list.rowCount(), n);
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QCOMPARE(list.checkedCount(), n);
        // Unticks the last row even though the view has not fetched it yet. The checks below show
        // that the count, the keys and the lookups by key already see it.
        model->setChecked(n - 1, false);
        QCOMPARE(list.checkedCount(), n - 1);
        QCOMPARE(list.checkedKeys().size(), n - 1);
        QCOMPARE(list.checkedKeys().constLast(), QStringLiteral("K%1").arg(n - 2));
        QCOMPARE(list.rowOfKey(QStringLiteral("K%1").arg(n - 1)), n - 1);
        QCOMPARE(list.cellText(n - 1, 0), QStringLiteral("c%1").arg(n - 1));

        QVERIFY(model->rowCount() < n);
        // Each scroll to the end fetches one more part. Two fetches complete the list, and three
        // tries leave one to spare.
        for (int scrolls = 0; scrolls < 3 && model->rowCount() < n; ++scrolls) {
            list.view()->verticalScrollBar()->setValue(list.view()->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(model->rowCount(), n);
        QVERIFY(!model->canFetchMore({}));
        // The untick made before the row was fetched is still there once the row reaches the view.
        QCOMPARE(model->data(model->index(n - 1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model->data(model->index(n - 2, 0)).toString(), QStringLiteral("c%1").arg(n - 2));
    }

    // A list that only shows its rows: nothing can be ticked, however it is asked, and it still sorts.
    void listWithoutTicks()
    {
        CheckBoxList list;
        fill(list);
        // Ticks made before setCheckable(false) do not survive it, so the count drops to 0 and
        // Select All and the counter are hidden.
        list.selectAll();
        list.setCheckable(false);
        QCOMPARE(list.checkedCount(), 0);
        QVERIFY(list.selectAllButton()->isHidden() && list.counterLabel()->isHidden());
        // Rows passed in already ticked, by setRows or by addRow, still come in unticked. Select
        // All and setChecked change nothing either.
        list.setRows({{QStringLiteral("E"), {QStringLiteral("x"), QString(), QStringLiteral("1")}, true}});
        list.addRow(QStringLiteral("F"), {QStringLiteral("y"), QString(), QStringLiteral("2")}, true);
        list.selectAll();
        list.setChecked(0, true);
        QVERIFY(!list.model()->setData(list.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(list.checkedCount(), 0);
        // Giving no check-state data and no user-checkable flag means the view draws no tick box
        // at all.
        QVERIFY(!list.model()->data(list.model()->index(0, 0), Qt::CheckStateRole).isValid());
        QVERIFY(!(list.model()->flags(list.model()->index(0, 0)) & Qt::ItemIsUserCheckable));
        // Two sorts by total give descending order, so F (2) comes before E (1).
        list.sortByColumn(2);
        list.sortByColumn(2);
        QCOMPARE(keysInOrder(list), QStringList({"F", "E"}));
    }

    // Fitted columns never run past the list while their headings fit: the widest give way first.
    void fittedColumnsStayInSight()
    {
        CheckBoxList list;
        fill(list);
        // A 300-character name makes column 0 far wider than a 400-pixel view.
        list.addRow(QStringLiteral("L"),
                    {QString(300, QLatin1Char('W')), QStringLiteral("01-01-2024"), QStringLiteral("1")});
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.fitColumns();
        QHeaderView* header = list.view()->header();
        const auto end = [header] { return header->sectionViewportPosition(2) + header->sectionSize(2); };
        // The right edge of the last column must stay inside the viewport after fitting.
        QVERIFY2(end() <= list.view()->viewport()->width(), qPrintable(QString::number(end())));
        const int dateWidth = header->sectionSize(1);
        // Only the long name column gives way: after shrinking it is still wider than the date
        // column.
        QVERIFY(header->sectionSize(0) > dateWidth);
        // Wider: the long column gets the room back.
        const int narrow = header->sectionSize(0);
        list.resize(900, 200);
        // QTRY waits because the resize reaches the columns through events. The date column keeps
        // its width, so only the long column takes back the extra room.
        QTRY_VERIFY(header->sectionSize(0) > narrow);
        QCOMPARE(header->sectionSize(1), dateWidth);
        QVERIFY(end() <= list.view()->viewport()->width());
    }

    // A long number stays whole while the names can make room for it; when they cannot, every
    // column gives way and all stay in sight.
    void namesGiveWayBeforeNumbers()
    {
        CheckBoxList list;
        list.setColumns({QStringLiteral("Nama"), QStringLiteral("Nomor"), QStringLiteral("Keterangan")});
        list.addRow(QStringLiteral("A"),
                    {QString(60, QLatin1Char('W')), QString(26, QLatin1Char('9')), QString(40, QLatin1Char('M'))});
        // Columns 0 and 2 may shrink, while the number column 1 is kept whole for as long as
        // possible.
        list.setColumnsGivingWay({0, 2});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QHeaderView* header = list.view()->header();
        // The width the view wants in order to show the 26-digit number in full.
        const int number = list.view()->sizeHintForIndex(list.model()->index(0, 1)).width();
        const auto end = [header] { return header->sectionViewportPosition(2) + header->sectionSize(2); };
        // At 500 pixels the names shrink enough that the number stays whole. At 300 pixels they
        // cannot, so the number column narrows too, and all columns still end inside the view.
        for (const int width : {500, 300}) {
            list.resize(width, 200);
            list.fitColumns();
            QTRY_VERIFY2(end() <= list.view()->viewport()->width(), qPrintable(QString::number(width)));
            if (width == 500)
                QVERIFY2(header->sectionSize(1) >= number, qPrintable(QString::number(header->sectionSize(1))));
            else
                QVERIFY(header->sectionSize(1) < number);
        }
    }

    // Worked through fill's rows: names ignoring case are "cv beta", "pt alfa", "pt gamma", "ud
    // delta", giving A B D C. Totals 25, 900, 1.500, 10.000 give D A B C. Dates give empty D, then
    // B in 2023, then A and C in 2024.
    void headingClicks_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("indicatorColumn");
        QTest::addColumn<int>("indicatorOrder");
        QTest::newRow("text ascending, case ignored")
            << QList<int>{0} << QStringList{"A", "B", "D", "C"} << 0 << int(Qt::AscendingOrder);
        QTest::newRow("second click descending")
            << QList<int>{0, 0} << QStringList{"C", "D", "B", "A"} << 0 << int(Qt::DescendingOrder);
        QTest::newRow("third click ascending again")
            << QList<int>{0, 0, 0} << QStringList{"A", "B", "D", "C"} << 0 << int(Qt::AscendingOrder);
        QTest::newRow("other column after descending starts ascending")
            << QList<int>{0, 0, 2} << QStringList{"D", "A", "B", "C"} << 2 << int(Qt::AscendingOrder);
        QTest::newRow("numbers by value, not text")
            << QList<int>{2, 2} << QStringList{"C", "B", "A", "D"} << 2 << int(Qt::DescendingOrder);
        QTest::newRow("dates day first, empty first")
            << QList<int>{1} << QStringList{"D", "B", "A", "C"} << 1 << int(Qt::AscendingOrder);
    }

    void headingClicks()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, order);
        QFETCH(int, indicatorColumn);
        QFETCH(int, indicatorOrder);
        CheckBoxList list;
        fill(list);
        list.resize(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Before any click, the header shows no sort indicator.
        QCOMPARE(list.view()->header()->sortIndicatorSection(), -1);

        for (int column : clicks)
            clickHeading(list, column);
        QCOMPARE(keysInOrder(list), order);
        QCOMPARE(list.view()->header()->sortIndicatorSection(), indicatorColumn);
        QCOMPARE(int(list.view()->header()->sortIndicatorOrder()), indicatorOrder);
    }

    void spaceTicksTheRowWhicheverCellTheCursorIsOn_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("tick box cell") << 0;
        QTest::newRow("date cell, after a click there") << 1;
        QTest::newRow("last cell") << 2;
    }

    void spaceTicksTheRowWhicheverCellTheCursorIsOn()
    {
        QFETCH(int, column);
        CheckBoxList list;
        fill(list);
        list.resize(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTreeView* view = list.view();
        // Puts the cursor on row 1 by clicking its cell in the given column. The tick box cell is
        // included, so the click there may itself change the tick, which is why the count is taken
        // after it.
        const QRect cell = view->visualRect(list.model()->index(1, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(list.currentRow(), 1);
        const int ticked = list.checkedCount();

        // Space ticks row 1 whatever column the cursor is in. Down and Space then tick row 2, and
        // a second Space unticks it, for a net gain of one tick.
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(list.isChecked(1));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(list.isChecked(2));
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(!list.isChecked(2));
        QCOMPARE(list.checkedCount(), ticked + 1);
    }

    void checkedKeysFollowDisplayOrder()
    {
        CheckBoxList list;
        fill(list);
        list.setChecked(list.rowOfKey(QStringLiteral("A")), true);
        list.setChecked(list.rowOfKey(QStringLiteral("C")), true);
        list.setChecked(list.rowOfKey(QStringLiteral("D")), true);
        list.sortByColumn(2); // by total: D 25, A 900, B 1.500, C 10.000
        // Checked keys come out in display order, and reversed after the second sort makes the
        // order descending.
        QCOMPARE(list.checkedKeys(), QStringList({"D", "A", "C"}));
        list.sortByColumn(2);
        QCOMPARE(list.checkedKeys(), QStringList({"C", "A", "D"}));
    }

    void rowsAreFoundByKeyAfterSorting()
    {
        CheckBoxList list;
        fill(list);
        // The cursor is placed on B; then two date sorts give descending dates, C, A, B, D, which
        // puts A at row 1.
        list.view()->setCurrentIndex(list.model()->index(list.rowOfKey(QStringLiteral("B")), 0));
        list.sortByColumn(1);
        list.sortByColumn(1);
        // The cursor stays on its slip, and a result written by key lands on that slip's row.
        QCOMPARE(list.currentKey(), QStringLiteral("B"));
        const int row = list.rowOfKey(QStringLiteral("A"));
        QCOMPARE(row, 1);
        // Writes by the current display row, so the text lands on A's row as found by key.
        list.setCellText(row, 0, QStringLiteral("Berhasil"));
        QCOMPARE(list.cellText(1, 0), QStringLiteral("Berhasil"));
        // A key not in the list gives -1.
        QCOMPARE(list.rowOfKey(QStringLiteral("X")), -1);
    }

    void sortedListStaysSortedWhenRowsArrive()
    {
        CheckBoxList list;
        fill(list);
        // Two sorts leave the list descending by total.
        list.sortByColumn(2);
        list.sortByColumn(2);
        // A refresh brings rows in the database's order; the list keeps showing its own.
        list.setRows({{QStringLiteral("E"), {QStringLiteral("x"), QString(), QStringLiteral("5")}},
                      {QStringLiteral("F"), {QStringLiteral("y"), QString(), QStringLiteral("50")}}});
        // F (50) before E (5): the new rows take the existing descending sort.
        QCOMPARE(keysInOrder(list), QStringList({"F", "E"}));
        // G (7) lands at display row 1, between 50 and 5. It is passed in ticked, so the count
        // becomes 1.
        QCOMPARE(list.addRow(QStringLiteral("G"), {QStringLiteral("z"), QString(), QStringLiteral("7")}, true), 1);
        QCOMPARE(keysInOrder(list), QStringList({"F", "G", "E"}));
        QCOMPARE(list.checkedCount(), 1);
        QCOMPARE(list.view()->header()->sortIndicatorSection(), 2);

        // New columns are a new list: no sort, no heading icon.
        fill(list);
        // fill sets the columns again, which resets the sort column to -1 and clears the header's
        // indicator. Rows then show in load order.
        QCOMPARE(list.model()->sortColumn(), -1);
        QCOMPARE(list.view()->header()->sortIndicatorSection(), -1);
        QCOMPARE(keysInOrder(list), QStringList({"A", "B", "C", "D"}));
    }

    void hundredThousandRows()
    {
        const int n = 100000;
        QList<CheckBoxListModel::Row> rows;
        rows.reserve(n);
        for (int i = 0; i < n; ++i) {
            // 7919 shares no factor with 100000 (it is odd and not a multiple of 5), so v takes
            // each value 0..n-1 exactly once.
            const int v = (i * 7919) % n; // a shuffled order
            // Keys are CAR followed by v padded with zeros to six digits, so every key is
            // different.
            rows.append({QStringLiteral("CAR%1").arg(v, 6, 10, QLatin1Char('0')),
                         {QStringLiteral("PT IMPORTIR %1").arg(v),
                          QDate(2020, 1, 1).addDays(v % 2000).toString(QStringLiteral("dd-MM-yyyy")),
                          QString::number(v * 1000)}});
        }

        CheckBoxList list;
        list.setColumns({QStringLiteral("Nama"), QStringLiteral("Tgl SSPCP"), QStringLiteral("Total")});
        list.setColumnKind(1, Kind::Date);
        list.setColumnKind(2, Kind::Number);
        list.resize(800, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QElapsedTimer timer;
        timer.start();
        list.setRows(std::move(rows));
        list.selectAll();
        // Processes pending events so the timing includes the view's work after the load, not just
        // the model's.
        QCoreApplication::processEvents();
        const qint64 loadMs = timer.restart();
        list.sortByColumn(2);
        list.sortByColumn(2);
        QCoreApplication::processEvents();
        const qint64 sortMs = timer.restart();
        list.sortByColumn(0);
        QCoreApplication::processEvents();
        const qint64 textSortMs = timer.restart();
        const QStringList keys = list.checkedKeys();
        const qint64 keysMs = timer.elapsed();
        qDebug() << "100000 rows: load + select all" << loadMs << "ms, number sort" << sortMs << "ms, text sort"
                 << textSortMs << "ms, checked keys" << keysMs << "ms";

        QCOMPARE(keys.size(), n);
        // With no prefix set, the counter shows only the number.
        QCOMPARE(list.counterLabel()->text(), QString::number(n));
        // Each timed step must finish within 2000 ms. The times are also printed above for
        // inspection.
        QVERIFY2(loadMs < 2000, "loading 100000 rows is too slow");
        QVERIFY2(sortMs < 2000, "sorting 100000 rows by number is too slow");
        QVERIFY2(textSortMs < 2000, "sorting 100000 rows by text is too slow");
    }
};

QTEST_MAIN(TestCheckBoxList)
#include "tst_checkboxlist.moc"
