// The search list window: its criteria controls, the list, the print buttons and opening a slip.
#include "reports/SlipSearchModel.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/flistsspcp.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

// Qt Test runs each private slot as a test function, calls cleanup() after every one, and
// QTEST_MAIN at the end builds the application object the widgets need.
class TestSearchWindow : public QObject
{
    Q_OBJECT

private:
    // findChild searches all descendants by object name. A missing control gives a warning naming
    // it and a null return, so one QVERIFY over several results can report which name failed.
    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    // Only visible previews count, so a preview that has been closed or hidden is not reported as
    // a result of a later click.
    static QList<ReportPreview*> previews()
    {
        QList<ReportPreview*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible())
                found << p;
        }
        return found;
    }

    static void closePreviews()
    {
        for (ReportPreview* p : previews())
            p->close();
        // Runs the events queued by the closes before the next test starts.
        QApplication::processEvents();
    }

private slots:
    // Runs after every test function, so a preview left open by one print test cannot make
    // previews() non-empty in the next.
    void cleanup() { closePreviews(); }

    // The window opens on "  Semua Data" with both dates today, no status and the CAR kind; each
    // option enables only its own controls.
    void criteriaControls()
    {
        TestSession t;
        flistsspcp w(t.session());
        QCOMPARE(w.objectName(), QStringLiteral("flistsspcp"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Pencarian SSPCP"));
        auto* all = child<QRadioButton>(w, "Osemua_data");
        auto* byDate = child<QRadioButton>(w, "oberdasarkan_tgl");
        auto* byNumber = child<QRadioButton>(w, "opersspcp");
        auto* from = child<QDateEdit>(w, "Dberdasarkan_tgl1");
        auto* to = child<QDateEdit>(w, "Dberdasarkan_tgl2");
        auto* kind = child<QComboBox>(w, "Combo1");
        auto* number = child<QLineEdit>(w, "tpersspcp");
        auto* status = child<QComboBox>(w, "cstatus");
        QVERIFY(all && byDate && byNumber && from && to && kind && number && status);
        QVERIFY(all->isChecked());
        QCOMPARE(from->date(), t.clock().today());
        QCOMPARE(to->date(), t.clock().today());
        QCOMPARE(kind->currentText(), QStringLiteral("Berdasarkan CAR"));
        QVERIFY(kind->isEditable());
        QCOMPARE(status->currentText(), QString());
        // The status combo starts on an empty entry, and that entry is one of its nine.
        QCOMPARE(status->count(), 9);
        // With "all data" chosen, the date and number fields start disabled.
        QVERIFY(!from->isEnabled() && !number->isEnabled());

        byDate->setChecked(true);
        QVERIFY(from->isEnabled() && to->isEnabled() && !kind->isEnabled() && !number->isEnabled());
        // The radio buttons share a parent and are auto-exclusive, so checking this one unchecks
        // the date option and turns the dates off again.
        byNumber->setChecked(true);
        QVERIFY(!from->isEnabled() && kind->isEnabled() && number->isEnabled());
    }

    void searchListsEverySlipTicked()
    {
        TestSession t;
        t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-01")}});
        // The newest slip is added last, so the row order checked below cannot come from insertion
        // order.
        const QString newest = t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        flistsspcp w(t.session());
        w.search();
        QCOMPARE(w.model()->rowCount(), 2);
        // Rows come newest first by TAN_RB: the 2026-03-01 slip is row 0 and the 2026-02-01 slip
        // is row 1.
        QCOMPARE(w.model()->key(0), newest);
        // A search ticks every row it lists.
        QCOMPARE(w.model()->checkedCount(), 2);
        QCOMPARE(w.itemsText(), QStringLiteral("2 Items(s)"));
        w.clearList();
        QCOMPARE(w.itemsText(), QStringLiteral("0 Items(s)"));
    }

    void numberMissing()
    {
        TestSession t;
        t.addSlip();
        flistsspcp w(t.session());
        // Number mode with the number field left empty.
        child<QRadioButton>(w, "opersspcp")->setChecked(true);
        // Command1 starts the search. With no number it shows one prompt and lists nothing.
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(t.prompter().texts(), QStringList{"Harap Mengisi Nomor yang akan dicari Terlebih dahulu"});
        QCOMPARE(w.model()->rowCount(), 0);
    }

    // Every print button needs a ticked row.
    void printNeedsTicks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("print") << "bprint";
        QTest::newRow("recap") << "command3";
        QTest::newRow("responses") << "Command4";
    }
    // For each print button: bunselect clears every tick first, then the button must prompt once
    // with that title, open no preview and keep the list shown.
    void printNeedsTicks()
    {
        QFETCH(QString, button);
        TestSession t;
        t.addSlip();
        flistsspcp w(t.session());
        w.show();
        w.search();
        QTest::mouseClick(child<QPushButton>(w, "bunselect"), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(t.prompter().texts(), QStringList{"Harap Mengcek terlebih dahulu item yang akan diprint"});
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka"));
        QVERIFY(previews().isEmpty());
        QVERIFY(w.isVisible());
    }

    // The ticked rows print in list order; the search list closes once the preview shows.
    void printTicked_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("pages");
        QTest::newRow("print") << "bprint"
                               << "RptSspcp1" << 2;
        QTest::newRow("recap") << "command3"
                               << "rekap" << 1;
    }
    // Three slips, one unticked, leave two ticked. "print" gives two pages for them and "recap"
    // one, and each preview's data holds just the two ticked rows.
    void printTicked()
    {
        QFETCH(QString, button);
        QFETCH(QString, report);
        QFETCH(int, pages);
        TestSession t;
        t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-01")}});
        t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-02")}});
        t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-03")}});
        flistsspcp w(t.session());
        w.show();
        w.search();
        // Rows are newest first, so row 1 is the 2026-02-02 slip, the middle one.
        w.model()->setChecked(1, false);
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        const QList<ReportPreview*> shown = previews();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->objectName(), report);
        QCOMPARE(shown.first()->pageCount(), pages);
        QCOMPARE(shown.first()->data().count(), 2);
        // Showing the preview hides the search list, and no prompt is raised on this path.
        QVERIFY(!w.isVisible());
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // Slips without responses: nothing to show, and the list stays.
    void responsesMissing()
    {
        TestSession t;
        t.addSlip();
        flistsspcp w(t.session());
        w.show();
        w.search();
        // Command4 prints responses. The one slip has none, so it only prompts.
        QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
        QCOMPARE(t.prompter().texts(), QStringList{"Respon SSPCP belum ada"});
        QVERIFY(previews().isEmpty());
        QVERIFY(w.isVisible());
    }

    // "&Detail", Enter in the list and a double click open the selected slip; Enter elsewhere
    // searches.
    void openSlip()
    {
        TestSession t;
        const QString older = t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-01")}});
        t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        flistsspcp w(t.session());
        w.show();
        // The spy counts slipRequested emissions across all three parts of the test.
        QSignalSpy opened(&w, &flistsspcp::slipRequested);
        w.search();
        // Row 1 is the older slip, because rows are newest first. Any column of the row selects
        // it.
        w.list()->setCurrentIndex(w.model()->index(1, 2));
        // Focus goes to the list so the Return key event is handled by it and not as a search.
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        // The signal's first argument is the opened slip's key.
        QCOMPARE(opened.first().first().toString(), older);
        QVERIFY(!w.isVisible());

        w.show();
        w.clearList();
        // Focus is moved off the list before Return is sent to the status combo, so the Return
        // searches instead of opening a slip: two rows come back and the spy count stays at one.
        child<QLineEdit>(w, "tpersspcp")->setFocus();
        QTest::keyClick(child<QComboBox>(w, "cstatus"), Qt::Key_Return);
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(opened.size(), 1);

        w.clearList();
        // With the list cleared there is no selected row, so "&Detail" emits nothing.
        QTest::mouseClick(child<QPushButton>(w, "bdetail"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1); // no rows, nothing to open
    }

    void headingSorts()
    {
        TestSession t;
        // "PT B" is added first, so its being second after the first click shows a sort took
        // place.
        t.addSlip({{QStringLiteral("NAM_IM"), QStringLiteral("PT B")}});
        t.addSlip({{QStringLiteral("NAM_IM"), QStringLiteral("PT A")}});
        flistsspcp w(t.session());
        w.show();
        w.search();
        QHeaderView* header = w.list()->header();
        const int column = SlipSearchModel::PayerName;
        // A point 5 pixels inside the PayerName section, halfway down the header, in viewport
        // coordinates.
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        // The first click sorts ascending, putting "PT A" first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.model()->cellText(0, column), QStringLiteral("PT A"));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), column);
        // A second click on the same heading reverses the order to descending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.model()->cellText(0, column), QStringLiteral("PT B"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
