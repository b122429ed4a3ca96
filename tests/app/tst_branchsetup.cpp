// A new branch set up from the windows alone: after `pabeka-cli init` the Administrator fills the
// settings and adds a Checker and a Maker, and each of them logs in to their division's commands.
#include "admin/ui/AuditWindow.h"
#include "admin/ui/SettingsWindow.h"
#include "admin/ui/UsersWindow.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/StatusPanel.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "setup/Startup.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "tools/ToolRunner.h"
#include "widgets/CheckBoxList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The toolbar keys that offMainKeys checks, in the order it lists them. Each offKeys list in the
// staff table must follow this same order, because QCOMPARE on two QStringLists compares them
// position by position.
const QStringList mainKeys{"sspcp",       "edifact",    "connection", "data_importir", "user",
                           "maintenance", "preference", "about",      "exit"};

// The program on a data folder, as main() starts it.
struct Program
{
    // Members are built in declaration order, and session takes db, prompter and clock in its
    // initializer, so those three must come first. The window is destroyed first, before the
    // session it was built from, because members are destroyed in reverse order.
    Database db;
    ScriptedPrompter prompter;
    FixedClock clock;
    Session session{db, prompter, clock};
    std::unique_ptr<MainWindow> w;

    // The data folder is set before Startup runs, which gets a callback that returns an empty
    // string. Only after Startup succeeds is the main window built on the session and loaded.
    explicit Program(const QString& dataDir)
    {
        session.dataDir = dataDir;
        QVERIFY(Startup(session).run([] { return QString(); }));
        w = std::make_unique<MainWindow>(session);
        // This is the same 1366×768 size that the keyboard test uses, so the screenshots and
        // layouts match.
        w->resize(1366, 768);
        w->load();
        w->show();
        w->activateWindow();
        // Waits until the window is active, so that the clicks and key presses that follow reach
        // it and not another window.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // Fills both boxes of the login window and presses cmdMasuk. Success is judged only by whether
    // the session now holds a user id, not by what the window shows.
    bool login(const QString& user, const QString& password)
    {
        w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(user);
        w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
        QTest::mouseClick(w->loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        return !session.userId.isEmpty();
    }

    // Only visible MDI frames count, so a child window that was closed reads as absent; the test
    // relies on this after Simpan and Tutup. Returns null when no frame matches or when the widget
    // is not a T.
    template <typename T> T* child(const QString& objectName)
    {
        for (QMdiSubWindow* frame : w->mdiArea()->subWindowList())
            if (frame->isVisible() && frame->widget() && frame->widget()->objectName() == objectName)
                return qobject_cast<T*>(frame->widget());
        return nullptr;
    }

    // Lists the mainKeys entries whose toolbar action is disabled, kept in mainKeys order. For
    // example, the Checker row expects exactly data_importir, user and preference.
    QStringList offMainKeys() const
    {
        QStringList off;
        for (const QString& key : mainKeys)
            if (!w->mainToolBar()->action(key)->isEnabled())
                off << key;
        return off;
    }

    // With PABEKA_SCREENSHOT_DIR set, the main window as it looks now is saved there.
    void screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("PABEKA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Lets pending events run for a moment before grabbing, so the picture shows the latest
        // state.
        QTest::qWait(100);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The box gets focus and all its text is selected, so the typed text replaces any earlier value
// instead of being added to it. If the box is missing, QVERIFY2 fails with the box name and
// returns from type only.
void type(QWidget* window, const char* box, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(box));
    QVERIFY2(edit, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Needs the users window to be open already. cmdBaru starts a new record, the password goes into
// both the password and confirmation boxes, and the division is chosen by its shown text. The save
// counts as done only when the prompter's last message is the saved confirmation.
void addUser(Program& p, const QString& name, const QString& password, const QString& fullName, const QString& division)
{
    auto* users = p.child<UsersWindow>(QStringLiteral("Fuser_list"));
    QVERIFY(users);
    QTest::mouseClick(users->findChild<QPushButton*>(QStringLiteral("cmdBaru")), Qt::LeftButton);
    type(users, "tuser", name);
    type(users, "tpassw", password);
    type(users, "tpassw2", password);
    type(users, "tf_name", fullName);
    auto* divisionBox = users->findChild<QComboBox*>(QStringLiteral("tdiv"));
    divisionBox->setCurrentIndex(divisionBox->findText(division));
    QTest::mouseClick(users->findChild<QPushButton*>(QStringLiteral("cmdSimpan")), Qt::LeftButton);
    QCOMPARE(p.prompter.last().text, QStringLiteral("Data User Telah Tersimpan"));
}
} // namespace

class TestBranchSetup : public QObject
{
    Q_OBJECT

private slots:
    void aNewBranchIsSetUpFromTheWindows()
    {
        // The temporary folder and everything in it are removed when tmp goes out of scope at the
        // end of the test.
        QTemporaryDir tmp;
        const QString dataDir = tmp.filePath(QStringLiteral("data"));
        // The CLI gets the administrator's password on standard input, followed by a newline. This
        // is the same password used to log in as kepala below.
        const ToolRun init =
            runTool(QStringLiteral("pabeka-cli"),
                    {QStringLiteral("init"), QStringLiteral("--data-dir"), dataDir, QStringLiteral("--admin-user"),
                     QStringLiteral("kepala"), QStringLiteral("--admin-name"), QStringLiteral("Kepala Cabang")},
                    "Kunci-Kepala-1\n");
        // On failure, the tool's standard error becomes the failure message.
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        // The translator as a branch receives it: a folder holding its program.
        const QString translatorDir = tmp.filePath(QStringLiteral("envox"));
        QVERIFY(QDir().mkpath(translatorDir));
        // PABEKA_BIN_DIR is a compile-time string that is joined to the file name by literal
        // concatenation.
        QVERIFY(QFile::copy(QStringLiteral(PABEKA_BIN_DIR "/ENVOX.EXE"), translatorDir + QStringLiteral("/ENVOX.EXE")));

        {
            // The administrator's program lives only inside this block. Each staff member later
            // starts a fresh Program on the same data folder, so what they see comes only from
            // what the administrator saved.
            Program admin(dataDir);
            QVERIFY(admin.login(QStringLiteral("kepala"), QStringLiteral("Kunci-Kepala-1")));
            // Before the settings are filled in, the status panel shows its warning. It must be
            // gone after saving, as checked at 198.
            QVERIFY(admin.w->statusPanel()->warningShown());
            admin.screenshot(QStringLiteral("1-login-administrator"));

            // Option > Setting Pabeka
            admin.w->menuItem(QStringLiteral("mpreference"))->trigger();
            auto* settings = admin.child<SettingsWindow>(QStringLiteral("fpreference_envox"));
            QVERIFY(settings);
            QVERIFY(admin.w->mainToolBar()->isVisible());
            // The first box to hold focus is the network name, not the translator folder, even
            // though the folder is typed first below.
            QCOMPARE(QApplication::focusWidget(), settings->box(QStringLiteral("Nama Network")));
            type(settings, "tdir_envox", translatorDir);
            type(settings, "tnama_network", QStringLiteral("JARINGAN BC"));
            type(settings, "nmbank", QStringLiteral("BANK CONTOH"));
            type(settings, "almbank", QStringLiteral("JL. MERDEKA 1"));
            type(settings, "nmcabang", QStringLiteral("KCP TANJUNG PRIOK"));
            type(settings, "kdbank", QStringLiteral("008"));
            type(settings, "kdlok", QStringLiteral("0101"));
            type(settings, "kdopr", QStringLiteral("B"));
            type(settings, "tedinumber", QStringLiteral("BNK0080101"));
            // The number is typed as "120" and reads back as "000120" when the window is opened
            // again.
            type(settings, "No_SSPCP", QStringLiteral("120"));
            admin.screenshot(QStringLiteral("2-setting"));
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdSimpan")), Qt::LeftButton);
            // An empty prompter means that saving raised no message at all.
            QVERIFY(admin.prompter.messages().isEmpty());
            QVERIFY(!admin.child<SettingsWindow>(QStringLiteral("fpreference_envox")));
            // This polls, because the menus come back enabled through the event loop after the
            // child window closes, not at once.
            QTRY_VERIFY(admin.w->mainMenus().first()->isEnabled());

            // The saved settings count at once, without a restart.
            QCOMPARE(admin.session.translatorDir, translatorDir + QLatin1Char('/'));
            QVERIFY(!admin.w->statusPanel()->warningShown());
            // The title carries the bank name and EDI number exactly as they were typed.
            QVERIFY(admin.w->windowTitle().contains(QLatin1String("( BANK CONTOH - BNK0080101 )")));
            QVERIFY(admin.w->mainToolBar()->isVisible());

            // Option > Pengguna
            admin.w->menuItem(QStringLiteral("user_list"))->trigger();
            QVERIFY(admin.child<UsersWindow>(QStringLiteral("Fuser_list")));
            addUser(admin, QStringLiteral("siti"), QStringLiteral("Sandi-Siti-2"), QStringLiteral("Siti Aminah"),
                    QStringLiteral("Checker"));
            addUser(admin, QStringLiteral("budi"), QStringLiteral("Sandi-Budi-3"), QStringLiteral("Budi Santoso"),
                    QStringLiteral("Maker"));
            admin.screenshot(QStringLiteral("3-pengguna"));
            // Closing with cmdTutup must hide the users window, which child() then reports as
            // null.
            QTest::mouseClick(admin.child<UsersWindow>(QStringLiteral("Fuser_list"))
                                  ->findChild<QPushButton*>(QStringLiteral("cmdTutup")),
                              Qt::LeftButton);
            QVERIFY(!admin.child<UsersWindow>(QStringLiteral("Fuser_list")));
            QTRY_VERIFY(admin.w->mainMenus().first()->isEnabled());

            // Opened again, the locked identity shows what was saved.
            admin.w->menuItem(QStringLiteral("mpreference"))->trigger();
            settings = admin.child<SettingsWindow>(QStringLiteral("fpreference_envox"));
            // Once saved, the bank code box is read-only.
            QVERIFY(settings->box(QStringLiteral("kode_bank"))->isReadOnly());
            QCOMPARE(settings->box(QStringLiteral("No_sspcp"))->text(), QStringLiteral("000120"));
            // A trailing slash is added to the saved folder, both in the session and in the box.
            QCOMPARE(settings->box(QStringLiteral("Direktori ENVOX"))->text(), translatorDir + QLatin1Char('/'));
            admin.screenshot(QStringLiteral("4-setting-terkunci"));

            // Option > Log Audit: the setup just made, newest first, every row naming kepala.
            admin.w->menuItem(QStringLiteral("maudit"))->trigger();
            auto* audit = admin.child<AuditWindow>(QStringLiteral("faudit"));
            QVERIFY(audit);
            CheckBoxList* trail = audit->list();
            // Rows run newest first. Row 0 is the last user added (budi), row 1 the one before
            // (siti), and the last row is the administrator's login. Column 5 holds the action,
            // column 6 its subject, column 1 the user and column 2 "Jendela".
            QVERIFY(trail->rowCount() >= 4);
            QCOMPARE(trail->cellText(0, 5), QStringLiteral("Tambah pengguna"));
            QCOMPARE(trail->cellText(0, 6), QStringLiteral("budi"));
            QCOMPARE(trail->cellText(1, 6), QStringLiteral("siti"));
            QCOMPARE(trail->cellText(trail->rowCount() - 1, 5), QStringLiteral("Login"));
            for (int row = 0; row < trail->rowCount(); ++row) {
                QCOMPARE(trail->cellText(row, 1), QStringLiteral("kepala"));
                QCOMPARE(trail->cellText(row, 2), QStringLiteral("Jendela"));
            }
            admin.screenshot(QStringLiteral("4b-audit"));
        }

        // Each person's offKeys must be listed in mainKeys order, matching what offMainKeys
        // returns.
        const struct
        {
            QString user, password, division;
            QStringList offKeys;
        } staff[] = {{"siti", "Sandi-Siti-2", "Checker", {"data_importir", "user", "preference"}},
                     {"budi",
                      "Sandi-Budi-3",
                      "Maker",
                      {"edifact", "connection", "data_importir", "user", "maintenance", "preference"}}};
        for (const auto& person : staff) {
            // Each person starts a fresh Program, with its own startup and login, on the shared
            // data folder.
            Program p(dataDir);
            QVERIFY2(p.login(person.user, person.password), qPrintable(person.user));
            QCOMPARE(p.offMainKeys(), person.offKeys);
            QCOMPARE(p.w->statusPanel()->findChild<QLabel*>(QStringLiteral("lblNamaDivisi"))->text(),
                     QStringLiteral("Nama Divisi : ") + person.division);
            QVERIFY(!p.w->statusPanel()->warningShown());
            // Neither may open the users, settings or audit windows, whatever the way in.
            p.w->menuItem(QStringLiteral("user_list"))->trigger();
            p.w->menuItem(QStringLiteral("mpreference"))->trigger();
            p.w->menuItem(QStringLiteral("maudit"))->trigger();
            QCOMPARE(p.prompter.texts(), QStringList(3, MainWindow::accessDeniedMessage()));
            QVERIFY(!p.child<UsersWindow>(QStringLiteral("Fuser_list")));
            QVERIFY(!p.child<AuditWindow>(QStringLiteral("faudit")));
            // The division is lowercased in the file name, for example "5-login-checker".
            p.screenshot(QStringLiteral("5-login-") + person.division.toLower());
        }
    }
};

// QTEST_MAIN provides the main() that creates the application object and runs every private slot.
QTEST_MAIN(TestBranchSetup)
#include "tst_branchsetup.moc"
