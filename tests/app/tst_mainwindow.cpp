/*
 * Qt Test cases for MainWindow: loading and the caption, login and its refusal, the forced
 * password change, per-division disabling of buttons and guarded commands, shortcuts and tooltips,
 * how MDI children are placed and sized, Ctrl+Tab, the exit question and the navigation bar.
 * Fixture builds a TestSession and a loaded, shown, active window. Most cases log in by typing
 * into the login window's boxes and clicking its button, then drive the window through menu items,
 * key sequences and clicks. Messages are read back from the session's scripted prompter rather
 * than from real boxes.
 */
#include "FakeRecordBrowser.h"
#include "admin/UserAccounts.h"
#include "app/AppCommands.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/StatusPanel.h"
#include "core/DataFolder.h"
#include "core/ProgramVersion.h"
#include "login/PasswordHash.h"
#include "login/PasswordRule.h"
#include "support/TestSession.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QtTest>

namespace {
// disabled() reports keys in this list's order, and the data rows are compared as whole
// QStringLists. Each row's expected keys must therefore follow this order. For example, Maker's
// record row reads Copy, edifact, rekap, respon, import_file.
const QStringList mainKeys{"sspcp",       "edifact",    "connection", "data_importir", "user",
                           "maintenance", "preference", "about",      "exit"};
// The hidden "preprint" button is left out: an invisible action always reports itself disabled.
const QStringList recordKeys{"new",   "edit",  "undo",   "save",        "Copy",        "edifact", "list",
                             "print", "rekap", "respon", "import_file", "export_file", "exit"};

// A loaded main window over a fresh database, shown and active so shortcuts and focus behave.
struct Fixture
{
    // Members are built in declaration order, so the session exists before w is built from it; w
    // is destroyed first.
    TestSession t;
    MainWindow w{t.session()};

