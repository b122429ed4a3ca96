/*
 * Drives the real main window through login and then starts reference windows from a menu item or
 * a toolbar key, checking that each division either gets the window or sees only the access-denied
 * message. Fixture builds a TestSession and a MainWindow over it, then loads and shows the window,
 * adds a user and logs in by filling and clicking the login window's own widgets. start picks the
 * path from the "key:" prefix. The commands test checks four things for each allowed window:
 * exactly one frame, a horizontally centred frame, menus and toolbar unusable while it is open,
 * and both usable again after its close button. Two more tests destroy everything right after a
 * frame closes and check the maker column of a saved office.
 */
#include "admin/ui/ReferenceListView.h"
#include "admin/ui/fdata_kpbc.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "login/PasswordHash.h"
#include "support/TestSession.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// The real main window over a fresh database, logged in as a user of the given division.
struct Fixture
{
    // Members are built in declaration order and w takes t.session() in its initializer, so t must
    // stay declared first.
    TestSession t;
    MainWindow w{t.session()};

    explicit Fixture(const QString& division)
    {
        // A fixed size gives the MDI viewport known bounds for the fit and centring checks in
        // commands.
        w.resize(1366, 768);
        w.load();
        w.show();
        w.activateWindow();
        // A window that never becomes active only produces a warning; the test still goes on.
        if (!QTest::qWaitForWindowActive(&w))
            qWarning() << "main window not active";
        // The password here must match the one typed into txtPassword below, or the login click
        // fails and userId stays empty.
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), division, QStringLiteral("Pengguna ") + division);
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
    }

    QWidget* child(const QString& name) const { return w.mdiArea()->findChild<QWidget*>(name); }
    // Counts every frame whose inner widget carries the name, so a second copy of a window gives 2
    // instead of 1.
    int framesOf(const QString& name) const
    {
        int n = 0;
        for (QMdiSubWindow* frame : w.mdiArea()->subWindowList())
            if (frame->widget() && frame->widget()->objectName() == name)
                ++n;
        return n;
    }
    // False as soon as any main menu's action is disabled; only when all are enabled does the
    // toolbar's visibility decide.
    bool menusUsable() const
    {
        for (QMenu* m : w.mainMenus())
            if (!m->menuAction()->isEnabled())
                return false;
        return w.mainToolBar()->isVisible();
    }
};

// How a command is started: a menu item by its name, or a key of the main toolbar or its drop-downs.
void start(Fixture& f, const QString& how)
{
    // For example "key:data_importir" runs runMainKey("data_importir"), because mid(4) drops the
    // four-character prefix; any other string is looked up as a menu item name.
    if (how.startsWith(QLatin1String("key:")))
        f.w.runMainKey(how.mid(4));
    else
        f.w.menuItem(how)->trigger();
}
} // namespace

class TestReferenceMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each data row builds a fresh Fixture and logs in, so the cheapest hash cost keeps the many
    // logins fast.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // Rows give the user's division, how the command is started, the objectName of the window it
    // should open, and whether that division may open it; only the Administrator rows expect a
    // window.
    void commands_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Administrator, Data KPBC") << "Administrator"
                                                  << "mdata_kpbc"
                                                  << "fdata_kpbc" << true;
        QTest::newRow("Administrator, Data Importir") << "Administrator"
                                                      << "mdata_importir"
                                                      << "fdata_importir" << true;
        QTest::newRow("Administrator, Data button") << "Administrator"
                                                    << "key:data_importir"
                                                    << "fdata_importir" << true;
        QTest::newRow("Administrator, Data KPBC entry") << "Administrator"
                                                        << "key:mdata_kpbc"
                                                        << "fdata_kpbc" << true;
        QTest::newRow("Administrator, Setting Group") << "Administrator"
                                                      << "Dok_dasar"
                                                      << "fDok_dasar" << true;
        QTest::newRow("Administrator, Dokumen Dasar entry") << "Administrator"
                                                            << "key:group"
                                                            << "fDok_dasar" << true;
        QTest::newRow("Checker, Data KPBC") << "Checker"
                                            << "mdata_kpbc"
                                            << "fdata_kpbc" << false;
        QTest::newRow("Checker, Setting Group") << "Checker"
                                                << "Dok_dasar"
                                                << "fDok_dasar" << false;
        QTest::newRow("Maker, Data Importir") << "Maker"
                                              << "mdata_importir"
                                              << "fdata_importir" << false;
        QTest::newRow("Maker, Setting Group") << "Maker"
                                              << "Dok_dasar"
                                              << "fDok_dasar" << false;
        QTest::newRow("Maker, Dokumen Dasar entry") << "Maker"
                                                    << "key:group"
                                                    << "fDok_dasar" << false;
    }

    // The windows open centred after the role check, one of each; closing one gives the menus back.
    void commands()
    {
        QFETCH(QString, division);
        QFETCH(QString, how);
        QFETCH(QString, window);
        QFETCH(bool, opens);
        Fixture f(division);
        // An empty userId here means the login click did not succeed.
        QVERIFY(!f.t.session().userId.isEmpty());
        start(f, how);
        if (!opens) {
            // A refused start must leave exactly one prompt, the access-denied text, and no frame.
            QCOMPARE(f.t.prompter().texts(), QStringList{MainWindow::accessDeniedMessage()});
            QCOMPARE(f.framesOf(window), 0);
            return;
        }
        QVERIFY(f.t.prompter().messages().isEmpty());
        QCOMPARE(f.framesOf(window), 1);
        QWidget* opened = f.child(window);
        QVERIFY(opened->isVisible());
        QVERIFY(!f.menusUsable());
        auto* frame = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        const QSize area = f.w.mdiArea()->viewport()->size();
        QVERIFY2(frame->width() <= area.width() && frame->height() <= area.height(), "fits the main window");
        // Expected x is half the spare width, clamped at 0: a 1000-wide viewport and a 600-wide
        // frame give 200, and a frame wider than the viewport gives 0.
        QCOMPARE(frame->x(), qMax(0, qRound((area.width() - frame->width()) / 2.0)));

        // The toolbar stays hidden while it is open; its drop-down asks for the same window again.
        start(f, how.startsWith(QLatin1String("key:")) ? how : QStringLiteral("key:") + how);
        QCOMPARE(f.framesOf(window), 1);

        // The Dokumen Dasar window names its close button CmdTutup; the other two name theirs
        // btutup.
        const char* close = window == QLatin1String("fDok_dasar") ? "CmdTutup" : "btutup";
        QTest::mouseClick(opened->findChild<QPushButton*>(QLatin1String(close)), Qt::LeftButton);
        // QTRY retries while events are processed, since the menus may come back only after the
        // close has been handled.
        QTRY_VERIFY(f.menusUsable());
        QCOMPARE(f.framesOf(window), 0);
    }

    // A window closed just before the program ends: its frame goes with the main window, quietly.
    void programEndsRightAfterAWindowClosed()
    {
        // Kept on the heap so reset can destroy the main window and session directly after the
        // close click, without any event processing in between.
        auto f = std::make_unique<Fixture>(QStringLiteral("Administrator"));
        f->w.menuItem(QStringLiteral("mdata_kpbc"))->trigger();
        QTest::mouseClick(f->child(QStringLiteral("fdata_kpbc"))->findChild<QPushButton*>(QStringLiteral("btutup")),
                          Qt::LeftButton);
        f.reset();
    }

    // Inside the main window an office is recorded as made by the user who logged in.
    void officeMadeByTheLoggedInUser()
    {
        Fixture f(QStringLiteral("Administrator"));
        f.w.menuItem(QStringLiteral("mdata_kpbc"))->trigger();
        auto* kpbc = qobject_cast<fdata_kpbc*>(f.child(QStringLiteral("fdata_kpbc")));
        QVERIFY(kpbc);
        // The two arrays are paired by index: box i receives text i.
        const char* boxes[] = {"tkodekantor", "tnamalokal", "tnomoredi", "tkpbc"};
        const char* texts[] = {"040300", "PRIOK", "EDI0403", "KPU TANJUNG PRIOK"};
        for (int i = 0; i < 4; ++i)
            kpbc->findChild<QLineEdit*>(QLatin1String(boxes[i]))->setText(QLatin1String(texts[i]));
        QTest::mouseClick(kpbc->findChild<QPushButton*>(QStringLiteral("bsimpan")), Qt::LeftButton);
        // Column 5 of the first row is the maker's full name, built at login as "Pengguna " plus
        // the division.
        QCOMPARE(kpbc->list()->model()->cellText(0, 5), QStringLiteral("Pengguna Administrator"));
    }
};

QTEST_MAIN(TestReferenceMainWindow)
#include "tst_referencemainwindow.moc"
