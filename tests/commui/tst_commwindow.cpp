// The communication window against a fixture database and the real stand-in translator: its
// lists, the run, the resend, the connection log and the way the main window opens it.
#include "../comm/CommWorkplace.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "comm/ui/CommunicationWindow.h"
#include "comm/ui/ConnectionLogTab.h"
#include "comm/ui/QueueTab.h"
#include "comm/ui/SentSlipsTab.h"
#include "comm/ui/StatusLineModel.h"
#include "core/SlipStatus.h"
#include "edifact/SlipListing.h"
#include "login/PasswordHash.h"
#include "support/EngineSql.h"
#include "widgets/CheckBoxList.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

namespace {
using Answer = Prompter::Answer;

QPushButton* buttonOf(QWidget* w, const char* name)
{
    // findChild searches all descendants by object name and gives nullptr when none matches;
    // callers use the result directly.
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

QString labelText(QWidget* w, const char* name)
{
    auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields "<no name>", so a failing QCOMPARE names the label instead of
    // crashing.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QStringList column(const CheckBoxList* list, int c)
{
    QStringList cells;
    // Cells are read in the list's current row order, so after a sort the result shows that sort.
    for (int r = 0; r < list->rowCount(); ++r)
        cells << list->cellText(r, c);
    return cells;
}

void clickHeading(CheckBoxList* list, int c)
{
    QHeaderView* h = list->view()->header();
    // The click lands halfway across section c; sectionViewportPosition already accounts for
    // horizontal scrolling.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

void clickRow(CheckBoxList* list, int row)
{
    QTreeView* view = list->view();
    // The rectangle of column 0 in the given row; the click goes a quarter of the cell's width
    // right of its centre.
    const QRect cell = view->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center() + QPoint(cell.width() / 4, 0));
}

// What the window looked like each time something happened during a run or a resend.
struct Moment
{
    // The status line or progress text that was current when the snapshot was taken.
    QString what;
    bool startEnabled;
    bool resendEnabled;
    bool closeEnabled;
    bool tabsEnabled;
    bool waitCursor;
    // True when close() was accepted while the window was working.
    bool closedOnRequest;
};

Moment moment(CommunicationWindow& w, const QString& what)
{
    // moment is only called from handlers that fire during a run or a resend; if the window were
    // idle, this call would really close it.
    const bool closed = !w.close(); // refused while busy: the close request must not end the work
    // overrideCursor is null when no override cursor is set, which counts as not busy.
    const QCursor* cursor = QApplication::overrideCursor();
    return {what,
            buttonOf(&w, "cmdKomunikasi")->isEnabled(),
            buttonOf(&w, "reSend")->isEnabled(),
            buttonOf(&w, "Command2")->isEnabled(),
            w.tabs()->tabBar()->isEnabled(),
            cursor && cursor->shape() == Qt::WaitCursor,
            !closed};
}

// A sent slip of the workplace's office (or `office`), received on `day` of March 2026.
QString sentSlip(Workplace& wp, const QString& ref, int day, const QString& status,
                 const QString& office = QStringLiteral("040300"), const QVariant& jenRes = QVariant())
{
    // The day is padded to two digits: day 9 gives TAN_RB "2026-03-09". The returned value is the
    // slip's key, and a default jenRes stores null.
    return wp.t.addSlip({{"REF_BANK", ref},
                         {"TAN_RB", QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0'))},
                         {"TRA", status},
                         {"KOD_KPBC", office},
                         {"NTB", "NTB" + ref},
                         {"NTPN", "NTPN" + ref},
                         {"JUM_P1", 150000},
                         {"JEN_RES", jenRes}});
}

// The main window of `t`, logged in with a user of `division`.
std::unique_ptr<MainWindow> loggedIn(TestSession& t, const QString& division, QSize size = QSize(1366, 768))
{
    auto w = std::make_unique<MainWindow>(t.session());
    w->resize(size);
    w->load();
    w->show();
    w->activateWindow();
    // An inactive window only logs a warning; the login below still goes ahead.
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("main window not active");
    // The user is created after the window is shown but before the login button is clicked.
    t.addUser(QStringLiteral("kasir"), QStringLiteral("Sandi-Uji-1"), division);
    w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("kasir"));
    w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
    QTest::mouseClick(w->loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
    return w;
}

void addLogEntry(TestSession& t, const QString& id, const QString& sendDate, const QString& report)
{
    // send_by is always stored as null here.
    t.db().exec(QStringLiteral("insert into log_koneksi (id, send_date, send_by, isi) values (?, ?, null, ?)"),
                {id, sendDate, report});
}
} // namespace

class TestCommWindow : public QObject
{
    Q_OBJECT

private slots:
    // The minimum hashing cost keeps the logins in these tests cheap.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void listsHoldTheirSlips()
    {
        Workplace wp(false);
        QVERIFY(wp.ok());
        QHash<QString, QString> carOf;
        int day = 1;
        // Slip n gets day n and reference n, so a status later in SlipStatuses::all has a later
        // receipt date.
        for (SlipStatus s : SlipStatuses::all()) {
            const QString text = SlipStatuses::text(s);
            carOf.insert(text, sentSlip(wp, QStringLiteral("%1").arg(day, 6, 10, QLatin1Char('0')), day, text));
            ++day;
        }
        // Only the COMPLETED slip gets a response kind, a total and an application date, for the
        // column checks below.
        wp.t.db().exec("update SSPCP set JEN_RES='100', TOT=1500000, TAN_AP='20260215' where TRA='COMPLETED'");
        // A payment code without its row in kode_pembayaran is in no list.
        wp.t.addSlip({{"TRA", "COMPLETED"}, {"KOD_P", 999}});

        CommunicationWindow w(wp.t.session());
        CheckBoxList* queue = w.queueTab()->list();
        // Of all the statuses, only the QUEUED slip is in the queue list.
        QCOMPARE(queue->rowCount(), 1);
        QCOMPARE(queue->key(0), carOf.value("QUEUED"));
        QCOMPARE(labelText(&w, "lblJumlahAntrian"), QStringLiteral("Jumlah Dokumen : 1"));
        // The queue is only shown: no tick boxes.
        QVERIFY(!(queue->model()->flags(queue->model()->index(0, 0)) & Qt::ItemIsUserCheckable));

        w.tabs()->setCurrentIndex(2);
        CheckBoxList* sent = w.sentTab()->list();
        // Four statuses land in the sent list; the rest appear in neither list.
        QCOMPARE(sent->rowCount(), 4);
        QStringList listed;
        for (int r = 0; r < sent->rowCount(); ++r)
            listed << sent->cellText(r, SlipListing::Status);
        // Newest receipt first.
        QCOMPARE(listed, (QStringList{"REJECT", "ERRORS", "COMPLETED", "DELIVERED"}));
        QCOMPARE(labelText(&w, "Label2"), QStringLiteral("Jumlah Dokumen : 4"));
        const int completed = sent->rowOfKey(carOf.value("COMPLETED"));
        QCOMPARE(sent->cellText(completed, SlipListing::Response), QStringLiteral("Penerimaan"));
        // Totals use dots between thousands: 1500000 shows as "1.500.000".
        QCOMPARE(sent->cellText(completed, SlipListing::Total), QStringLiteral("1.500.000"));
        // The COMPLETED slip got reference 000005 from its place in the status loop, and the slip
        // number shows "0080101" in front of it.
        QCOMPARE(sent->cellText(completed, SlipListing::SlipNumber), QStringLiteral("0080101000005"));
        // This window dates a slip without a basis document by its receipt, not its application.
        QCOMPARE(sent->cellText(completed, SlipListing::ApplicationDate),
                 sent->cellText(completed, SlipListing::SlipDate));
        QVERIFY(!sent->cellText(completed, SlipListing::SlipDate).isEmpty());
        QCOMPARE(sent->model()->headerData(SentSlipsTab::resultColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("Hasil"));
        // Before any resend the result column of every row is empty.
        QCOMPARE(sent->cellText(completed, SentSlipsTab::resultColumn()), QString());

        // Re-read whenever the tab is chosen: the queued slip was sent meanwhile.
        wp.t.db().exec("update SSPCP set TRA='DELIVERED' where TRA='QUEUED'");
        w.tabs()->setCurrentIndex(0);
        QCOMPARE(queue->rowCount(), 0);
        w.tabs()->setCurrentIndex(2);
        // The formerly queued slip now counts among the sent ones: four plus one.
        QCOMPARE(sent->rowCount(), 5);
    }

    void everyHeadingSorts_data()
    {
        QTest::addColumn<int>("tab");
        // Tab 1 holds the connection log, which is not a slip list, so only tabs 0 and 2 are
        // tested.
        QTest::newRow("queue") << 0;
        QTest::newRow("sent") << 2;
    }
    void everyHeadingSorts()
    {
        QFETCH(int, tab);
        Workplace wp(false);
        QVERIFY(wp.ok());
        // The status decides which list the three slips appear in.
        const QString status = tab == 0 ? QStringLiteral("QUEUED") : QStringLiteral("COMPLETED");
        sentSlip(wp, "000001", 9, status);
        sentSlip(wp, "000002", 10, status);
        sentSlip(wp, "000003", 2, status);
        wp.t.db().exec("update SSPCP set TOT = case REF_BANK when '000001' then 200000 when '000002' then 1500000 "
                       "else 30000 end");
        CommunicationWindow w(wp.t.session());
        w.show();
        w.tabs()->setCurrentIndex(tab);
        CheckBoxList* list = tab == 0 ? w.queueTab()->list() : w.sentTab()->list();
        QCOMPARE(list->rowCount(), 3);
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            // The first click on a heading sorts it ascending and the second click reverses it.
            clickHeading(list, c);
            QCOMPARE(list->model()->sortColumn(), c);
            QCOMPARE(list->model()->sortOrder(), Qt::AscendingOrder);
            clickHeading(list, c);
            QCOMPARE(list->model()->sortOrder(), Qt::DescendingOrder);
            QCOMPARE(list->view()->header()->sortIndicatorSection(), c);
        }
        // Whether or not Total was the last column the loop sorted, this click leaves it
        // ascending: a fresh column starts ascending, and the loop left the last column
        // descending.
        clickHeading(list, SlipListing::Total);
        QCOMPARE(column(list, SlipListing::Total), (QStringList{"30.000", "200.000", "1.500.000"}));
        clickHeading(list, SlipListing::SlipDate);
        QCOMPARE(column(list, SlipListing::SlipDate), (QStringList{"02/03/2026", "09/03/2026", "10/03/2026"}));
    }

    // Through the main window at 1366x768: "&Komunikasi" after the role check, every column of both
    // slip lists in sight with long names, Escape and "&Tutup" give the menus back.
    void openedFromTheMainWindowWithEveryColumnInSight()
    {
        Workplace wp(false);
        QVERIFY(wp.ok());
        for (int i = 1; i <= 30; ++i) {
            const QString ref = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            // Odd i becomes QUEUED and even i REJECT, which puts 15 slips in each list; 1 + i % 28
            // keeps the days within 1 to 28.
            sentSlip(wp, ref, 1 + i % 28, i % 2 ? "QUEUED" : "REJECT", "040300", "120");
        }
        wp.t.db().exec("update SSPCP set NAM_IM = 'PT SAMUDERA INDONESIA LOGISTIK DAN PERDAGANGAN UMUM TBK', "
                       "TOT = 1234567890");
        addLogEntry(wp.t, "01032026090507", "2026-03-01 09:05:08",
                    CommunicationRun::reportHeading(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))) +
                        "\r\nProses Komunikasi Data gagal\r\n1\r\nFAILED\r\nKoneksi ke jaringan gagal\r\n");

        auto main = loggedIn(wp.t, "Administrator");
        QVERIFY(!wp.t.session().userId.isEmpty());
        QTest::keySequence(main.get(), QKeySequence(QStringLiteral("Ctrl+K")));
        auto* w = main->findChild<CommunicationWindow*>(QStringLiteral("Fconnection"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Komunikasi"));
        QCOMPARE(w->queueTab()->list()->rowCount(), 15);
        // The main toolbar stays hidden while the window is open.
        QVERIFY(!main->mainToolBar()->isVisible());
        main->runMenuCommand(QStringLiteral("mconnection"));
        // Running the menu command again leaves a single window instead of opening a second.
        QCOMPARE(main->findChildren<CommunicationWindow*>().size(), 1);

        // The frame lies inside the work area, and so does every column of both lists.
        const QWidget* frame = w->parentWidget();
        // The viewport of the MDI area is the space the subwindow frame must fit into.
        const QRect area = main->mdiArea()->viewport()->rect();
        QVERIFY2(area.contains(frame->geometry()), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                  .arg(frame->width())
                                                                  .arg(frame->height())
                                                                  .arg(area.width())
                                                                  .arg(area.height())));
        // Screenshots are saved only when this environment variable names a folder.
        const QString shots = qEnvironmentVariable("PABEKA_SCREENSHOT_DIR");
        for (int tab : {0, 1, 2}) {
            w->tabs()->setCurrentIndex(tab);
            if (tab == 1) {
                ConnectionLogTab* log = w->logTab();
                // A row is shown only when something in the list is ticked, hence the tick before
                // the click.
                log->list()->setChecked(0, true);
                clickRow(log->list(), 0);
                QVERIFY(log->reportText().contains("Koneksi ke jaringan gagal"));
            }
            QTest::qWait(50); // the layout follows a changed count label on the next pass of the loop
            if (tab != 1) {
                CheckBoxList* list = tab == 0 ? w->queueTab()->list() : w->sentTab()->list();
                QVERIFY(list->view()->viewport()->width() > 0);
                // A scroll range of 0 means every column fits without horizontal scrolling.
                QCOMPARE(list->view()->horizontalScrollBar()->maximum(), 0);
                QHeaderView* h = list->view()->header();
                const int last = h->count() - 1;
                QVERIFY2(h->sectionViewportPosition(last) + h->sectionSize(last) <= list->view()->viewport()->width(),
                         qPrintable(QStringLiteral("tab %1: columns end at %2, list is %3 wide")
                                        .arg(tab)
                                        .arg(h->sectionViewportPosition(last) + h->sectionSize(last))
                                        .arg(list->view()->viewport()->width())));
                // Each column may be at most one pixel narrower than its size hint.
                for (int c = 0; c <= last; ++c)
                    QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c) - 1, qPrintable(QString::number(c)));
            }
            if (!shots.isEmpty())
                QVERIFY(main->grab().save(QStringLiteral("%1/komunikasi-tab%2.png").arg(shots).arg(tab)));
        }

        // Escape sent to the list closes the whole window and gives the toolbar back.
        QTest::keyClick(w->sentTab()->list()->view(), Qt::Key_Escape);
        QTRY_VERIFY(!main->findChild<CommunicationWindow*>());
        QVERIFY(main->mainToolBar()->isVisible());
        // The key path opens the window again, so that the close button can be tested on a second
        // instance.
        main->runMainKey(QStringLiteral("connection"));
        w = main->findChild<CommunicationWindow*>(QStringLiteral("Fconnection"));
        QVERIFY(w);
        QTest::mouseClick(buttonOf(w, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(!main->findChild<CommunicationWindow*>());
        QVERIFY(main->mainToolBar()->isVisible());
    }

    void refusedWithoutTheRight()
    {
        TestSession t;
        QVERIFY(t.ok());
        auto main = loggedIn(t, "Maker", QSize(1024, 700));
        QVERIFY(!t.session().userId.isEmpty());
        t.prompter().clear();
        main->runMenuCommand(QStringLiteral("mconnection"));
        QCOMPARE(t.prompter().texts(), QStringList{MainWindow::accessDeniedMessage()});
        QVERIFY(!main->findChild<CommunicationWindow*>());
    }

    // The status lines appear while the run goes on; meanwhile nothing can be started, switched or
    // closed, and the cursor says the program is busy.
    void runShowsItsLinesAsTheyArrive()
    {
        Workplace wp(true);
        QVERIFY(wp.ok());
        wp.queuedSlip("000001", "NTB0000000000001");
        wp.queuedSlip("000002", "REJ120000000002");
        CommunicationWindow w(wp.t.session());
        w.show();
        QCOMPARE(w.queueTab()->list()->rowCount(), 2);

        QList<Moment> moments;
        // The handler runs inside the run each time a status line is inserted, so every moment
        // captures the window mid-run.
        connect(w.queueTab()->statusModel(), &QAbstractItemModel::rowsInserted, &w,
                [&] { moments.append(moment(w, w.queueTab()->statusLines().constLast())); });
        wp.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(&w, "cmdKomunikasi"), Qt::LeftButton);

        QCOMPARE(wp.t.prompter().texts(), QStringList{"Lakukan komunikasi ?"});
        // Four lines were inserted, but the connection line seen first is absent from the final
        // list of three.
        QCOMPARE(moments.size(), 4);
        QCOMPARE(moments.first().what, QStringLiteral("Memulai Koneksi..."));
        for (const Moment& m : std::as_const(moments)) {
            QVERIFY2(!m.startEnabled && !m.resendEnabled && !m.closeEnabled && !m.tabsEnabled, qPrintable(m.what));
            QVERIFY2(m.waitCursor, qPrintable(m.what));
            QVERIFY2(!m.closedOnRequest, qPrintable(m.what));
        }
        QCOMPARE(w.queueTab()->statusLines(),
                 (QStringList{"Memulai Pengiriman File EDIFACT...", "Memulai Penerimaan File respon",
                              "Penerimaan file respon selesai"}));
        // The result label counts the responses received: one for each of the two slips.
        QCOMPARE(labelText(&w, "lblHasilKomunikasi"), QStringLiteral("Komunikasi selesai, respon diterima: 2"));
        // The queue is read again at the end, and everything is back on.
        QCOMPARE(w.queueTab()->list()->rowCount(), 0);
        QVERIFY(buttonOf(&w, "cmdKomunikasi")->isEnabled() && buttonOf(&w, "Command2")->isEnabled());
        QVERIFY(w.tabs()->tabBar()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // After the run the override cursor is gone and the window reports itself idle.
        QVERIFY(!w.isBusy());

        w.tabs()->setCurrentIndex(1);
        QCOMPARE(w.logTab()->list()->rowCount(), 1);
        w.tabs()->setCurrentIndex(2);
        QCOMPARE(column(w.sentTab()->list(), SlipListing::Status), (QStringList{"REJECT", "COMPLETED"}));
    }

    void failedSendIsSummedUp()
    {
        Workplace wp(true);
        QVERIFY(wp.ok());
        wp.queuedSlip("000001", "NTB0000000000001");
        // The flag file is created in the translator folder before the run; the test expects the
        // run to fail.
        QVERIFY(touch(wp.translator() + "FAIL_SEND"));
        CommunicationWindow w(wp.t.session());
        wp.t.prompter().answer(Answer::Yes);
        // The run is started directly, without showing the window or clicking.
        w.queueTab()->startCommunication();
        QCOMPARE(labelText(&w, "lblHasilKomunikasi"),
                 QStringLiteral("Proses Komunikasi Data gagal, rinciannya ada di Log Koneksi"));
        // A failed send leaves the slip in the queue.
        QCOMPARE(w.queueTab()->list()->rowCount(), 1);
    }

    void runAnsweredNoChangesNothing()
    {
        Workplace wp(true);
        QVERIFY(wp.ok());
        wp.queuedSlip("000001", "NTB0000000000001");
        CommunicationWindow w(wp.t.session());
        w.show();
        QSignalSpy busy(&w, &CommunicationWindow::busyChanged);
        wp.t.prompter().answer(Answer::No);
        QTest::mouseClick(buttonOf(&w, "cmdKomunikasi"), Qt::LeftButton);
        QCOMPARE(wp.t.prompter().texts(), QStringList{"Lakukan komunikasi ?"});
        QVERIFY(w.queueTab()->statusLines().isEmpty());
        // Answering No never enters the busy state, so busyChanged is not emitted at all.
        QCOMPARE(busy.count(), 0);
        QCOMPARE(labelText(&w, "lblHasilKomunikasi"), QString());
        QCOMPARE(w.queueTab()->list()->rowCount(), 1);
    }

    // Two ticked slips, the second refused by the translator (its office's EDI number is blank,
    // which only the translator notices).
    void resendWithAFailingSecondSlip()
    {
        Workplace wp(true);
        QVERIFY(wp.ok());
        // The office 050100 gets a blank EDI number, which only the translator rejects.
        wp.t.db().exec("INSERT INTO KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) "
                       "VALUES ('050100', 'BELAWAN', '  ', 'KPPBC BELAWAN')");
        const QString good = sentSlip(wp, "000011", 9, "REJECT", "040300", "110");
        const QString failing = sentSlip(wp, "000012", 8, "COMPLETED", "050100", "100");
        // The third slip stays unticked and must come through unchanged.
        const QString unticked = sentSlip(wp, "000013", 7, "DELIVERED");

        CommunicationWindow w(wp.t.session());
        w.show();
        w.tabs()->setCurrentIndex(2);
        CheckBoxList* list = w.sentTab()->list();
        QCOMPARE(list->rowCount(), 3);
        // Command3 ticks every row and Command1 clears every tick.
        QTest::mouseClick(buttonOf(&w, "Command3"), Qt::LeftButton);
        QCOMPARE(list->checkedCount(), 3);
        QTest::mouseClick(buttonOf(&w, "Command1"), Qt::LeftButton);
        QCOMPARE(list->checkedCount(), 0);
        list->setChecked(list->rowOfKey(good), true);
        list->setChecked(list->rowOfKey(failing), true);

        QList<Moment> moments;
        // Progress is reported as done/total; with two ticked slips it fires three times, at 0, 1
        // and 2.
        connect(w.sentTab(), &SentSlipsTab::resendProgressed, &w, [&](int done, int total) {
            moments.append(moment(w, QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(labelText(&w, "lblResend"))));
        });
        wp.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(&w, "reSend"), Qt::LeftButton);

        QCOMPARE(moments.size(), 3);
        QCOMPARE(moments.at(0).what, QStringLiteral("0/2 Kirim ulang: 0 dari 2 SSPCP"));
        QCOMPARE(moments.at(2).what, QStringLiteral("2/2 Kirim ulang: 2 dari 2 SSPCP"));
        for (const Moment& m : std::as_const(moments)) {
            QVERIFY2(!m.resendEnabled && !m.startEnabled && !m.closeEnabled && !m.tabsEnabled, qPrintable(m.what));
            QVERIFY2(m.waitCursor && !m.closedOnRequest, qPrintable(m.what));
        }

        const auto& messages = wp.t.prompter().messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).text, QStringLiteral("Kirim ulang data terpilih ?"));
        QCOMPARE(messages.at(0).icon, Prompter::Icon::Information);
        QCOMPARE(messages.at(1).title, QStringLiteral("Pabeka"));
        QCOMPARE(messages.at(1).icon, Prompter::Icon::Information);
        const QStringList lines = messages.at(1).text.split(u'\n');
        // The text ends with a newline, so splitting gives an empty third element.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("SSPCP 0080101000011 Dapat dikomunikasikan kembali "));
        QVERIFY2(lines.at(1).startsWith(QLatin1String("SSPCP 0080101000012 ")) &&
                     lines.at(1).contains(QLatin1String("Nomor EDI penerima kosong")),
                 qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QString());