    // load() comes before show() so the window opens with only the login visible. Waiting until
    // the window is active lets shortcuts and focus work for key-driven cases.
    Fixture()
    {
        w.resize(1100, 800);
        w.load();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Looks up a line edit of the login window by object name; the result is null if no such box
    // exists.
    QLineEdit* box(const char* name) { return w.loginWindow()->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    // Success is judged by whether the session now has a user id, not by any window's state. A
    // refusal or an open password-change form can each be told apart by the caller.
    bool login(const QString& user, const QString& password)
    {
        box("txtUserName")->setText(user);
        box("txtPassword")->setText(password);
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        return !t.session().userId.isEmpty();
    }

    // Creates user "u" with a password long enough for the rule, in the given division. An empty
    // division is allowed and gives the full name "Pengguna ".
    bool loginAs(const QString& division)
    {
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), division, QStringLiteral("Pengguna ") + division);
        return login(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"));
    }

    // True only when every main menu's action is both visible and enabled and the main toolbar is
    // visible. This is false at the login window and while a centred child window is open.
    bool menusUsable() const
    {
        for (QMenu* m : w.mainMenus())
            if (!m->menuAction()->isVisible() || !m->menuAction()->isEnabled())
                return false;
        return w.mainToolBar()->isVisible();
    }

    // Each key must name an action on the bar; action(key) is dereferenced without a null check.
    QStringList disabled(KeyedToolBar* bar, const QStringList& keys) const
    {
        QStringList off;
        for (const QString& key : keys)
            if (!bar->action(key)->isEnabled())
                off << key;
        return off;
    }
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every login rehashes the typed test password; the program's own cost is tested with the hash.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // The caption names the running program's version, whatever ver.ini (written at installation)
    // still says.
    void loadSetsCaptionFoldersAndShowsOnlyTheLogin_data()
    {
        // Covers an older version number, no ver.ini at all, and a section without the version
        // key. In all three the caption must show ProgramVersion::text().
        QTest::addColumn<QByteArray>("verIni");
        QTest::newRow("older ver.ini") << QByteArray("[Aplikasi]\r\nversion=6.6.2\r\n");
        QTest::newRow("ver.ini missing") << QByteArray();
        QTest::newRow("key missing") << QByteArray("[Aplikasi]\r\nnama=x\r\n");
    }

    void loadSetsCaptionFoldersAndShowsOnlyTheLogin()
    {
        QFETCH(QByteArray, verIni);
        // The caption joins the version, bank name and EDI number, and ends with a space. For
        // example: "PABEKA - <version> ( BANK CONTOH - 0400 ) ".
        const QString caption = QStringLiteral("PABEKA - %1 ( BANK CONTOH - 0400 ) ").arg(ProgramVersion::text());
        TestSession t;
        t.setSetting(QStringLiteral("nama_bank"), QStringLiteral("BANK CONTOH"));
        t.setSetting(QStringLiteral("edinumber"), QStringLiteral("0400"));
        // An empty verIni stands for the missing file, so nothing is written.
        if (!verIni.isEmpty()) {
            QFile ini(DataFolder::versionIniPath(t.dataDir()));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(verIni);
        }
        MainWindow w(t.session());
        w.resize(1000, 700);
        w.load();
        w.show();

        QCOMPARE(w.windowTitle(), caption);
        // load() must create each of these folders under the data folder.
        for (const char* sub : {"History", "History/Inbox", "History/Outbox", "History/Status", "Backup", "Temp"})
            QVERIFY2(QDir(t.dataDir() + QLatin1Char('/') + QLatin1String(sub)).exists(), sub);
        // Before any login only the login window may show: no DOC menu, main menus, toolbars or
        // navigation bar.
        QVERIFY(!w.docMenu()->menuAction()->isVisible());
        for (QMenu* m : w.mainMenus())
            QVERIFY(!m->menuAction()->isVisible());
        QVERIFY(!w.mainToolBar()->isVisible());
        QVERIFY(!w.recordToolBar()->isVisible());
        QVERIFY(!w.navigationBar()->isVisible());
        QVERIFY(w.loginWindow()->isVisible());
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // A wrong password for an active user and the right password for an inactive one must give the
    // same message. The user cannot tell which of the two applied.
    void refusedLoginEmptiesBothBoxes_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << true << "salah";
        QTest::newRow("inactive user") << false << "rahasia";
    }

    void refusedLoginEmptiesBothBoxes()
    {
        QFETCH(bool, active);
        QFETCH(QString, password);
        Fixture f;
        // The empty braces leave the full name blank; the last argument sets whether the account
        // is active.
        f.t.addUser(QStringLiteral("budi"), QStringLiteral("rahasia"), QStringLiteral("Administrator"), {}, active);

        QVERIFY(!f.login(QStringLiteral("budi"), password));

        QCOMPARE(f.t.prompter().texts(),
                 QStringList{"Username atau password yang anda masukkan salah, hubungi administrator anda !"});
        QCOMPARE(f.t.prompter().last().title, QStringLiteral("Peringatan salah username & password"));
        // Both boxes are cleared and the focus goes back to the user name, ready for a fresh try.
        QVERIFY(f.box("txtUserName")->text().isEmpty());
        QVERIFY(f.box("txtPassword")->text().isEmpty());
        QVERIFY(f.box("txtUserName")->hasFocus());
        QVERIFY(f.w.loginWindow()->isVisible());
        QVERIFY(!f.menusUsable());
    }

    void loginWindowMasksColoursAndStaysCentred()
    {
        Fixture f;
        QLineEdit* password = f.box("txtPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int('*'));
        // The focus is moved to the password box before the user-name box's colour is read.
        password->setFocus();
        QCOMPARE(f.box("txtUserName")->palette().color(QPalette::Base), QColor(230, 232, 242));

        // The resize takes effect through pending layout events. The check waits until the MDI
        // viewport spans the whole central widget before measuring.
        f.w.resize(1400, 1000);
        QTRY_COMPARE(f.w.mdiArea()->viewport()->width(), f.w.centralWidget()->width());
        const QWidget* frame = f.w.loginWindow()->parentWidget();
        const QSize area = f.w.mdiArea()->viewport()->size();
        // The login frame is centred across and sits a third of the leftover height down. For
        // example, with a viewport 900 high and a frame 300 high, y is (900 - 300) / 3 = 200. One
        // pixel of slack allows for rounding.
        QTRY_VERIFY(qAbs(frame->x() - (area.width() - frame->width()) / 2) <= 1);
        QVERIFY(qAbs(frame->y() - (area.height() - frame->height()) / 3) <= 1);
    }

    void loginShowsMenusAndTheStatusPanel()
    {
        Fixture f;
        f.t.addUser(QStringLiteral("budi"), QStringLiteral("Rahasia-Budi"), QStringLiteral("Administrator"),
                    QStringLiteral("Budi Santoso"));

        QVERIFY(f.login(QStringLiteral("budi"), QStringLiteral("Rahasia-Budi")));

        QVERIFY(!f.w.loginWindow()->isVisible());
        QVERIFY(f.menusUsable());
        QVERIFY(!f.w.recordToolBar()->isVisible());
        StatusPanel* panel = f.w.statusPanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblNamaUser"))->text(),
                 QStringLiteral("Nama User  : Budi Santoso"));
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblNamaDivisi"))->text(),
                 QStringLiteral("Nama Divisi : Administrator"));
        QVERIFY(panel->warningShown()); // no translator folder set in a fresh database
        const QWidget* frame = panel->parentWidget();
        // Unlike the login frame, the panel's top is a third of the viewport height itself,
        // without subtracting the frame's height.
        QCOMPARE(frame->y(), f.w.mdiArea()->viewport()->height() / 3);
        // x * 2 + width equal to the viewport width is the same as equal margins on both sides.
        QVERIFY(qAbs(frame->x() * 2 + frame->width() - f.w.mdiArea()->viewport()->width()) <= 1);
    }

