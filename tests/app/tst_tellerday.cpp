// A teller's whole day on the real main window, by keyboard alone: log in, type a new slip in full
// (the office chosen from its lookup), save, go back to an earlier slip with the record keys, edit
// and save it, copy it and undo the copy, build and cancel its EDIFACT message through the stand-in
// translator, read its response history, and close. No mouse event is sent, and the test checks
// that none arrived.
#include "../edifact/EdifactFixture.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/SlipModeController.h"
#include "login/PasswordHash.h"
#include "slips/SlipControls.h"
#include "slips/ui/EntryForm.h"
#include "slips/ui/InfoWindow.h"
#include "slips/ui/LookupWindow.h"
#include "slips/ui/ResponseHistoryWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {
using Answer = Prompter::Answer;

// Counts every mouse press that reaches any object of the program.
class MouseWatch : public QObject
{
public:
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            ++presses;
        return false;
    }
};

template <typename T> T* shownTopLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

struct Day
{
    TestSession t;
    EdifactFixture edi{t};
    std::unique_ptr<MainWindow> w;
    MouseWatch mouse;

    Day()
    {
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("41"));
        t.setSetting(QStringLiteral("pnbp"), QStringLiteral("0"));
        t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) values "
                                   "('040100', 'SUNDA KELAPA', 'EDI040100', 'KPPBC SUNDA KELAPA')"));
        t.addUser(QStringLiteral("kasir"), QStringLiteral("Rahasia-1"), QStringLiteral("Administrator"),
                  QStringLiteral("Kasir Satu"));
    }

    QWidget* keyboard() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : QApplication::activeWindow();
    }
    QString focusName() const { return keyboard() ? keyboard()->objectName() : QString(); }
    void press(Qt::Key key) { QTest::keyClick(keyboard(), key); }
    void keys(const char* sequence) { QTest::keySequence(keyboard(), QKeySequence(QString::fromLatin1(sequence))); }
    void type(const QString& text) { QTest::keyClicks(keyboard(), text); }

    EntryForm* form() const { return w->findChild<EntryForm*>(QStringLiteral("fsspcp2")); }
    QString shown(const QString& name) const { return form()->fieldText(name); }
    QString column(const QString& car, const char* name)
    {
        return t.db().lookup(QStringLiteral("SELECT %1 FROM SSPCP WHERE CAR=?").arg(QLatin1String(name)), {car});
    }
    int slips() { return t.db().scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toInt(); }

    // Moves on with Enter, as the teller does, until the box has the focus, then types into it
    // (arriving by Enter selects the box's whole text, so the typing replaces it).
    bool fill(const QString& name, const QString& text)
    {
        for (int i = 0; i < 120 && focusName() != name; ++i)
            press(Qt::Key_Return);
        if (focusName() != name)
            return false;
        type(text);
        return true;
    }

    // The main window at the teller's screen size, logged in by keyboard: user name, Tab,
    // password, Enter.
    bool start()
    {
        w = std::make_unique<MainWindow>(t.session());
        w->resize(1366, 768);
        w->load();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()) ||
            !QTest::qWaitFor([this] { return focusName() == QLatin1String("txtUserName"); }, 2000))
            return false;
        type(QStringLiteral("kasir"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Rahasia-1"));
        press(Qt::Key_Return);
        return !t.session().userId.isEmpty();
    }

    // The result window after a save: read, then closed with Enter.
    bool closeInfo()
    {
        InfoWindow* info = form()->infoWindow();
        if (!info || !QTest::qWaitFor([info] { return QApplication::activeWindow() == info; }, 2000))
            return false;
        press(Qt::Key_Return);
        return QTest::qWaitFor([this] { return !form()->infoWindow() && QApplication::activeWindow() == w.get(); },
                               2000);
    }
};
} // namespace

class TestTellerDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void aWholeDayByKeyboard()
    {
        Day d;
        QVERIFY(d.t.ok() && d.edi.ok());
        // Yesterday's slip, complete and READY, with one response on record.
        const QString earlier = d.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000040")},
                                             {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-28")},
                                             {QStringLiteral("WAK_RB"), QStringLiteral("14:10")},
                                             {QStringLiteral("ALA1_IM"), QStringLiteral("JL. ENGGANO 12")},
                                             {QStringLiteral("KOD_IM"), QStringLiteral("040300")},
                                             {QStringLiteral("REG_IM"), QStringLiteral("123456")},
                                             {QStringLiteral("TAN_AP"), QStringLiteral("20260215")},
                                             {QStringLiteral("NOM_AP"), QStringLiteral("654321")},
                                             {QStringLiteral("JUM_P1"), 750000.0},
                                             {QStringLiteral("TOT"), 750000.0},
                                             {QStringLiteral("NTB"), QStringLiteral("NTB0040")}});
        QVERIFY(d.t.db().exec(QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, JEN_RES, UR_RES1) VALUES "
                                             "('2026-02-28 16:00:00', '008010100004020260228', '150', 'Info')")));

        QVERIFY(d.start());

        // The entry form opens on the newest stored slip; its menu opens with Alt+D.
        d.keys("Ctrl+N");
        QVERIFY(d.form());
        QCOMPARE(d.shown(SlipControls::Reference), QStringLiteral("000040"));
        d.keys("Alt+D");
        QTRY_COMPARE(QApplication::activePopupWidget(), d.w->docMenu());
        QTest::keyClick(d.w->docMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // A new slip, typed in full; the office comes from its lookup (F1, type, Down, Enter).
        d.keys("F2");
        QVERIFY(d.w->isEditing());
        QCOMPARE(d.focusName(), SlipControls::Office);
        d.press(Qt::Key_F1);
        LookupWindow* offices = nullptr;
        QTRY_VERIFY((offices = shownTopLevel<LookupWindow>(QStringLiteral("fdaftar_kpbc"))));
        QTRY_COMPARE(QApplication::activeWindow(), offices);
        QCOMPARE(d.focusName(), QStringLiteral("txtCari1"));
        d.type(QStringLiteral("0403"));
        QCOMPARE(offices->rowCount(), 1);
        d.press(Qt::Key_Down);
        d.press(Qt::Key_Return);
        QTRY_COMPARE(QApplication::activeWindow(), d.w.get());
        QCOMPARE(d.shown(SlipControls::Office), QStringLiteral("040300"));
        QCOMPARE(d.shown(SlipControls::OfficeLabel), QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"));
        QTRY_COMPARE(d.focusName(), SlipControls::Office);
        const QList<QPair<QString, QString>> typed{{SlipControls::PayerNpwp, QStringLiteral("012345678901000")},
                                                   {QStringLiteral("txtNAM_IM"), QStringLiteral("pt maju bersama")},
                                                   {QStringLiteral("txtALA1_IM"), QStringLiteral("jl. enggano 12")},
                                                   {QStringLiteral("txtKOD_IM"), QStringLiteral("040300")},
                                                   {QStringLiteral("txtREG_IM"), QStringLiteral("123456")},
                                                   {QStringLiteral("txtTAN_AP"), QStringLiteral("20260215")},
                                                   {QStringLiteral("txtNOM_AP"), QStringLiteral("654321")},
                                                   {SlipControls::levy(1), QStringLiteral("1500000")},
                                                   {SlipControls::Ntb, QStringLiteral("NTB0041")}};
        for (const auto& [box, text] : typed)
            QVERIFY2(d.fill(box, text), qPrintable(box));
        d.keys("F3");
        QVERIFY2(d.t.prompter().messages().isEmpty(), qPrintable(d.t.prompter().texts().join(u'|')));
        QVERIFY(d.closeInfo());
        const QString newCar = QStringLiteral("008010100004101032026");
        QCOMPARE(d.slips(), 2);
        QCOMPARE(d.column(newCar, "TRA"), QStringLiteral("READY"));
        QCOMPARE(d.column(newCar, "NAM_IM"), QStringLiteral("PT MAJU BERSAMA"));
        QCOMPARE(d.column(newCar, "WAK_RB"), QStringLiteral("09:05"));
        QCOMPARE(d.column(newCar, "NAM_KPBC"), QStringLiteral("TANJUNG PRIOK"));

        // Back to yesterday's slip with the record keys, and a correction.
        d.keys("Ctrl+PgDown");
        QCOMPARE(d.shown(SlipControls::Reference), QStringLiteral("000040"));
        QCOMPARE(d.form()->getCAR(), earlier);
        d.keys("F11");
        QVERIFY(d.w->isEditing());
        QVERIFY(d.fill(QStringLiteral("txtALA1_IM"), QStringLiteral("jl. pabean 3")));
        d.keys("F3");
        QVERIFY(d.closeInfo());
        QCOMPARE(d.column(earlier, "ALA1_IM"), QStringLiteral("JL. PABEAN 3"));
        QCOMPARE(d.column(earlier, "TRA"), QStringLiteral("READY"));
        QCOMPARE(d.column(earlier, "WAK_RB"), QStringLiteral("14:10"));

        // A copy, thought better of: nothing is left behind.
        d.keys("F12");
        QCOMPARE(d.t.prompter().texts(), QStringList{"Data berhasil Di Copy"});
        QCOMPARE(d.focusName(), SlipControls::Reference);
        d.keys("Ctrl+Z");
        QVERIFY(!d.w->isEditing());
        QCOMPARE(d.slips(), 2);
        QCOMPARE(d.form()->getCAR(), earlier);
        d.t.prompter().clear();

        // Its EDIFACT message built, then cancelled, each after its question.
        d.t.prompter().answer(Answer::Yes);
        d.keys("F4");
        QCOMPARE(d.t.prompter().texts(), QStringList({"Dokumen Bersetatus READY,Bentuk EDIFACT dokumen ini?",
                                                      "Pembetukan dokumen EDIFACT selesai"}));
        QCOMPARE(d.column(earlier, "TRA"), QStringLiteral("QUEUED"));
        QCOMPARE(d.shown(SlipControls::Status), QStringLiteral("QUEUED"));
        d.t.prompter().clear();
        d.t.prompter().answer(Answer::Yes);
        d.keys("F4");
        QCOMPARE(d.t.prompter().texts(), QStringList{"Dokumen Bersetatus QUEUED,Batal EDIFACT dokumen ini?"});
        QCOMPARE(d.column(earlier, "TRA"), QStringLiteral("READY"));
        QCOMPARE(d.shown(SlipControls::Status), QStringLiteral("READY"));
        d.t.prompter().clear();

        // Its responses: the history window takes the keyboard and Escape closes it.
        d.keys("Alt+H");
        ResponseHistoryWindow* history = nullptr;
        QTRY_VERIFY((history = shownTopLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon"))));
        QTRY_COMPARE(QApplication::activeWindow(), history);
        QCOMPARE(history->findChild<QLabel*>(QStringLiteral("lblJumlah"))->text(),
                 QStringLiteral("Ditemukan : 1 Respon"));
        d.press(Qt::Key_Escape);
        QTRY_VERIFY(!shownTopLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon")));
        QTRY_COMPARE(QApplication::activeWindow(), d.w.get());
        // The slip itself has no answer yet, whatever the history holds.
        d.keys("F8");
        QCOMPARE(d.t.prompter().texts(), QStringList{SlipModeController::responseMissingMessage()});
        d.t.prompter().clear();

        // End of the day: out of the form, out of the program.
        d.keys("F9");
        QTRY_VERIFY(!d.form());
        QVERIFY(d.w->mainToolBar()->isVisible());
        d.t.prompter().answer(Answer::Ok);
        d.keys("Ctrl+Q");
        QCOMPARE(d.t.prompter().texts(), QStringList{"Apakah anda yakin untuk keluar dari program"});
        QVERIFY(!d.w->isVisible());
        QCOMPARE(d.mouse.presses, 0);
    }

    // F1 in the taxpayer box looks up the number typed so far among the payers' identities and
    // selects the match; Enter takes it into the slip.
    void f1InTheTaxpayerBoxLooksUpTheTypedNumber()
    {
        Day d;
        QVERIFY(d.t.ok());
        QVERIFY(d.t.db().exec(QStringLiteral(
            "insert into IDI (NAM_IM, KOD_IM, REG_IM, KOD_ID, NPWP_IM, ALA1_IM, ALA2_IM, KOD_POS) values "
            "('PT ANUGERAH', '040300', '000124', 5, '019999999999000', 'JL. ASIA 2', 'BANDUNG', '40111'), "
            "('PT SINAR JAYA', '040300', '000123', 5, '012345678901000', 'JL. MERDEKA 1', 'JAKARTA', "
            "'10110')")));
        d.t.addSlip();
        QVERIFY(d.start());
        d.keys("Ctrl+N");
        d.keys("F2");
        QVERIFY(d.w->isEditing());
        d.form()->focusField(SlipControls::PayerNpwp);
        QTRY_COMPARE(d.focusName(), SlipControls::PayerNpwp);
        d.type(QStringLiteral("0123456789"));
        d.press(Qt::Key_F1);
        LookupWindow* payers = nullptr;
        QTRY_VERIFY((payers = shownTopLevel<LookupWindow>(QStringLiteral("fdaftar_im"))));
        QCOMPARE(payers->secondBox()->text(), QStringLiteral("0123456789"));
        QCOMPARE(payers->rowCount(), 1);
        QCOMPARE(payers->selectedRow(), 0);
        QTRY_COMPARE(QApplication::activeWindow(), payers);
        d.press(Qt::Key_Return);
        QTRY_COMPARE(QApplication::activeWindow(), d.w.get());
        QCOMPARE(d.shown(QStringLiteral("txtNAM_IM")), QStringLiteral("PT SINAR JAYA"));
        QCOMPARE(d.shown(QStringLiteral("txtALA1_IM")), QStringLiteral("JL. MERDEKA 1"));
    }
};

QTEST_MAIN(TestTellerDay)
#include "tst_tellerday.moc"
