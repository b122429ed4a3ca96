// The EDIFACT window, the single build/cancel and the main window's way to them, against the real
// stand-in translator.
#include "../edifact/EdifactFixture.h"
#include "app/GuiPrompter.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "comm/SlipRoad.h"
#include "core/PagedCheckListModel.h"
#include "core/SlipStatus.h"
#include "db/Transaction.h"
#include "edifact/EdifactBatch.h"
#include "edifact/EdifactSingle.h"
#include "edifact/PagedSlipList.h"
#include "edifact/ui/EdifactWindow.h"
#include "login/PasswordHash.h"
#include "support/KeyboardClerk.h"
#include "widgets/CheckBoxList.h"
#include "widgets/ProgressWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
using Answer = Prompter::Answer;

// Looks up a QLabel child by its object name. When no label has that name, it returns the text
// "<no NAME>" instead of crashing, so a failed QCOMPARE shows which label was missing.
QString labelText(QWidget* w, const char* name)
{
    auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Returns null when no push button has that object name. Callers click or dereference the result
// directly, so every name they pass must exist in the window.
QPushButton* buttonOf(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// A READY slip received on `day` of March 2026 at the registered office, or at `office`.
QString readySlip(TestSession& t, int day, const QString& office = QStringLiteral("040300"))
{
    // Pads the day to two digits, so day 3 becomes TAN_RB "2026-03-03" and NTB "NTB3". The
    // returned key is what the tests later compare with checkedKeys and pass to slipValue.
    return t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("KOD_KPBC"), office},
                      {QStringLiteral("NTB"), QStringLiteral("NTB%1").arg(day)}});
}
} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name, which reads them back with QFETCH.
class TestEdifactWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every login rehashes the typed test password; the program's own cost is tested with the hash.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // Five READY slips are listed. The EDIT slip and the slip with an unknown payment code are
    // left out, so the list shows 5 of the 7 slips added.
    void openingTicksEveryReadyRowAndCountsThem()
    {
        // Each test checks its session before use, so a failed setup stops that test at once.
        TestSession t;
        QVERIFY(t.ok());
        // Days 1 to 5 give receipts on 1 to 5 March, entered oldest first.
        for (int day = 1; day <= 5; ++day)
            readySlip(t, day);
        // A slip whose status is EDIT does not belong in the READY list.
        t.addSlip({{QStringLiteral("TRA"), QStringLiteral("EDIT")}});
        // A payment code without its row in kode_pembayaran is not listed.
        t.addSlip({{QStringLiteral("KOD_P"), 999}});

        EdifactWindow w(t.session());
        CheckBoxList* list = w.buildList();
        QCOMPARE(list->rowCount(), 5);
        QCOMPARE(list->checkedCount(), 5);
        QCOMPARE(labelText(&w, "Label2"), QStringLiteral("SSPCP yang berstatus READY : 5"));
        QCOMPARE(labelText(&w, "Label5"), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 5"));
        // Newest receipt first.
        QCOMPARE(list->cellText(0, EdifactBatch::SlipDate), QStringLiteral("05/03/2026"));
        // Row 4 is the last of the five and holds the oldest receipt, so the list is sorted newest
        // first rather than in entry order.
        QCOMPARE(list->cellText(4, EdifactBatch::SlipDate), QStringLiteral("01/03/2026"));

        // Unticking rows 1 and 3 leaves 5 - 2 = 3 ticked, and Label5 follows each single tick
        // change at once.
        list->setChecked(1, false);
        list->setChecked(3, false);
        QCOMPARE(labelText(&w, "Label5"), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 3"));
        // Command2 unticks every row and Command1 ticks every row again; Label5 moves from 0 back
        // to 5.
        QTest::mouseClick(buttonOf(&w, "Command2"), Qt::LeftButton);
        QCOMPARE(labelText(&w, "Label5"), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 0"));
        QTest::mouseClick(buttonOf(&w, "Command1"), Qt::LeftButton);
        QCOMPARE(labelText(&w, "Label5"), QStringLiteral("Jumlah SSPCP yang akan Dibentuk : 5"));
    }

    // With no slips at all, both tabs show a count of 0 and every command that acts on rows stays
    // disabled.
    void emptyListsLeaveTheCommandsOff()
    {
        TestSession t;
        QVERIFY(t.ok());
        EdifactWindow w(t.session());
        QCOMPARE(labelText(&w, "Label2"), QStringLiteral("SSPCP yang berstatus READY : 0"));
        for (const char* name : {"Command1", "Command2", "cmdEdifact"})
            QVERIFY2(!buttonOf(&w, name)->isEnabled(), name);
        // Tab index 1 holds the QUEUED list, and its label and buttons are checked after switching
        // to it.
        w.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QCOMPARE(labelText(&w, "Label3"), QStringLiteral("Jumlah SSPCP yang Queued : 0"));
        for (const char* name : {"Command9", "Command8", "Command6"})
            QVERIFY2(!buttonOf(&w, name)->isEnabled(), name);
        // Command5 stays the default button even when the others are off; another test shows that
        // clicking it closes the window.
        QVERIFY(buttonOf(&w, "Command5")->isDefault());
    }

    // For KOD_P 1, the application number joins KOD_IM, REG_IM, TAN_AP and NOM_AP: "040300" +
    // "000123" + "20260210" + "000456" gives "04030000012320260210000456". TAN_AP "20260210" is
    // shown as "10/02/2026".
    void listCells_data()
    {
        QTest::addColumn<QVariantMap>("slip");
        QTest::addColumn<QString>("applicationDate");
        QTest::addColumn<QString>("applicationNumber");
        const QVariantMap common{{QStringLiteral("KOD_IM"), QStringLiteral("040300")},
                                 {QStringLiteral("REG_IM"), QStringLiteral("000123")},
                                 {QStringLiteral("T_SPKBM"), QStringLiteral("2026-02-14")},
                                 {QStringLiteral("N_SPKBM"), QStringLiteral("SPTNP-77")}};
        QVariantMap pib = common;
        pib.insert({{QStringLiteral("KOD_P"), 1},
                    {QStringLiteral("TAN_AP"), QStringLiteral("20260210")},
                    {QStringLiteral("NOM_AP"), QStringLiteral("000456")}});
        QTest::newRow("application") << pib << QStringLiteral("10/02/2026")
                                     << QStringLiteral("04030000012320260210000456");
        // Without NOM_AP the date still shows, but the joined number is left empty rather than
        // built from a gap.
        QVariantMap noNumber = pib;
        noNumber.insert(QStringLiteral("NOM_AP"), QVariant());
        QTest::newRow("application without number") << noNumber << QStringLiteral("10/02/2026") << QString();
        // Without TAN_AP both cells are empty, because the date is also part of the number.
        QVariantMap noDate = pib;
        noDate.insert(QStringLiteral("TAN_AP"), QVariant());
        QTest::newRow("application without date") << noDate << QString() << QString();
        // Code 6 takes its date from T_SPKBM ("2026-02-14" shown as "14/02/2026") and its number
        // from N_SPKBM unchanged.
        QVariantMap document = common;
        document.insert(QStringLiteral("KOD_P"), 6);
        QTest::newRow("document-number code") << document << QStringLiteral("14/02/2026") << QStringLiteral("SPTNP-77");
    }

    void listCells()
    {
        QFETCH(QVariantMap, slip);
        QFETCH(QString, applicationDate);
        QFETCH(QString, applicationNumber);
        TestSession t;
        QVERIFY(t.ok());
        // These fields are common to every row: the slip is QUEUED so that a Queued filter lists
        // it, and TOT 1500000 checks the thousands separators.
        slip.insert({{QStringLiteral("TRA"), QStringLiteral("QUEUED")},
                     {QStringLiteral("REF_BANK"), QStringLiteral("000777")},
                     {QStringLiteral("JEN_RES"), QStringLiteral("100")},
                     {QStringLiteral("TOT"), 1500000}});
        QVERIFY(!t.addSlip(slip).isEmpty());
        // The second filter field is false, so only the listed statuses are shown. The same field
        // is named allBut in the later tests.
        PagedSlipList list(t.db(), {{SlipStatus::Queued}, false, {}});
        // load must succeed before count or fetch give anything.
        QVERIFY(list.load());
        QCOMPARE(list.count(), 1);
        // Only one slip exists, so rows.first() is that slip and its cells are indexed by the
        // EdifactBatch column numbers.
        const QList<PagedSlipList::Row> rows = list.fetch(0, 1);
        const QStringList& c = rows.first().cells;
        QCOMPARE(c.value(EdifactBatch::ApplicationDate), applicationDate);
        QCOMPARE(c.value(EdifactBatch::ApplicationNumber), applicationNumber);
        QCOMPARE(c.value(EdifactBatch::SlipNumber), QStringLiteral("0080101000777"));
        QCOMPARE(c.value(EdifactBatch::Series), QString());
        QCOMPARE(c.value(EdifactBatch::Status), QStringLiteral("QUEUED"));
        QCOMPARE(c.value(EdifactBatch::Response), QStringLiteral("Penerimaan"));
        // The total is grouped in threes with dots: 1500000 becomes "1.500.000".
        QCOMPARE(c.value(EdifactBatch::Total), QStringLiteral("1.500.000"));
    }

    // Longer than the chunks the ids are read in: days entered out of order, slips without a
    // receipt date, slips of other statuses and of an unknown payment code in between.
    void longListsReadOnInOrder_data()
    {
        // When allBut is true, the filter lists every status except those in the list instead of
        // only those.
        QTest::addColumn<QList<SlipStatus>>("statuses");
        QTest::addColumn<bool>("allBut");
        QTest::newRow("one status") << QList<SlipStatus>{SlipStatus::Ready} << false;
        QTest::newRow("all but some") << QList<SlipStatus>{SlipStatus::Edit, SlipStatus::Ready, SlipStatus::Queued}
                                      << true;
    }

    void longListsReadOnInOrder()
    {
        QFETCH(QList<SlipStatus>, statuses);
        QFETCH(bool, allBut);
        TestSession t;
        QVERIFY(t.ok());
        struct Slip
        {
            QString day; // empty: no receipt date
            qint64 rowid;
            QString car;
        };
        QList<Slip> listed;
        qint64 unlisted = 0;
        // The status cycles with i % 5, so i % 5 of 0 or 1 gives READY: 640 of the 1600 slips.
        const char* const status[] = {"READY", "READY", "COMPLETED", "REJECT", "EDIT"};
        {
            Transaction tx(t.db());
            // All 1600 inserts run inside one transaction and are committed together.
            for (int i = 0; i < 1600; ++i) {
                const QString tra = QString::fromLatin1(status[i % 5]);
                // When i % 251 == 10, the slip has no receipt date: i = 10, 261, 512, 763, 1014,
                // 1265 and 1516. Other slips get 1 January plus i*7 % 40 days, so days repeat out
                // of entry order. For example, i = 6 gives 3 January and i = 7 gives 10 January.
                const QString day =
                    i % 251 == 10 ? QString() : QDate(2026, 1, 1).addDays(i * 7 % 40).toString(Qt::ISODate);
                // When i % 97 == 5, the payment code is 999, which has no row in its table, so the
                // slip is never listed. This happens for i = 5, 102, 199 and so on.
                const bool known = i % 97 != 5;
                const QString car = t.addSlip({{QStringLiteral("TRA"), tra},
                                               {QStringLiteral("TAN_RB"), day.isEmpty() ? QVariant() : QVariant(day)},
                                               {QStringLiteral("KOD_P"), known ? 1 : 999}});
                // contains XOR allBut decides membership. For {Ready} with false, only READY is
                // listed. For {Edit, Ready, Queued} with true, only COMPLETED and REJECT are
                // listed.
                const bool inList = statuses.contains(*SlipStatuses::fromText(tra)) != allBut;
                // The rowid of the slip just inserted is read back as the table's largest rowid.
                const qint64 rowid = t.db().scalar(QStringLiteral("SELECT max(rowid) FROM SSPCP")).toLongLong();
                // unlisted ends up holding the rowid of the last slip not in the list, which later
                // must not be found.
                if (known && inList)
                    listed.append({day, rowid, car});
                else
                    unlisted = rowid;
            }
            QVERIFY(tx.commit());
        }
        // Newest day first, the latest entered first within a day, undated last.
        std::sort(listed.begin(), listed.end(), [](const Slip& a, const Slip& b) {
            if (a.day.isEmpty() != b.day.isEmpty())
                return b.day.isEmpty();
            return a.day != b.day ? a.day > b.day : a.rowid > b.rowid;
        });
        // Each case lists about 2/5 of 1600 slips, less those with the unknown code, so the list
        // stays well above 600 rows.
        QVERIFY(listed.size() > 600);
        // Each call gives a model its own newly loaded source with the same filter. Ownership of
        // the source moves into the model.
        const auto modelOf = [&](PagedCheckListModel& model) {
            auto source = std::make_unique<PagedSlipList>(t.db(), SlipListing::Filter{statuses, allBut, {}});
            QVERIFY(source->load());
            model.setColumns(SlipListing::columns());
            model.setSource(std::move(source), true);
        };

        PagedCheckListModel model;
        modelOf(model);
        // rowCount must cover every listed slip, so the model reads on past the first chunk of
        // ids.
        QCOMPARE(model.rowCount(), listed.size());
        QStringList cars;
        for (int r = 0; r < model.rowCount(); ++r) {
            QCOMPARE(model.id(r), listed.at(r).rowid);
            QCOMPARE(model.key(r), listed.at(r).car);
            cars << listed.at(r).car;
        }
        const int last = model.rowCount() - 1;
        // The last row is an undated slip, so its date cell is empty. Both cases have one: i = 10
        // is READY, and i = 512 is COMPLETED.
        QCOMPARE(model.cellText(last, SlipListing::SlipDate), QString());
        // Asking for a row one past the end gives id 0.
        QCOMPARE(model.id(last + 1), 0);

        // Every row starts ticked, so after unticking row 550, checkedKeys must be all the other
        // keys in list order.
        model.setChecked(550, false);
        cars.removeAt(550);
        QCOMPARE(model.checkedCount(), cars.size());
        QCOMPARE(model.checkedKeys(), cars);

        // Found far down a list just loaded, by key and by id; not found when not listed.
        PagedCheckListModel fresh;
        // Each lookup uses a separate, newly built model, so no earlier reading has already
        // brought in the rows being searched for.
        modelOf(fresh);
        QCOMPARE(fresh.rowOfKey(listed.at(520).car), 520);
        PagedCheckListModel again;
        modelOf(again);
        QCOMPARE(again.rowOfId(listed.at(last).rowid), last);
        QCOMPARE(again.rowOfId(unlisted), -1);
    }

    // Every heading of a list longer than a chunk, both ways, ordered by the database: the cells
    // come in the order the column's kind sorts them (empty ones first ascending, last
    // descending), every slip once, the ticks kept by slip; a slip far down a sorted list is found.
    void everyHeadingSortsInTheDatabase()
    {
        TestSession t;
        QVERIFY(t.ok());
        // With Edit and allBut true, every slip except EDIT is listed. No slip here is EDIT, so
        // all 1100 are listed.
        const QList<SlipStatus> statuses{SlipStatus::Edit};
        const char* const status[] = {"READY", "QUEUED", "COMPLETED", "REJECT"};
        // Case variants, a null and an empty name test case-insensitive text order and the
        // placement of empty cells.
        const char* const payer[] = {"pt alam", "PT Bumi", "CV cahaya", "PT ALAM", nullptr, ""};
        const char* const response[] = {"100", "200", nullptr};
        const int codes[] = {1, 2, 7, 10}; // 7 and 10 show their basis document's date and number
        // 1100 slips are more than one chunk, so sorting cannot rely on rows already read.
        const int slips = 1100;
        {
            Transaction tx(t.db());
            for (int i = 0; i < slips; ++i) {
                // Receipt days are 1 January plus i*7 % 41 days, a spread that keeps them out of
                // entry order.
                const QDate day = QDate(2026, 1, 1).addDays(i * 7 % 41);
                QVariantMap slip{
                    {QStringLiteral("TRA"), QString::fromLatin1(status[i % 4])},
                    {QStringLiteral("TAN_RB"), i % 53 == 3 ? QVariant() : QVariant(day.toString(Qt::ISODate))},
                    {QStringLiteral("KOD_P"), codes[i % 4]},
                    {QStringLiteral("TAN_AP"),
                     i % 9 == 1 ? QVariant() : QVariant(day.addDays(-i % 5).toString(u"yyyyMMdd"))},
                    {QStringLiteral("NOM_AP"), QString::number(900 - i % 300)},
                    {QStringLiteral("T_SPKBM"), day.addDays(i % 3).toString(Qt::ISODate)},
                    {QStringLiteral("N_SPKBM"), QStringLiteral("%1").arg(i * 31 % 500, 6, 10, QLatin1Char('0'))},
                    {QStringLiteral("NAM_IM"), payer[i % 6] ? QVariant(QString::fromLatin1(payer[i % 6])) : QVariant()},
                    {QStringLiteral("JEN_RES"),
                     response[i % 3] ? QVariant(QString::fromLatin1(response[i % 3])) : QVariant()},
                    {QStringLiteral("TOT"), i % 17 == 0 ? QVariant() : QVariant(double(i * 7919 % 100000) * 1000)}};
                t.addSlip(slip);
            }
            QVERIFY(tx.commit());
        }
        auto source = std::make_unique<PagedSlipList>(t.db(), SlipListing::Filter{statuses, true, {}});
        QVERIFY(source->load());
        PagedCheckListModel model;
        model.setColumns(SlipListing::columns());
        // Column kinds are set before the source, so each column's sort knows how to order its
        // cells.
        const QList<CellOrder::Kind> kinds = SlipListing::columnKinds();
        for (int c = 0; c < kinds.size(); ++c)
            model.setColumnKind(c, kinds.at(c));
        model.setSource(std::move(source), true);
        QCOMPARE(model.listedRows(), slips);
        // The id is kept because sorting moves row 700; the untick is then checked by slip
        // wherever it lands.
        const qint64 unticked = model.id(700);
        model.setChecked(700, false);

        // Columns 0 to Total inclusive are each sorted twice.
        for (int c = 0; c <= SlipListing::Total; ++c) {
            for (const bool ascending : {true, false}) {
                // The first call on a column sorts ascending and the second turns it to
                // descending, as sortOrder confirms.
                model.sortByColumn(c);
                QCOMPARE(model.sortOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
                QSet<qint64> seen;
                QString previous;
                for (int r = 0; r < model.listedRows(); ++r) {
                    const QString cell = model.cellText(r, c);
                    if (r > 0) {
                        // Texts equal but for case keep the order of entry.
                        const auto less = [&](const QString& a, const QString& b) {
                            // Text columns compare without case, so "pt alam" and "PT ALAM" count
                            // as equal and may appear in either order. Other kinds use
                            // CellOrder::less.
                            return kinds.at(c) == CellOrder::Kind::Text ? a.compare(b, Qt::CaseInsensitive) < 0
                                                                        : CellOrder::less(a, b, kinds.at(c));
                        };
                        const bool outOfOrder = ascending ? less(cell, previous) : less(previous, cell);
                        QVERIFY2(
                            !outOfOrder,
                            qPrintable(
                                QStringLiteral("column %1 row %2: '%3' after '%4'").arg(c).arg(r).arg(cell, previous)));
                    }
                    previous = cell;
                    seen.insert(model.id(r));
                }
                // An id of 0 is not a slip, so it is dropped before counting.
                seen.remove(0);
                // The set size equals the row count of 1100, so no slip appears twice and none is
                // lost.
                QCOMPARE(seen.size(), slips);
                // Sorting must not move the ticks: exactly one slip, the one unticked earlier,
                // stays unticked.
                QCOMPARE(model.checkedCount(), slips - 1);
                QVERIFY(!model.isChecked(model.rowOfId(unticked)));
            }
        }
        // A fresh list sorted the same way finds its last slip by reading on.
        const int last = model.listedRows() - 1;
        // After the loop, the model is sorted descending by Total, so this is the last slip in
        // that order.
        const qint64 lastId = model.id(last);
        auto again = std::make_unique<PagedSlipList>(t.db(), SlipListing::Filter{statuses, true, {}});
        QVERIFY(again->load());
        // Sorting the new source ascending and then descending matches the model's final state.
        QVERIFY(again->sortBy(SlipListing::Total, true));
        QVERIFY(again->sortBy(SlipListing::Total, false));
        // Nothing has been read yet, so rowOfRead finds nothing, while rowOf reads on until it
        // reaches the slip.
        QCOMPARE(again->rowOfRead(lastId), -1);
        QCOMPARE(again->rowOf(lastId), last);
    }

    // Three ticked rows, the middle one refused by the translator (its office's EDI number is
    // blank, which only the translator notices).
    void buildingMarksEachRowWithItsOwnResult()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Office 050100 is registered, but its NOM_KPBC holds only spaces.
        t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) values (?, ?, ?, ?)"),
                    {QStringLiteral("050100"), QStringLiteral("BELAWAN"), QStringLiteral("  "),
                     QStringLiteral("KPPBC BELAWAN")});
        // Receipt days 3, 2 and 1 put the slips in the list in the order first, failing, third.
        const QString first = readySlip(t, 3);
        const QString failing = readySlip(t, 2, QStringLiteral("050100"));
        const QString third = readySlip(t, 1);

        EdifactWindow w(t.session());
        CheckBoxList* list = w.buildList();
        QCOMPARE(list->checkedKeys(), (QStringList{first, failing, third}));
        // The queued Yes answers the single confirmation question that the build asks before it
        // starts.
        t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(&w, "cmdEdifact"), Qt::LeftButton);

        // Only the confirmation is shown as a message. Per-slip results go to the result column,
        // not to message boxes.
        QCOMPARE(t.prompter().messages().size(), 1);
        QCOMPARE(t.prompter().last().text, QStringLiteral("Bentuk EDIFACT data terpilih ?"));
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka"));
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Information);
        const int hasil = EdifactWindow::resultColumn();
        QCOMPARE(list->model()->headerData(hasil, Qt::Horizontal).toString(), QStringLiteral("Hasil"));
        QCOMPARE(list->cellText(0, hasil), QStringLiteral("Berhasil"));
        QVERIFY2(list->cellText(1, hasil).contains(QStringLiteral("Nomor EDI penerima kosong")),
                 qPrintable(list->cellText(1, hasil)));
        QCOMPARE(list->cellText(2, hasil), QStringLiteral("Berhasil"));
        // Not reloaded until asked.
        QCOMPARE(list->rowCount(), 3);

        // The two slips that were built become QUEUED. The refused one stays READY, and no SNRF is
        // written for it.
        QCOMPARE(fx.slipValue(first, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(failing, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(failing, QStringLiteral("SNRF")), QString());
        QCOMPARE(fx.slipValue(third, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        // The summary counts each row's outcome: 2 built and 1 refused.
        QCOMPARE(labelText(&w, "lblHasil"), QStringLiteral("Berhasil 2, Gagal 1"));
        // Refreshed, the slip still to build keeps the reason it was refused.
        QTest::mouseClick(buttonOf(&w, "Command3"), Qt::LeftButton);
        QCOMPARE(list->checkedKeys(), QStringList{failing});
        QVERIFY(list->cellText(0, hasil).contains(QStringLiteral("Nomor EDI penerima kosong")));
    }

    // A slip the writer stops before the translator runs stays READY and must not read "Berhasil".
    void aBuildStoppedBeforeTheTranslatorIsNoSuccess()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Office 999999 has no row in KODK, so the slip never reaches the translator.
        const QString unknownOffice = readySlip(t, 2, QStringLiteral("999999"));
        EdifactWindow w(t.session());
        t.prompter().answer(Answer::Yes);
        // buildChecked runs the same path as the button, without a click.
        w.buildChecked();
        QCOMPARE(w.buildList()->cellText(0, EdifactWindow::resultColumn()),
                 QStringLiteral("Kantor KPBC Belum Terdaftar di Pabeka"));
        QCOMPARE(fx.slipValue(unknownOffice, QStringLiteral("TRA")), QStringLiteral("READY"));
    }

    void buildStopsBeforeAnySlip_data()
    {
        // Each row empties at most one setting, unticks everything or answers No. It expects
        // exactly one message and no change to the slip.
        QTest::addColumn<QString>("missing"); // a setting emptied, or "" for none
        QTest::addColumn<bool>("untick");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("translator folder") << QStringLiteral("Direktori ENVOX") << false << int(Answer::Yes)
                                           << QStringLiteral("Direktory ENVOX tidak ada !");
        QTest::newRow("network") << QStringLiteral("Nama Network") << false << int(Answer::Yes)
                                 << QStringLiteral("Nama network tidak ada !");
        QTest::newRow("nothing ticked") << QString() << true << int(Answer::Yes)
                                        << QStringLiteral("Harap check data terlebih dahulu");
        QTest::newRow("answered No") << QString() << false << int(Answer::No)
                                     << QStringLiteral("Bentuk EDIFACT data terpilih ?");
    }

    void buildStopsBeforeAnySlip()
    {
        QFETCH(QString, missing);
        QFETCH(bool, untick);
        QFETCH(int, answer);
        QFETCH(QString, message);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = readySlip(t, 1);
        // The setting is set to an empty string rather than removed.
        if (!missing.isEmpty())
            t.setSetting(missing, QString());
        EdifactWindow w(t.session());
        // unselectAll clears every tick, so the build has nothing to act on.
        if (untick)
            w.buildList()->unselectAll();
        // The int from the data row is cast back to a Prompter answer.
        t.prompter().answer(Answer(answer));
        w.buildChecked();
        // The message list must equal exactly the one expected message, so the run stopped right
        // after it.
        QCOMPARE(t.prompter().texts(), QStringList{message});
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
        // The result cell stays empty because no slip was attempted.
        QCOMPARE(w.buildList()->cellText(0, EdifactWindow::resultColumn()), QString());
    }

    void ctrlSMovesToTheBuildButton()
    {
        TestSession t;
        QVERIFY(t.ok());
        readySlip(t, 1);
        EdifactWindow w(t.session());
        w.show();
        // Focus only moves once the window is active, so the test waits for that before typing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTreeView* view = w.buildList()->view();
        // QTRY_VERIFY keeps processing events until the list view gets focus.
        QTRY_VERIFY(view->hasFocus());
        // The key is sent to the list view, and the window must move focus to cmdEdifact in
        // response.
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(buttonOf(&w, "cmdEdifact")->hasFocus());
    }

    // Cancelled in the window: READY again, with the old message reference until the next build.
    void cancellingPutsSlipsBackToReady()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString kept = readySlip(t, 2);
        const QString cancelled = readySlip(t, 1);
        EdifactWindow w(t.session());
        t.prompter().answer(Answer::Yes);
        // Both slips are built first, so both are QUEUED with a message reference before any
        // cancel.
        w.buildChecked();
        const QString snrf = fx.slipValue(cancelled, QStringLiteral("SNRF"));
        // A build writes a 14-character SNRF, which the cancel must leave unchanged.
        QCOMPARE(snrf.size(), 14);

        w.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        CheckBoxList* list = w.cancelList();
        // Both QUEUED slips start ticked in the cancel list.
        QCOMPARE(list->checkedCount(), 2);
        QCOMPARE(labelText(&w, "Label3"), QStringLiteral("Jumlah SSPCP yang Queued : 2"));
        // A single tick leaves the label alone; the buttons set it.
        list->setChecked(list->rowOfKey(kept), false);
        QCOMPARE(labelText(&w, "Label3"), QStringLiteral("Jumlah SSPCP yang Queued : 2"));
        // Command8 unticks every row and sets Label3 to 0.
        QTest::mouseClick(buttonOf(&w, "Command8"), Qt::LeftButton);
        QCOMPARE(labelText(&w, "Label3"), QStringLiteral("Jumlah SSPCP yang Queued : 0"));
        list->setChecked(list->rowOfKey(cancelled), true);

        // The message log is cleared so that the empty check below covers only the cancel.
        t.prompter().clear();
        // Command6 cancels the ticked slips without asking first.
        QTest::mouseClick(buttonOf(&w, "Command6"), Qt::LeftButton);
        QVERIFY(t.prompter().messages().isEmpty());
        QCOMPARE(fx.slipValue(cancelled, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(cancelled, QStringLiteral("SNRF")), snrf);
        QCOMPARE(fx.slipValue(kept, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        // Reloaded at once.
        QCOMPARE(list->checkedKeys(), QStringList{kept});
        QCOMPARE(labelText(&w, "Label3"), QStringLiteral("Jumlah SSPCP yang Queued : 1"));

        // Refused by the translator: still queued.
        fx.put(QStringLiteral("FAIL_CANCEL"));
        w.cancelChecked();
        QCOMPARE(fx.slipValue(kept, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(list->rowCount(), 1);

        // With nothing ticked, cancelChecked only reports this as a Critical message.
        list->unselectAll();
        w.cancelChecked();
        QCOMPARE(t.prompter().last().text, QStringLiteral("Tidak Ada EDIFACT yang akan dibatalkan"));
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka 6.6"));
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Critical);
    }

    void singleBuildOrCancel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("after");
        const QString readyQ = QStringLiteral("Dokumen Bersetatus READY,Bentuk EDIFACT dokumen ini?");
        const QString queuedQ = QStringLiteral("Dokumen Bersetatus QUEUED,Batal EDIFACT dokumen ini?");
        using A = EdifactSingle::FormAction;
        // EDIT, COMPLETED and DELIVERED each produce a message naming the status, and nothing
        // changes.
        for (const char* s : {"EDIT", "COMPLETED", "DELIVERED"})
            QTest::newRow(s) << QString::fromLatin1(s) << int(Answer::Yes)
                             << QStringList{QStringLiteral("Status dokumen %1 tidak bisa dibentuk EDIFACT")
                                                .arg(QString::fromLatin1(s))}
                             << int(A::None) << QString::fromLatin1(s);
        // REJECT and ERRORS are passed over with no message and no action.
        for (const char* s : {"REJECT", "ERRORS"})
            QTest::newRow(s) << QString::fromLatin1(s) << int(Answer::Yes) << QStringList() << int(A::None)
                             << QString::fromLatin1(s);
        // READY with Yes asks, builds, reports completion and returns ShowFields; the slip becomes
        // QUEUED.
        QTest::newRow("READY, Yes") << QStringLiteral("READY") << int(Answer::Yes)
                                    << QStringList{readyQ, QStringLiteral("Pembetukan dokumen EDIFACT selesai")}
                                    << int(A::ShowFields) << QStringLiteral("QUEUED");
        QTest::newRow("READY, No") << QStringLiteral("READY") << int(Answer::No) << QStringList{readyQ} << int(A::None)
                                   << QStringLiteral("READY");
        // QUEUED with Yes asks only the cancel question, returns Reload and puts the slip back to
        // READY.
        QTest::newRow("QUEUED, Yes") << QStringLiteral("QUEUED") << int(Answer::Yes) << QStringList{queuedQ}
                                     << int(A::Reload) << QStringLiteral("READY");
        QTest::newRow("QUEUED, No") << QStringLiteral("QUEUED") << int(Answer::No) << QStringList{queuedQ}
                                    << int(A::None) << QStringLiteral("QUEUED");
    }

    void singleBuildOrCancel()
    {
        QFETCH(QString, status);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, action);
        QFETCH(QString, after);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = readySlip(t, 1);
        SlipRoad road(t.session());
        // A QUEUED slip is built through run first, so that the translator holds it and the cancel
        // can work.
        if (status == QLatin1String("QUEUED")) {
            // Really queued, so that the translator can take it back.
            t.prompter().answer(Answer::Yes);
            QCOMPARE(EdifactSingle::run(road, car), EdifactSingle::FormAction::ShowFields);
            t.prompter().clear();
        } else {
            // The other statuses are written straight into TRA, with no translator involved.
            t.db().exec(QStringLiteral("update SSPCP set TRA=? where CAR=?"), {status, car});
        }
        t.prompter().answer(Answer(answer));
        QCOMPARE(int(EdifactSingle::run(road, car)), action);
        QCOMPARE(t.prompter().texts(), messages);
        // Only the questions that start with "Dokumen" are checked for the EDIFACT title.
        if (!messages.isEmpty() && messages.first().startsWith(QLatin1String("Dokumen")))
            QCOMPARE(t.prompter().messages().first().title, QStringLiteral("EDIFACT"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), after);
    }

    // Stopped from the progress dialog after the first slip: that one is built, the rest are
    // untouched, and the window says so beside its button.
    void aRunStoppedBetweenTwoSlipsLeavesNothingHalfDone()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString first = readySlip(t, 3);
        const QString second = readySlip(t, 2);
        const QString third = readySlip(t, 1);
        EdifactWindow w(t.session());
        w.show();
        t.prompter().answer(Answer::Yes);
        // A show delay of 0 makes the progress dialog appear at once, so the poll can find it
        // while the first slip is built.
        ProgressWindow::setShowDelay(0);
        QStringList seen;
        // An interval of 0 runs the poll whenever the event loop turns during buildChecked.
        QTimer poll;
        // The dialog's "Berhenti" is pressed as soon as the first slip is built.
        connect(&poll, &QTimer::timeout, &w, [&] {
            auto* progress = w.findChild<ProgressWindow*>(QStringLiteral("progress"));
            if (!progress || !progress->isVisible())
                return;
            // The label text is recorded each time the poll finds the dialog visible.
            seen << progress->labelText();
            // Stop is clicked only once the first slip is already QUEUED, so the run halts between
            // slips.
            if (fx.slipValue(first, QStringLiteral("TRA")) == QLatin1String("QUEUED"))
                QTest::mouseClick(progress->stopButton(), Qt::LeftButton);
        });
        poll.start(0);
        w.buildChecked();
        poll.stop();

        QVERIFY2(!seen.isEmpty() && seen.first().contains(QStringLiteral("1 dari 3")), qPrintable(seen.join(u'|')));
        QCOMPARE(fx.slipValue(first, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        // The third slip was never reached: it is still READY and has no SNRF.
        QCOMPARE(fx.slipValue(third, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(third, QStringLiteral("SNRF")), QString());
        QVERIFY2(labelText(&w, "lblHasil").contains(QStringLiteral("dihentikan")),
                 qPrintable(labelText(&w, "lblHasil")));
        // The busy cursor must be restored after a stopped run too.
        QVERIFY(!QApplication::overrideCursor());
        // Q_UNUSED keeps the unused second slip from drawing a compiler warning.
        Q_UNUSED(second);
    }

    // The clerk reads the question for a while and answers it by Enter: the question stays the
    // window the keyboard is in, and the run that follows builds every ticked slip.
    void theQuestionBeforeABuildIsNeverCovered()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString first = readySlip(t, 1);
        const QString second = readySlip(t, 2);
        // A GuiPrompter shows real dialogs, unlike the test session's prompter. It gets its own
        // Session, which copies the folders and user from the test session.
        GuiPrompter prompter;
        Session session(t.db(), prompter, t.clock());
        session.dataDir = t.session().dataDir;
        session.translatorDir = t.session().translatorDir;
        session.userId = t.session().userId;
        EdifactWindow w(session);
        w.show();
        // The clerk records in covered each window that hides the question and in answered each
        // question it answers.
        KeyboardClerk clerk(4500);
        w.buildChecked();
        // Covered must be empty: no window ever appeared above the question.
        QVERIFY2(clerk.covered.isEmpty(), qPrintable(clerk.covered.join(u'|')));
        // Exactly one question was answered, and it was the build confirmation.
        QCOMPARE(clerk.answered, QStringList{QStringLiteral("Bentuk EDIFACT data terpilih ?")});
        // Both ticked slips were built after that single answer.
        QCOMPARE(labelText(&w, "lblHasil"), QStringLiteral("Berhasil 2, Gagal 0"));
        QCOMPARE(fx.slipValue(first, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(second, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // Refresh keeps the reader where they were: the same first row on screen and the same slip
    // under the cursor; and every column fits the window at its normal size.
    void refreshKeepsThePlaceAndEveryColumnFits()
    {
        TestSession t;
        QVERIFY(t.ok());
        {
            Transaction tx(t.db());
            // 400 slips with long payer names, over 60 receipt days, fill more than one screen and
            // widen the name column.
            for (int i = 1; i <= 400; ++i)
                t.addSlip(
                    {{QStringLiteral("TAN_RB"), QDate(2026, 1, 1).addDays(i % 60)},
                     {QStringLiteral("NAM_IM"), QStringLiteral("PT NAMA PEMBAYAR YANG CUKUP PANJANG %1").arg(i)}});
            QVERIFY(tx.commit());
        }
        EdifactWindow w(t.session());
        // Sizing to the minimum checks that the columns fit at the smallest size the window
        // allows.
        w.resize(w.minimumSize());
        w.show();
        QTreeView* view = w.buildList()->view();
        QTRY_VERIFY(view->isVisible());
        // A horizontal scroll maximum of 0 means every column fits without scrolling.
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(w.buildList()->rowCount(), 400);
        // Row 250 is made current and scrolled to the top, so the position to keep is far from the
        // start.
        view->setCurrentIndex(view->model()->index(250, 0));
        view->scrollTo(view->currentIndex(), QAbstractItemView::PositionAtTop);
        const int scroll = view->verticalScrollBar()->value();
        const QString current = w.buildList()->currentKey();
        // A scroll value above 0 shows the view really moved before the refresh.
        QVERIFY(scroll > 0);

        // Command3 reloads the list. Afterwards, the scroll value and the current key must be the
        // same as before.
        QTest::mouseClick(buttonOf(&w, "Command3"), Qt::LeftButton);
        QCOMPARE(view->verticalScrollBar()->value(), scroll);
        QCOMPARE(w.buildList()->currentKey(), current);
    }

    void mainWindowOpensTheWindowAndCancelsTheShownSlip()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = readySlip(t, 1);
        MainWindow w(t.session());
        w.resize(1280, 800);
        w.load();
        w.show();
        // The user is added after load, with the Administrator role, which has the right to open
        // the window.
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), QStringLiteral("Administrator"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        // A non-empty userId shows that the login went through.
        QVERIFY(!t.session().userId.isEmpty());

        // The menu command opens the EDIFACT window as a child with object name fedifactF, listing
        // the one READY slip.
        w.runMenuCommand(QStringLiteral("medifact"));
        auto* edifact = w.findChild<EdifactWindow*>(QStringLiteral("fedifactF"));
        QVERIFY(edifact && edifact->isVisible());
        QCOMPARE(edifact->buildList()->checkedKeys(), QStringList{car});
        // The parent widget is the frame the window is shown in within the main window's area.
        const QWidget* frame = edifact->parentWidget();
        // No border and no title bar to drag it by.
        QVERIFY(frame->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(frame->size(), edifact->size());
        const QSize area = w.mdiArea()->viewport()->size();
        // The frame is centred across and a third of the way down, within 1 pixel. For example, a
        // 1200-wide area and an 800-wide frame give x = 200. qMax clamps the offset at 0 when the
        // frame is larger.
        QVERIFY(qAbs(frame->x() - qMax(0, (area.width() - frame->width()) / 2)) <= 1);
        QVERIFY(qAbs(frame->y() - qMax(0, (area.height() - frame->height()) / 3)) <= 1);
        // The main toolbar is hidden while the window is open and shown again once it closes.
        QVERIFY(!w.mainToolBar()->isVisible());
        // One window, however often it is asked for.
        w.runMainKey(QStringLiteral("edifact"));
        QCOMPARE(w.findChildren<EdifactWindow*>().size(), 1);
        t.prompter().answer(Answer::Yes);
        edifact->buildChecked();
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QTest::mouseClick(buttonOf(edifact, "Command5"), Qt::LeftButton);
        // Closing finishes later through the event loop, so the check waits with QTRY_VERIFY.
        QTRY_VERIFY(!w.findChild<EdifactWindow*>());
        QVERIFY(w.mainToolBar()->isVisible());

        // Batal reads the slip from the entry form's CAR box.
        auto* form = new QWidget;
        auto* carBox = new QLineEdit(car, form);
        carBox->setObjectName(QStringLiteral("txtCAR"));
        w.mdiArea()->addSubWindow(form)->show();
        // Batal cancels the slip built earlier, putting it back to READY.
        w.Batal();
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
    }

    void windowRefusedWithoutTheRight()
    {
        TestSession t;
        QVERIFY(t.ok());
        MainWindow w(t.session());
        w.load();
        w.show();
        // A Maker user logs in successfully but lacks the right to open the window.
        t.addUser(QStringLiteral("m"), QStringLiteral("Sandi-Uji-1"), QStringLiteral("Maker"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("m"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        QVERIFY(!t.session().userId.isEmpty());
        t.prompter().clear();
        w.runMenuCommand(QStringLiteral("medifact"));
        // The access-denied text is the only message shown, and no EDIFACT window is created.
        QCOMPARE(t.prompter().texts(), QStringList{MainWindow::accessDeniedMessage()});
        QVERIFY(!w.findChild<EdifactWindow*>());
    }
};

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEdifactWindow)
#include "tst_edifactwindow.moc"