    // A password from before new ones had to be long still opens the login, but the program goes
    // on only once its owner has chosen a new one that keeps the rule.
    void aShortPasswordIsChangedBeforeGoingOn()
    {
        Fixture f;
        const QString id =
            f.t.addUser(QStringLiteral("budi"), QStringLiteral("pendek"), QStringLiteral("Administrator"));
        // The short password still logs in (a user id is set), yet the menus stay off and the
        // new-password box takes the place of the password box.
        QVERIFY(f.login(QStringLiteral("budi"), QStringLiteral("pendek")));
        QVERIFY(!f.menusUsable());
        QVERIFY(f.box("txtPasswordBaru")->isVisible());
        QVERIFY(!f.box("txtPassword")->isVisible());
        QVERIFY(f.box("txtPasswordBaru")->hasFocus());
        auto* simpan = f.w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdSimpanPassword"));
        const struct
        {
            QString typed;
            QString again;
            QString said;
        } tries[] = {{QStringLiteral("baru"), QStringLiteral("baru"), PasswordRule::tooShortMessage()},
                     {QStringLiteral("Sandi-Baru-1"), QStringLiteral("Sandi-Baru-2"),
                      QStringLiteral("Password Dan Ulangi Password Tidak Sama")},
                     {QStringLiteral("Sandi-Baru-1"), QStringLiteral("Sandi-Baru-1"), UserAccounts::savedMessage()}};
        // Each try fills both new-password boxes and clicks save, and the newest message must
        // match. Too short gives the rule's message, a mismatch gives the "Tidak Sama" message,
        // and the third try gives the saved message. Only after the third try do the menus return.
        for (const auto& attempt : tries) {
            f.box("txtPasswordBaru")->setText(attempt.typed);
            f.box("txtUlangiPassword")->setText(attempt.again);
            QTest::mouseClick(simpan, Qt::LeftButton);
            QCOMPARE(f.t.prompter().last().text, attempt.said);
        }
        QVERIFY(f.menusUsable());
        QVERIFY(!f.w.loginWindow()->isVisible());
        QVERIFY(f.w.statusPanel() && f.w.statusPanel()->isVisible());
        // The stored password column must now verify against the new password.
        QVERIFY(PasswordHash::verify(
            f.t.db().lookup(QStringLiteral("select Password as value_1 from USER_LIST where User_id = ?"), {id}),
            QStringLiteral("Sandi-Baru-1")));
    }

    // A user with no division has nothing disabled, the same as an Administrator. Checker and
    // Maker lose the listed keys on each toolbar.
    void divisionDisablesItsButtons_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("mainOff");
        QTest::addColumn<QStringList>("recordOff");
        QTest::newRow("Administrator") << "Administrator" << QStringList() << QStringList();
        QTest::newRow("Checker") << "Checker" << QStringList{"data_importir", "user", "preference"}
                                 << QStringList{"new", "Copy", "rekap"};
        QTest::newRow("Maker") << "Maker" << QStringList{"edifact", "connection",  "data_importir",
                                                         "user",    "maintenance", "preference"}
                               << QStringList{"Copy", "edifact", "rekap", "respon", "import_file"};
        QTest::newRow("no division") << "" << QStringList() << QStringList();
    }

