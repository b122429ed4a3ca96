// The main window's Maintenance commands: access by division, one maintenance window on the tab
// of the command, menus back and staging emptied when it closes.
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "login/PasswordHash.h"
#include "maintenance/DatabaseCompactor.h"
#include "maintenance/ui/MaintenanceWindow.h"
#include "maintenance/ui/SlipSearchTab.h"
#include "support/TestSession.h"
#include "widgets/CheckBoxList.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// Logs the user in before any test step runs. The fixture makes a session and a main window, adds
// user "u" in the given division, then types the name and password into the login window and
// clicks its button. The main window is loaded and shown before the user is added and the login is
// clicked.
struct Fixture
{
    TestSession t;
    MainWindow w{t.session()};

    explicit Fixture(const QString& division)
    {
        w.resize(1366, 768);
        w.load();
        w.show();
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), division);
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
    }

    // Gathers the MDI subwindows whose widget is a MaintenanceWindow and skips frames holding
    // anything else. A size of 1 therefore means exactly one maintenance window, whatever else is
    // open.
    QList<MaintenanceWindow*> maintenanceWindows() const
    {
        QList<MaintenanceWindow*> found;
        for (QMdiSubWindow* frame : w.mdiArea()->subWindowList())
            if (auto* m = qobject_cast<MaintenanceWindow*>(frame->widget()))
                found << m;
        return found;
    }

    // Returns false as soon as one main menu's own action is disabled, so true means every menu in
    // mainMenus() is enabled.
    bool menusUsable() const
    {
        for (QMenu* m : w.mainMenus())
            if (!m->menuAction()->isEnabled())
                return false;
        return true;
    }
};
} // namespace

class TestMaintenanceMenu : public QObject
{
    Q_OBJECT

private slots:
    // Sets the password hash cost once, before any Fixture, so every login in every test hashes at
    // the lowest cost.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // Each row pairs a command's menu item name with the tab its window must open on; "mimpor"
    // goes to the 5.5 import tab, not the 6.0 one.
    void eachCommandOpensTheOneWindowOnItsTab_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("tab");
        QTest::newRow("restore") << "mrestore" << int(MaintenanceWindow::Restore);
        QTest::newRow("backup") << "mbackup" << int(MaintenanceWindow::Backup);
        QTest::newRow("delete") << "mdelete" << int(MaintenanceWindow::Delete);
        QTest::newRow("import") << "mimpor" << int(MaintenanceWindow::Import55);
        QTest::newRow("export") << "mekspor" << int(MaintenanceWindow::Export);
    }
    void eachCommandOpensTheOneWindowOnItsTab()
    {
        QFETCH(QString, command);
        QFETCH(int, tab);
        Fixture f(QStringLiteral("Administrator"));
        // One slip is added so that a date tab that searches on opening has a row to show.
        f.t.addSlip();
        QVERIFY(f.menusUsable());
        f.w.menuItem(command)->trigger();
        QCOMPARE(f.maintenanceWindows().size(), 1);
        MaintenanceWindow* window = f.maintenanceWindows().first();
        QCOMPARE(window->tabs()->currentIndex(), tab);
        // The date tabs open on today's slips.
        if (SlipSearchTab* search = window->searchTab(tab))
            QCOMPARE(search->list()->rowCount(), 1);
        // While the maintenance window is open, at least one main menu is disabled.
        QVERIFY(!f.menusUsable());

        // The main toolbar's key comes back to the same window, on the restore tab.
        f.w.runMainKey(QStringLiteral("maintenance"));
        QCOMPARE(f.maintenanceWindows().size(), 1);
        QCOMPARE(window->tabs()->currentIndex(), int(MaintenanceWindow::Restore));

        // A staged row is put in tmpSSPCP before closing, so the zero count afterwards proves the
        // close emptied the table.
        f.t.db().exec(QStringLiteral("insert into tmpSSPCP (CAR) values ('X')"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdTutup")), Qt::LeftButton);
        QVERIFY(f.maintenanceWindows().isEmpty());
        // QTRY_VERIFY polls until the menus are enabled again or its timeout ends, so the test
        // passes even if the menus come back only after events are processed.
        QTRY_VERIFY(f.menusUsable());
        QCOMPARE(f.t.db().scalar(QStringLiteral("select count(*) from tmpSSPCP")).toInt(), 0);
    }

    void compactFromTheMainWindowAsksFirst()
    {
        Fixture f(QStringLiteral("Administrator"));
        // An Administrator may compact; the prompter then records the one message shown.
        f.w.menuItem(QStringLiteral("mcompact"))->trigger();
        // A server database is the server's to compact: the command says so instead of asking.
        QCOMPARE(f.t.prompter().texts(), QStringList{f.t.db().isServer() ? DatabaseCompactor::serverMessage()
                                                                         : QStringLiteral("Compact Data Base ?")});
    }

    // The rows cover every maintenance command, compact included, so none of them may open
    // anything for a Maker.
    void aMakerIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* c : {"mrestore", "mbackup", "mdelete", "mimpor", "mekspor", "mcompact"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void aMakerIsRefused()
    {
        QFETCH(QString, command);
        Fixture f(QStringLiteral("Maker"));
        f.w.menuItem(command)->trigger();
        // The refusal is the only message shown, and no maintenance window is left open.
        QCOMPARE(f.t.prompter().texts(), QStringList{MainWindow::accessDeniedMessage()});
        QVERIFY(f.maintenanceWindows().isEmpty());
    }
};

QTEST_MAIN(TestMaintenanceMenu)
#include "tst_maintenancemenu.moc"