        QCOMPARE(wp.slip(good, "TRA"), QStringLiteral("QUEUED"));
        // A refused slip keeps its old status instead of going back to the queue.
        QCOMPARE(wp.slip(failing, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(wp.slip(unticked, "TRA"), QStringLiteral("DELIVERED"));
        // The rebuilt slip left the list; the refused one stays with its reason.
        QCOMPARE(list->rowCount(), 2);
        // rowOfKey gives -1 for a key no longer in the list.
        QCOMPARE(list->rowOfKey(good), -1);
        QVERIFY(list->cellText(list->rowOfKey(failing), SentSlipsTab::resultColumn()).contains("Nomor EDI"));
        QVERIFY(buttonOf(&w, "reSend")->isEnabled() && !QApplication::overrideCursor());
        w.tabs()->setCurrentIndex(0);
        // The rebuilt slip is now the only one in the queue.
        QCOMPARE(w.queueTab()->list()->rowCount(), 1);
        QCOMPARE(w.queueTab()->list()->key(0), good);
    }

    void resendStopsBeforeAnySlip_data()
    {
        // "setting:X" empties setting X, "data:X" deletes file X from the data folder, and
        // "translator:X" deletes it from the translator folder.
        QTest::addColumn<QString>("missing"); // a setting emptied, a file removed, or "" for none
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("translator folder")
            << "setting:Direktori ENVOX" << false << QStringList{"Direktory ENVOX tidak ada !"};
        QTest::newRow("network") << "setting:Nama Network" << false << QStringList{"Nama network tidak ada !"};
        QTest::newRow("building script") << "data:PKGWQ.ESP" << false << QStringList{"PKGWQ.esp"};
        QTest::newRow("translator") << "translator:ENVOX.EXE" << false
                                    << QStringList{"Harap check folder ENVOX terlebih dahulu"};
        QTest::newRow("nothing ticked") << "" << true << QStringList{"Harap check data terlebih dahulu"};
        // Answered No: the list is read again and an empty box is shown.
        QTest::newRow("answered No") << "" << false << QStringList{"Kirim ulang data terpilih ?", ""};
    }
    void resendStopsBeforeAnySlip()
    {
        QFETCH(QString, missing);
        QFETCH(bool, untick);
        QFETCH(QStringList, messages);
        Workplace wp(true);
        QVERIFY(wp.ok());
        const QString car = sentSlip(wp, "000021", 3, "COMPLETED");
        const QString where = missing.section(u':', 0, 0);
        // For "setting:Nama Network", where is "setting" and what is "Nama Network"; an empty
        // string empties both, so nothing is removed.
        const QString what = missing.section(u':', 1);
        if (where == "setting")
            wp.t.setSetting(what, QString());
        else if (where == "data")
            QVERIFY(QFile::remove(wp.t.dataDir() + "/" + what));
        else if (where == "translator")
            QVERIFY(QFile::remove(wp.translator() + what));
        CommunicationWindow w(wp.t.session());
        w.tabs()->setCurrentIndex(2);
        CheckBoxList* list = w.sentTab()->list();
        list->selectAll();
        if (untick)
            list->unselectAll();
        // This slip is added after the window has read its list, so it shows up only if the list
        // is read again.
        const QString later = sentSlip(wp, "000022", 2, "ERRORS");

        QSignalSpy busy(&w, &CommunicationWindow::busyChanged);
        w.sentTab()->resendChecked();
        QStringList texts = wp.t.prompter().texts();
        QCOMPARE(texts.size(), messages.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts.at(i) == messages.at(i) ||
                         (!messages.at(i).isEmpty() && texts.at(i).contains(messages.at(i))),
                     qPrintable(texts.at(i)));
        // No row of this table ever puts the window into its busy state.
        QCOMPARE(busy.count(), 0);
        QCOMPARE(wp.slip(car, "TRA"), QStringLiteral("COMPLETED"));
        const bool asked = messages.first() == "Kirim ulang data terpilih ?";
        if (asked)
            QCOMPARE(wp.t.prompter().last().icon, Prompter::Icon::Information);
        // Only a resend that got as far as the question reads the list again.
        QCOMPARE(list->rowOfKey(later) >= 0, asked);
    }

    void logEntriesShownAndDeleted()
    {
        TestSession t;
        QVERIFY(t.ok());
        addLogEntry(t, "01032026090507", "2026-03-01 09:05:08", "laporan pertama\r\nbaris dua");
        addLogEntry(t, "02032026100000", "2026-03-02 10:00:01", "laporan kedua");
        addLogEntry(t, "28022026235959", "2026-02-28 23:59:59", "laporan lama");
        CommunicationWindow w(t.session());
        w.show();
        w.tabs()->setCurrentIndex(1);
        ConnectionLogTab* log = w.logTab();
        CheckBoxList* list = log->list();
        // Entries are listed by send date, newest first, in the format dd/MM/yyyy HH:mm:ss.
        QCOMPARE(column(list, 0), (QStringList{"02/03/2026 10:00:01", "01/03/2026 09:05:08", "28/02/2026 23:59:59"}));
        // Row keys are the entry id prefixed with "r".
        QCOMPARE(list->key(1), QStringLiteral("r01032026090507"));
        auto* report = w.findChild<QPlainTextEdit*>(QStringLiteral("txtKomun"));
        QVERIFY(report && report->isReadOnly());
        QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("Text1"))->isVisible());