    void divisionDisablesItsButtons()
    {
        QFETCH(QString, division);
        QFETCH(QStringList, mainOff);
        QFETCH(QStringList, recordOff);
        Fixture f;
        QVERIFY(f.loginAs(division));

        QCOMPARE(f.disabled(f.w.mainToolBar(), mainKeys), mainOff);
        QCOMPARE(f.disabled(f.w.recordToolBar(), recordKeys), recordOff);

        // Every division can still open the entry form.
        f.w.menuItem(QStringLiteral("msspcp"))->trigger();
        QVERIFY(f.w.recordToolBar()->isVisible());
        QVERIFY(f.w.navigationBar()->isVisible());
        QVERIFY(f.w.docMenu()->menuAction()->isVisible());
        QVERIFY(!f.w.mainToolBar()->isVisible());
        QCOMPARE(f.w.statusText(), MainWindow::entryHint());
    }

    // SetToolbar(editing) switches save on and new and print off, and back again. Through every
    // switch, and through three rounds of opening the form and leaving it by xKeluar, the Maker's
    // role-disabled buttons must stay off.
    void roleDisabledRecordButtonsStayOffThroughEditing()
    {
        Fixture f;
        QVERIFY(f.loginAs(QStringLiteral("Maker")));
        KeyedToolBar* bar = f.w.recordToolBar();
        const QStringList roleOff{"Copy", "edifact", "rekap", "respon", "import_file"};
        for (int round = 0; round < 3; ++round) {
            f.w.menuItem(QStringLiteral("msspcp"))->trigger();
            for (bool editing : {true, false, true, false}) {
                f.w.SetToolbar(editing);
                for (const QString& key : roleOff)
                    QVERIFY2(!bar->action(key)->isEnabled(), qPrintable(key));
                // The menu items follow the same switch: xSimpan goes with editing, and xEdifact
                // goes against it.
                QCOMPARE(bar->action(QStringLiteral("save"))->isEnabled(), editing);
                QCOMPARE(bar->action(QStringLiteral("new"))->isEnabled(), !editing);
                QCOMPARE(bar->action(QStringLiteral("print"))->isEnabled(), !editing);
                QCOMPARE(f.w.menuItem(QStringLiteral("xSimpan"))->isEnabled(), editing);
                QCOMPARE(f.w.menuItem(QStringLiteral("xEdifact"))->isEnabled(), !editing);
            }
            f.w.menuItem(QStringLiteral("xKeluar"))->trigger();
            QVERIFY(f.menusUsable());
            QVERIFY(!bar->isVisible());
        }
    }