        // Without a tick a click shows nothing.
        clickRow(list, 1);
        QCOMPARE(log->reportText(), QString());
        QCOMPARE(log->shownId(), QString());
        // Row 2 is ticked but row 1 is clicked, and row 1 is shown: any tick in the list lets a
        // click show its row.
        list->setChecked(2, true);
        clickRow(list, 1);
        // The stored CRLF comes back as a plain newline in the report box.
        QCOMPARE(log->reportText(), QStringLiteral("laporan pertama\nbaris dua"));
        QCOMPARE(log->shownId(), QStringLiteral("01032026090507"));
        // ... and an unticked row shown before stays until another one is clicked with a tick.
        list->setChecked(2, false);
        // With no tick left, the click on row 0 changes nothing.
        clickRow(list, 0);
        QCOMPARE(log->shownId(), QStringLiteral("01032026090507"));

        t.prompter().answer(Answer::No);
        QTest::mouseClick(buttonOf(&w, "cmdHapusLog"), Qt::LeftButton);
        QCOMPARE(t.prompter().last().text, QStringLiteral("Apakah Anda Yakin Untuk Menghapus data ?"));
        QCOMPARE(t.prompter().last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(log->shownId(), QStringLiteral("01032026090507"));

        t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(&w, "cmdHapusLog"), Qt::LeftButton);
        // Nothing is ticked at this point, yet the entry removed is 01032026090507, the one shown.
        QCOMPARE(EngineSql::joined(t.db(), "select id from log_koneksi order by id"),
                 QStringLiteral("02032026100000,28022026235959"));
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(log->reportText(), QString());
        QCOMPARE(log->shownId(), QString());

        // A second press has nothing to aim at.
        t.prompter().clear();
        QTest::mouseClick(buttonOf(&w, "cmdHapusLog"), Qt::LeftButton);
        // After a delete nothing is shown, so the second press only brings up this warning.
        QCOMPARE(t.prompter().texts(), QStringList{"Harap memilih data yang akan dihapus"});
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka"));
        QCOMPARE(t.db().lookup("select count(*) from log_koneksi"), QStringLiteral("2"));

        // Choosing the tab again shows no entry.
        list->setChecked(0, true);
        clickRow(list, 0);
        QCOMPARE(log->shownId(), QStringLiteral("02032026100000"));
        w.tabs()->setCurrentIndex(0);
        // Switching away and back to the log tab clears the shown entry.
        w.tabs()->setCurrentIndex(1);
        QCOMPARE(log->reportText(), QString());
        QCOMPARE(log->shownId(), QString());
    }

    void doubleClickAsksForTheResponseReport_data()
    {
        QTest::addColumn<bool>("slip");
        QTest::addColumn<QVariant>("jenRes");
        QTest::addColumn<QString>("message");
        // With no slip the list is empty; the double click lands on blank space at (20, 20).
        QTest::newRow("empty list") << false << QVariant() << "Pilih data terlebihdahulu";
        QTest::newRow("no response") << true << QVariant() << "Respon tidak ada ";
        // A response kind of "000" counts as no response, just like a null one.
        QTest::newRow("none yet") << true << QVariant("000") << "Respon tidak ada ";
        QTest::newRow("response") << true << QVariant("100") << ""; // the report is asked for
    }
    void doubleClickAsksForTheResponseReport()
    {
        QFETCH(bool, slip);
        QFETCH(QVariant, jenRes);
        QFETCH(QString, message);
        Workplace wp(false);
        QVERIFY(wp.ok());
        if (slip)
            sentSlip(wp, "000031", 4, "COMPLETED", "040300", jenRes);
        CommunicationWindow w(wp.t.session());
        w.show();
        w.tabs()->setCurrentIndex(2);
        CheckBoxList* list = w.sentTab()->list();
        QTreeView* view = list->view();
        QSignalSpy asked(&w, &CommunicationWindow::responseReportRequested);
        // In a filled list, the click aims at the centre of row 0 in column 2.
        const QPoint at = slip ? view->visualRect(list->model()->index(0, 2)).center() : QPoint(20, 20);
        // The row is first selected with a single click, then the double click follows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        if (message.isEmpty()) {
            QCOMPARE(wp.t.prompter().texts(), QStringList());
            QCOMPARE(asked.count(), 1);
            // The signal carries the key of the clicked row, which is row 0.
            QCOMPARE(asked.first().first().toString(), list->key(0));
            return;
        }
        // When a message is expected, the report request is never emitted.
        QCOMPARE(asked.count(), 0);
        QCOMPARE(wp.t.prompter().texts(), QStringList{message});
        QCOMPARE(wp.t.prompter().last().icon, Prompter::Icon::Information);
    }
};

QTEST_MAIN(TestCommWindow)
#include "tst_commwindow.moc"