    void guardedCommandsRefuseWithoutTheirButton_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("slipMode");
        QTest::addColumn<bool>("refused");
        // Keys whose button the division lacks are refused. Rows with slipMode true use
        // record-toolbar keys, so the entry form is opened first. "Checker, Edifact" and the
        // Administrator rows are not refused, which matches edifact being absent from the
        // Checker's main-toolbar list above.
        QTest::newRow("Maker, Edifact") << "Maker" << QKeySequence("Ctrl+E") << false << true;
        QTest::newRow("Maker, Komunikasi") << "Maker" << QKeySequence("Ctrl+K") << false << true;
        QTest::newRow("Maker, Backup") << "Maker" << QKeySequence("Ctrl+B") << false << true;
        QTest::newRow("Maker, Compact") << "Maker" << QKeySequence("Ctrl+M") << false << true;
        QTest::newRow("Maker, Respon") << "Maker" << QKeySequence("F8") << true << true;
        QTest::newRow("Checker, Data KPBC") << "Checker" << QKeySequence("Ctrl+P") << false << true;
        QTest::newRow("Checker, Pengguna") << "Checker" << QKeySequence("Ctrl+G") << false << true;
        QTest::newRow("Checker, Setting") << "Checker" << QKeySequence("Ctrl+T") << false << true;
        QTest::newRow("Checker, Baru") << "Checker" << QKeySequence("F2") << true << true;
        QTest::newRow("Checker, Edifact") << "Checker" << QKeySequence("Ctrl+E") << false << false;
        QTest::newRow("Checker, Rekap") << "Checker" << QKeySequence("F7") << true << true;
        QTest::newRow("Administrator, Pengguna") << "Administrator" << QKeySequence("Ctrl+G") << false << false;
        QTest::newRow("Administrator, Respon") << "Administrator" << QKeySequence("F8") << true << false;
    }

    void guardedCommandsRefuseWithoutTheirButton()
    {
        QFETCH(QString, division);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, slipMode);
        QFETCH(bool, refused);
        Fixture f;
        // A stored slip: on an empty table the form would open on a new slip, where these are off.
        f.t.addSlip();
        QVERIFY(f.loginAs(division));
        if (slipMode)
            f.w.menuItem(QStringLiteral("msspcp"))->trigger();

        // The key goes to the main window, which is active, so its shortcuts receive it.
        QTest::keySequence(&f.w, keys);

        if (refused) {
            // A refusal must be the only message, titled "Pabeka", with just an OK button.
            QCOMPARE(f.t.prompter().texts(), QStringList{"Maaf Anda Tidak Memiliki Hak Akses "});
            QCOMPARE(f.t.prompter().last().title, QStringLiteral("Pabeka"));
            QCOMPARE(f.t.prompter().last().buttons, Prompter::Buttons::Ok);
        } else {
            // The command ran; what it says depends on the slip shown, never the refusal.
            QVERIFY(!f.t.prompter().texts().contains(MainWindow::accessDeniedMessage()));
        }
    }

    // Every command has a key of its own, shown in its menu and in the tooltip of every button
    // that runs it. The commands without a key are those that do nothing (or can never be reached).
    void everyCommandHasItsOwnKey()
    {
        // Every command except the two file commands must have a shortcut, and no two may share
        // one. Menu items must carry the same shortcut, and each button's tooltip must start with
        // the key in brackets. For example, the new-slip button reads "[F2] SSPCP Baru".
        Fixture f;
        const QList<Command> withoutKey{Command::ImportSlipFile, Command::ExportSlipFile};
        QSet<QString> keys;
        for (const AppCommand& c : AppCommands::all()) {
            if (withoutKey.contains(c.id))
                continue;
            QVERIFY2(!c.shortcut.isEmpty(), qPrintable(Commands::name(c.id)));
            // Keys are compared as QKeySequence strings, so two spellings of the same key count as
            // one.
            const QString key = QKeySequence(c.shortcut).toString();
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            if (!c.menu.isEmpty())
                QCOMPARE(f.w.menuItem(c.name)->shortcut(), QKeySequence(c.shortcut));
            for (QAction* a : f.w.buttonsOf(c.id))
                QVERIFY2(a->toolTip().startsWith(QLatin1Char('[') + key + QLatin1Char(']')), qPrintable(a->toolTip()));
        }
        // The keys the entry form keeps for itself are nobody else's.
        for (const char* own : {"F1", "F10", "Ctrl+S"})
            QVERIFY2(!keys.contains(QString::fromLatin1(own)), own);
        QCOMPARE(f.w.recordToolBar()->action(QStringLiteral("new"))->toolTip(), QStringLiteral("[F2] SSPCP Baru"));
        QCOMPARE(f.w.navigationBar()->action(QStringLiteral("Top"))->toolTip(),
                 QStringLiteral("[Ctrl+Home] Menuju data pertama"));
        QCOMPARE(f.w.docMenu()->title(), QStringLiteral("&DOC"));
    }

    // Both keys are guarded commands a Maker is refused, as the data rows above show for F8 and
    // Ctrl+E. An empty message list therefore shows that neither key reached its command while its
    // menu was hidden.
    void hiddenMenusTakeNoShortcuts()
    {
        Fixture f;
        QVERIFY(f.loginAs(QStringLiteral("Maker")));
        // Main mode: the slip menu is hidden, so F8 does not reach its guarded command.
        QTest::keySequence(&f.w, QKeySequence("F8"));
        // Slip mode: the main menus are hidden, so Ctrl+E does not either.
        f.w.menuItem(QStringLiteral("msspcp"))->trigger();
        QTest::keySequence(&f.w, QKeySequence("Ctrl+E"));
        QVERIFY(f.t.prompter().messages().isEmpty());
    }

    // While a centred child is open the menus are off. They come back only when the last such
    // child closes, whether through the window's Tutup button or its frame's close button. The
    // about window shows the branch and bank code from the settings.
    void closingACentredChildReenablesTheMenus()
    {
        Fixture f;
        f.t.setSetting(QStringLiteral("cabang"), QStringLiteral("Jakarta Kota"));
        f.t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));

        f.w.menuItem(QStringLiteral("mabout"))->trigger();
        auto* about = f.w.findChild<QWidget*>(QStringLiteral("fabout"));
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lcabang"))->text(), QStringLiteral("Jakarta Kota"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lkode_bank"))->text(), QStringLiteral("008"));
        QVERIFY(!f.menusUsable());
        const QWidget* frame = about->parentWidget();
        const QSize area = f.w.mdiArea()->viewport()->size();
        QVERIFY(qAbs(frame->x() - (area.width() - frame->width()) / 2) <= 1);
        QVERIFY(qAbs(frame->y() - (area.height() - frame->height()) / 3) <= 1);

        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdVersion")), Qt::LeftButton);
        auto* version = f.w.findChild<QWidget*>(QStringLiteral("fversion"));
        QVERIFY(version && version->isVisible());
        QTest::mouseClick(version->findChild<QPushButton*>(QStringLiteral("cmdTutup")), Qt::LeftButton);
        // The check polls, because the version window goes away after the click returns. findChild
        // returning null shows the window was destroyed, not just hidden.
        QTRY_VERIFY(!f.w.findChild<QWidget*>(QStringLiteral("fversion")));
        // The about window is still open here, so closing the version window alone keeps the menus
        // off.
        QVERIFY(about->isVisible());
        QVERIFY(!f.menusUsable());

        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdTutup")), Qt::LeftButton);
        QTRY_VERIFY(f.menusUsable());
        QVERIFY(!f.w.findChild<QWidget*>(QStringLiteral("fabout")));

        // A child closed by its frame's own close button counts the same.
        QMdiSubWindow* other = f.w.openCentred(new QWidget);
        QVERIFY(!f.menusUsable());
        other->close();
        QTRY_VERIFY(f.menusUsable());
    }

    // The about window's text windows: one of each, Enter and Escape work in all three, the focus
    // comes back to the about window, and the menus stay off while any of them is open.
    void aboutWindowsByKeyboard()
    {
        Fixture f;
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));
        QTest::keySequence(&f.w, QKeySequence(QStringLiteral("Ctrl+H")));
        auto* about = f.w.findChild<QWidget*>(QStringLiteral("fabout"));
        QVERIFY(about && about->isVisible());
        auto* version = about->findChild<QPushButton*>(QStringLiteral("cmdVersion"));
        // Return is pressed twice on the version button, yet only one "fversion" window may exist.
        for (int i = 0; i < 2; ++i) {
            version->setFocus();
            QTest::keyClick(version, Qt::Key_Return);
        }
        QCOMPARE(f.w.findChildren<QWidget*>(QStringLiteral("fversion")).size(), 1);
        auto* text = f.w.findChild<QWidget*>(QStringLiteral("fversion"));
        QTRY_VERIFY(text->isAncestorOf(QApplication::focusWidget()));

        // Enter presses the text window's default "&Tutup"; the about window is active again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!f.w.findChild<QWidget*>(QStringLiteral("fversion")));
        // Closing the text window by Return must hand the focus and the active subwindow back to
        // the about window.
        QTRY_VERIFY(about->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == about);
        QCOMPARE(f.w.mdiArea()->activeSubWindow()->widget(), about);

        // The about window closed first: a text window still open keeps the menus off.
        auto* aboutText = about->findChild<QPushButton*>(QStringLiteral("cmdAbout"));
        aboutText->setFocus();
        QTest::keyClick(aboutText, Qt::Key_Return);
        QTRY_VERIFY(f.w.findChild<QWidget*>(QStringLiteral("fabout1")));
        // The about text window took the front, so the about window is made active again before
        // Escape is sent to it.
        f.w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(about->parentWidget()));
        about->setFocus();
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!f.w.findChild<QWidget*>(QStringLiteral("fabout")));
        // The about window is gone but "fabout1" is still open, so the menus must stay off until
        // it closes too.
        QVERIFY(!f.menusUsable());
        auto* first = f.w.findChild<QWidget*>(QStringLiteral("fabout1"));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY(f.menusUsable());
    }

    // A child gets the room beside the main window's bars and no more, at the teller's screen size:
    // nothing of it lies under a bar or past the edge.
    void childWindowsFitBesideTheBars_data()
    {
        // Rows open real windows by their keys. "Ctrl+N, F5" is two chords: the entry form first,
        // then its search list, which must fit beside the record bar.
        QTest::addColumn<QString>("keys"); // "" opens a window asking for more room than any screen
        QTest::addColumn<QString>("window");
        QTest::newRow("EDIFACT") << QStringLiteral("Ctrl+E") << QStringLiteral("fedifactF");
        QTest::newRow("communication") << QStringLiteral("Ctrl+K") << QStringLiteral("Fconnection");
        QTest::newRow("maintenance") << QStringLiteral("Ctrl+B") << QStringLiteral("Fmaintenance");
        QTest::newRow("search list beside the record bar")
            << QStringLiteral("Ctrl+N, F5") << QStringLiteral("flistsspcp");
        QTest::newRow("about") << QStringLiteral("Ctrl+H") << QStringLiteral("fabout");
        QTest::newRow("oversized") << QString() << QStringLiteral("oversized");
    }
    void childWindowsFitBesideTheBars()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        Fixture f;
        // 1366 × 768 is the screen size the rows are checked against.
        f.w.resize(1366, 768);
        f.t.addSlip();
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));
        // The oversized window asks for 3000 × 2000 but allows 400 × 300. openCentred must shrink
        // it to fit rather than maximise it or let it overflow.
        if (keys.isEmpty()) {
            auto* big = new QWidget;
            big->setObjectName(window);
            big->setMinimumSize(400, 300);
            big->resize(3000, 2000);
            f.w.openCentred(big);
        } else {
            QTest::keySequence(&f.w, QKeySequence(keys));
        }
        auto* content = f.w.findChild<QWidget*>(window);
        QVERIFY(content);
        auto* frame = qobject_cast<QMdiSubWindow*>(content->parentWidget());
        QVERIFY(frame && frame->isVisible() && !frame->isMaximized());
        // The frame is a child of the viewport, so its geometry is in viewport coordinates.
        // contains() needs the whole frame inside, with no part under a bar or past the edge.
        const QRect room(QPoint(0, 0), f.w.mdiArea()->viewport()->size());
        QVERIFY2(room.contains(frame->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(frame->x())
                                                                  .arg(frame->y())
                                                                  .arg(frame->width())
                                                                  .arg(frame->height())
                                                                  .arg(room.width())
                                                                  .arg(room.height())));
    }

    // Ctrl+Tab turns the tabs of the window in front, in every tabbed window and wherever the focus
    // is in it (a button outside the tabs, a date box); it never brings the status panel (or any
    // other child) up over it.
    void ctrlTabTurnsTheTabsOfTheWindowInFront_data()
    {
        // The maintenance rows reach Fmaintenance through different keys. The focus column names a
        // child to start from instead of the window's own first focus.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus"); // "" for where the window puts it
        QTest::newRow("EDIFACT") << QStringLiteral("Ctrl+E") << QStringLiteral("fedifactF") << QString();
        QTest::newRow("EDIFACT, on Tutup")
            << QStringLiteral("Ctrl+E") << QStringLiteral("fedifactF") << QStringLiteral("Command5");
        QTest::newRow("communication") << QStringLiteral("Ctrl+K") << QStringLiteral("Fconnection") << QString();
        QTest::newRow("communication, on Refresh")
            << QStringLiteral("Ctrl+K") << QStringLiteral("Fconnection") << QStringLiteral("brefresh");
        QTest::newRow("maintenance") << QStringLiteral("Ctrl+R") << QStringLiteral("Fmaintenance") << QString();
        QTest::newRow("maintenance, in a date box")
            << QStringLiteral("Ctrl+B") << QStringLiteral("Fmaintenance") << QStringLiteral("dtTo");
        QTest::newRow("maintenance, on Tutup")
            << QStringLiteral("Ctrl+D") << QStringLiteral("Fmaintenance") << QStringLiteral("cmdTutup");
    }
    void ctrlTabTurnsTheTabsOfTheWindowInFront()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        QFETCH(QString, focus);
        Fixture f;
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));
        QTest::keySequence(&f.w, QKeySequence(keys));
        auto* content = f.w.findChild<QWidget*>(window);
        QVERIFY(content);
        auto* tabs = content->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        // The check waits until the new window has taken the focus, so the key goes to it rather
        // than to the main window.
        QTRY_VERIFY(content->isAncestorOf(QApplication::focusWidget()));
        if (!focus.isEmpty()) {
            QWidget* start = nullptr;
            // Several children may share the name; the last visible one is used, since the key
            // press must start from a widget that can hold the focus.
            for (QWidget* candidate : content->findChildren<QWidget*>(focus))
                if (candidate->isVisible())
                    start = candidate;
            QVERIFY(start);
            start->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(start->hasFocus() || start->isAncestorOf(QApplication::focusWidget()));
        }
        const int first = tabs->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        // The index wraps; for example, with three tabs, index 2 moves on to 0.
        QTRY_COMPARE(tabs->currentIndex(), (first + 1) % tabs->count());
        QCOMPARE(f.w.mdiArea()->activeSubWindow()->widget(), content);
        QVERIFY(content->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(tabs->currentIndex(), first);
        QCOMPARE(f.w.mdiArea()->activeSubWindow()->widget(), content);
        // The last subwindow in stacking order is the one on top. Ctrl+Tab must not have raised
        // the status panel or any other child above this window.
        const QList<QMdiSubWindow*> stacking = f.w.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacking.last()->widget(), content);
    }

    // Leaving the entry form must not leave it maximised to spread to the next window.
    void leavingTheEntryFormLeavesOtherWindowsTheirSize()
    {
        Fixture f;
        f.t.addSlip();
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));
        const QWidget* panel = f.w.statusPanel()->parentWidget();
        const QSize panelSize = panel->size();
        // Ctrl+N opens the entry form and F9 leaves it. The panel must keep its size, and the
        // about window opened next must not inherit a maximised state.
        QTest::keySequence(&f.w, QKeySequence(QStringLiteral("Ctrl+N")));
        QVERIFY(f.w.recordToolBar()->isVisible());
        QTest::keySequence(&f.w, QKeySequence(QStringLiteral("F9")));
        QTRY_VERIFY(f.menusUsable());
        // Pending resize events are handled before comparing the panel's size.
        QCoreApplication::processEvents();
        QCOMPARE(panel->size(), panelSize);
        QTest::keySequence(&f.w, QKeySequence(QStringLiteral("Ctrl+H")));
        auto* about = qobject_cast<QMdiSubWindow*>(f.w.findChild<QWidget*>(QStringLiteral("fabout"))->parentWidget());
        QVERIFY(!about->isMaximized());
        QVERIFY(about->width() < f.w.mdiArea()->viewport()->width());
    }

    void exitQuestion_data()
    {
        QTest::addColumn<bool>("viaLoginWindow");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Cancel") << false << int(Prompter::Answer::Cancel) << false;
        QTest::newRow("OK") << false << int(Prompter::Answer::Ok) << true;
        QTest::newRow("Tutup, Cancel") << true << int(Prompter::Answer::Cancel) << false;
        QTest::newRow("Tutup, OK") << true << int(Prompter::Answer::Ok) << true;
    }

    void exitQuestion()
    {
        QFETCH(bool, viaLoginWindow);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Fixture f;
        // The scripted answer is set before closing, so the exit question gets it without a real
        // box.
        f.t.prompter().answer(Prompter::Answer(answer));

        if (viaLoginWindow)
            QTest::mouseClick(f.w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdTutup")), Qt::LeftButton);
        else
            f.w.close();

        // Closing the window and the login window's Tutup both ask the same OK/Cancel question. OK
        // hides the window and closes the database; Cancel leaves both as they were.
        QCOMPARE(f.t.prompter().texts(), QStringList{"Apakah anda yakin untuk keluar dari program"});
        QCOMPARE(f.t.prompter().last().title, QStringLiteral("Konfirmasi keluar program"));
        QCOMPARE(f.t.prompter().last().buttons, Prompter::Buttons::OkCancel);
        QCOMPARE(f.w.isVisible(), !ends);
        QCOMPARE(f.t.db().isOpen(), !ends);
    }

    void navigationBarDrivesTheActiveRecordWindow()
    {
        Fixture f;
        QVERIFY(f.loginAs(QStringLiteral("Administrator")));
        // A FakeRecordBrowser is added as a subwindow and made active, so the navigation bar acts
        // on it.
        auto* rows = new FakeRecordBrowser(3, 0);
        f.w.mdiArea()->addSubWindow(rows)->show();
        f.w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(rows->parentWidget()));

        // Three Next triggers must leave the position at 2, and Top returns it to 0. shown() is
        // expected to be 4 after these four triggers, and no message may be raised.
        for (const char* key : {"Next", "Next", "Next"})
            f.w.navigationBar()->action(QString::fromLatin1(key))->trigger();
        QCOMPARE(rows->position(), 2);
        f.w.navigationBar()->action(QStringLiteral("Top"))->trigger();
        QCOMPARE(rows->position(), 0);
        QCOMPARE(rows->shown(), 4);
        QVERIFY(f.t.prompter().messages().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs each private slot, starting with initTestCase. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
