// The keyboard in the child windows of the main window, walked the way a clerk without a mouse
// walks them: every Alt letter of a window does one thing and presses its button, Enter in a
// criterion box searches, and the last Tab stop before "&Tutup" is the window's main action.
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "login/PasswordHash.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// A main window logged in as an administrator, at the teller's screen size, with one window opened
// by its keys.
struct Workplace
{
    // The test session is declared before the window, because the window is built from t.session()
    // during member initialization.
    TestSession t;
    MainWindow w{t.session()};
    QWidget* window = nullptr;

    // If the main window never becomes active, construction stops and window stays null; every
    // test catches this with QVERIFY(p.window). Otherwise it adds a slip and an Administrator,
    // logs in through the login window, and then presses the keys on the main window. The child is
    // found by object name anywhere under the main window.
    explicit Workplace(const QString& keys, const QString& name)
    {
        w.resize(1366, 768);
        w.load();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return;
        t.addSlip();
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), QStringLiteral("Administrator"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk"))->click();
        // The sequence may hold two chords. "Ctrl+N, F5" first opens the entry form, and F5 then
        // opens the search list.
        QTest::keySequence(&w, QKeySequence(keys));
        window = w.findChild<QWidget*>(name);
    }

    // Returns the first tab widget inside the child, or null when the window has no tabs.
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>(); }

    // Shows tab `tab` (when the window has tabs) and puts the keyboard inside the window.
    void showTab(int tab)
    {
        // A tab of -1 leaves the window as it opened.
        if (tab >= 0)
            tabs()->setCurrentIndex(tab);
        // Lets the tab switch and any focus change finish before focus is checked.
        QCoreApplication::processEvents();
        // When focus is outside the child, it moves to the next widget in the focus chain after
        // the window, so later key presses land inside it. The prompter is then cleared, so that
        // messages from opening the window do not count.
        if (!window->isAncestorOf(QApplication::focusWidget()))
            window->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        t.prompter().clear();
    }

    // The shown widget of the window named `name`; of several, the one on the tab in front.
    template <typename T> T* shown(const QString& name) const
    {
        // Several tabs can hold widgets with the same object name, for example cmdAction on the
        // maintenance tabs. Only the widget on the tab in front is visible.
        for (T* child : window->findChildren<T*>(name))
            if (child->isVisible())
                return child;
        return nullptr;
    }

    // The Alt letters that reach the main window whatever the child: its shown menus and buttons.
    QStringList mainWindowLetters() const
    {
        // Texts without an ampersand give an empty mnemonic. These are dropped at the end, so that
        // only real letters count as taken.
        QStringList letters;
        for (QAction* menu : w.menuBar()->actions())
            if (menu->isVisible())
                letters << QKeySequence::mnemonic(menu->text()).toString();
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible() && !w.mdiArea()->isAncestorOf(b))
                letters << QKeySequence::mnemonic(b->text()).toString();
        letters.removeAll(QString());
        return letters;
    }
};

// What carries an Alt letter in a window: buttons, tabs, group boxes and labels with a buddy.
struct Letter
{
    QString key;   // "Alt+B"; empty when the text has none
    QString owner; // the text it stands in, for the failure message
    // True only for push buttons. Check boxes, radio and tool buttons are recorded too, but they
    // may go without a letter.
    bool pushButton = false;
};

// Only visible widgets count. A label counts only if it has a buddy, since otherwise its letter
// does nothing. A tab bar adds one entry per visible tab. Texts with no letter are still recorded,
// with an empty key.
QList<Letter> lettersShown(QWidget* window)
{
    QList<Letter> letters;
    const auto add = [&letters](const QString& text, bool pushButton = false) {
        letters.append({QKeySequence::mnemonic(text).toString(), text, pushButton});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), qobject_cast<QPushButton*>(w) != nullptr);
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    add(bar->tabText(i));
    }
    return letters;
}

// A button showing only symbols, such as "...", needs no letter: for "..." this returns false, so
// the push-button check lets it pass.
bool hasLetterOrDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}
} // namespace

class TestChildWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    // The minimum hashing cost keeps the user creation in every Workplace fast.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void everyLetterOfAWindowIsItsOwn_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::newRow("EDIFACT") << "Ctrl+E"
                                 << "fedifactF";
        QTest::newRow("communication") << "Ctrl+K"
                                       << "Fconnection";
        QTest::newRow("maintenance") << "Ctrl+R"
                                     << "Fmaintenance";
        QTest::newRow("settings") << "Ctrl+T"
                                  << "fpreference_envox";
        QTest::newRow("document groups") << "Ctrl+Shift+T"
                                         << "fDok_dasar";
        QTest::newRow("offices") << "Ctrl+P"
                                 << "fdata_kpbc";
        QTest::newRow("importers") << "Ctrl+I"
                                   << "fdata_importir";
        QTest::newRow("users") << "Ctrl+G"
                               << "Fuser_list";
        QTest::newRow("about") << "Ctrl+H"
                               << "fabout";
        QTest::newRow("entry form") << "Ctrl+N"
                                    << "fsspcp2";
        QTest::newRow("search list") << "Ctrl+N, F5"
                                     << "flistsspcp";
    }

    // On every tab of every child window: no two shown things share an Alt letter, none takes a
    // letter of the main window around it (its menus would win or share the key), and every button
    // with a word on it has a letter.
    void everyLetterOfAWindowIsItsOwn()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        Workplace p(keys, window);
        QVERIFY(p.window);
        // With no tabs, the loop runs once with tab -1 over the window as shown. With three tabs,
        // it runs for 0, 1 and 2.
        const int tabCount = p.tabs() ? p.tabs()->count() : 0;
        for (int tab = tabCount ? 0 : -1; tab < tabCount; ++tab) {
            p.showTab(tab);
            const QString where = window + QStringLiteral(" tab %1: ").arg(tab);
            // This is worked out again on each tab, after showTab, from whatever the main window
            // shows at that moment.
            const QStringList taken = p.mainWindowLetters();
            // Maps each key to the text that claimed it first, so that a clash names both owners.
            QHash<QString, QString> seen;
            for (const Letter& l : lettersShown(p.window)) {
                // A missing letter is accepted unless the widget is a push button whose text has a
                // letter or digit.
                if (l.key.isEmpty()) {
                    QVERIFY2(!l.pushButton || !hasLetterOrDigit(l.owner),
                             qPrintable(where + QStringLiteral("no letter on the button ") + l.owner));
                    continue;
                }
                QVERIFY2(!seen.contains(l.key),
                         qPrintable(where + l.key + QStringLiteral(": ") + seen.value(l.key) + " / " + l.owner));
                QVERIFY2(!taken.contains(l.key),
                         qPrintable(where + l.owner + QStringLiteral(" takes the main window's ") + l.key));
                seen.insert(l.key, l.owner);
            }
        }
    }

    // Each row's name pairs the button with what the letter must not reach instead. The test
    // checks that exactly one click arrives, that no popup opens and that the tab in front stays
    // the same.
    void altLetterPressesItsButton_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("button");
        QTest::newRow("backup, not its tab") << "Ctrl+B"
                                             << "Fmaintenance" << 1 << "Alt+B"
                                             << "cmdAction";
        QTest::newRow("export, not search") << "Ctrl+F"
                                            << "Fmaintenance" << 4 << "Alt+R"
                                            << "cmdAction";
        QTest::newRow("delete") << "Ctrl+D"
                                << "Fmaintenance" << 2 << "Alt+L"
                                << "cmdAction";
        QTest::newRow("EDIFACT cancel") << "Ctrl+E"
                                        << "fedifactF" << 1 << "Alt+R"
                                        << "Command7";
        QTest::newRow("log, not Help") << "Ctrl+K"
                                       << "Fconnection" << 1 << "Alt+L"
                                       << "cmdHapusLog";
        QTest::newRow("resend") << "Ctrl+K"
                                << "Fconnection" << 2 << "Alt+S"
                                << "reSend";
        QTest::newRow("refresh beside resend") << "Ctrl+K"
                                               << "Fconnection" << 2 << "Alt+R"
                                               << "refreshSts";
        QTest::newRow("users' delete") << "Ctrl+G"
                                       << "Fuser_list" << -1 << "Alt+A"
                                       << "cmdHapus";
        QTest::newRow("offices' delete") << "Ctrl+P"
                                         << "fdata_kpbc" << -1 << "Alt+A"
                                         << "bhapus";
        QTest::newRow("detail, not DOC") << "Ctrl+N, F5"
                                         << "flistsspcp" << -1 << "Alt+I"
                                         << "bdetail";
    }

    void altLetterPressesItsButton()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, letter);
        QFETCH(QString, button);
        Workplace p(keys, window);
        QVERIFY(p.window);
        p.showTab(tab);
        // Picks the button on the tab in front, since several tabs share the name.
        auto* pressed = p.shown<QPushButton>(button);
        QVERIFY(pressed && pressed->isEnabled());
        QSignalSpy clicks(pressed, &QPushButton::clicked);
        // Recorded so that the letter can be shown not to have switched tabs.
        const int shownTab = p.tabs() ? p.tabs()->currentIndex() : -1;

        // The letter goes to the focused widget, where a clerk's key press would go.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(letter));

        // This polls because a shortcut's click may arrive through the event loop. It also checks
        // that the button is pressed exactly once, not twice.
        QTRY_COMPARE(clicks.count(), 1);
        QVERIFY(!QApplication::activePopupWidget()); // no menu of the main window opened
        if (shownTab >= 0)
            QCOMPARE(p.tabs()->currentIndex(), shownTab);
    }

    void enterInACriterionBoxSearches_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("search");
        QTest::newRow("backup, from") << "Ctrl+B" << 1 << "dtFrom"
                                      << "cmdCari";
        QTest::newRow("backup, to") << "Ctrl+B" << 1 << "dtTo"
                                    << "cmdCari";
        QTest::newRow("delete, to") << "Ctrl+D" << 2 << "dtTo"
                                    << "cmdCari";
        QTest::newRow("export, from") << "Ctrl+F" << 4 << "dtFrom"
                                      << "cmdCari";
        QTest::newRow("restore, file") << "Ctrl+R" << 0 << "txtFile"
                                       << "cmdLihat";
        QTest::newRow("import 6.0, file") << "Ctrl+R" << 6 << "txtFile"
                                          << "cmdLihat";
    }

    // Enter in a date or file box runs the tab's search once, and nothing else of the window.
    void enterInACriterionBoxSearches()
    {
        QFETCH(QString, keys);
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, search);
        // Every row of this test is on the maintenance window, and each picks its tab explicitly.
        Workplace p(keys, QStringLiteral("Fmaintenance"));
        QVERIFY(p.window);
        p.showTab(tab);
        auto* searchButton = p.shown<QPushButton>(search);
        auto* command = p.shown<QPushButton>(QStringLiteral("cmdAction"));
        QVERIFY(searchButton && command);
        QSignalSpy searches(searchButton, &QPushButton::clicked);
        QSignalSpy commands(command, &QPushButton::clicked);
        // The criterion may be a compound widget, such as a date edit, whose focus sits on an
        // inner child. That is why the wait also accepts focus on any child of it.
        QWidget* criterion = p.shown<QWidget>(box);
        criterion->setFocus();
        QTRY_VERIFY(criterion->hasFocus() || criterion->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // Exactly one search, no run of the tab's main command, and the window still open.
        QCOMPARE(searches.count(), 1);
        QCOMPARE(commands.count(), 0);
        QVERIFY(p.window->isVisible());
    }

    // The close button's name differs between windows (cmdTutup, Command2, btutup), and so does
    // the main action's name.
    void lastStopBeforeTutupIsTheMainAction_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("action");
        QTest::newRow("backup") << "Ctrl+B"
                                << "Fmaintenance" << 1 << "cmdTutup"
                                << "cmdAction";
        QTest::newRow("delete") << "Ctrl+D"
                                << "Fmaintenance" << 2 << "cmdTutup"
                                << "cmdAction";
        QTest::newRow("import 5.5") << "Ctrl+O"
                                    << "Fmaintenance" << 3 << "cmdTutup"
                                    << "cmdAction";
        QTest::newRow("export") << "Ctrl+F"
                                << "Fmaintenance" << 4 << "cmdTutup"
                                << "cmdAction";
        QTest::newRow("compact") << "Ctrl+R"
                                 << "Fmaintenance" << 5 << "cmdTutup"
                                 << "cmdCompact";
        QTest::newRow("import 6.0") << "Ctrl+R"
                                    << "Fmaintenance" << 6 << "cmdTutup"
                                    << "cmdAction";
        QTest::newRow("connection log") << "Ctrl+K"
                                        << "Fconnection" << 1 << "Command2"
                                        << "cmdHapusLog";
        QTest::newRow("sent slips") << "Ctrl+K"
                                    << "Fconnection" << 2 << "Command2"
                                    << "reSend";
        QTest::newRow("users") << "Ctrl+G"
                               << "Fuser_list" << -1 << "cmdTutup"
                               << "cmdSimpan";
        QTest::newRow("settings") << "Ctrl+T"
                                  << "fpreference_envox" << -1 << "cmdTutup"
                                  << "cmdSimpan";
        QTest::newRow("offices") << "Ctrl+P"
                                 << "fdata_kpbc" << -1 << "btutup"
                                 << "bsimpan";
        QTest::newRow("importers") << "Ctrl+I"
                                   << "fdata_importir" << -1 << "btutup"
                                   << "bsimpan";
    }

    // Shift+Tab from "&Tutup" lands on the main action: a clerk tabbing on from the last box
    // reaches the action first, and Space there does not close the window instead.
    void lastStopBeforeTutupIsTheMainAction()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, close);
        QFETCH(QString, action);
        Workplace p(keys, window);
        QVERIFY(p.window);
        p.showTab(tab);
        auto* tutup = p.shown<QPushButton>(close);
        QVERIFY(tutup);
        // The focus reason is the same one that tabbing gives, so the button behaves as if reached
        // by Tab.
        tutup->setFocus(Qt::TabFocusReason);
        QVERIFY(tutup->hasFocus());

        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, which is what this key
        // click sends.
        QTest::keyClick(tutup, Qt::Key_Backtab, Qt::ShiftModifier);

        QCOMPARE(QApplication::focusWidget(), p.shown<QPushButton>(action));
        // Tabbing forward must land back on the close button. This shows that the main action sits
        // directly before it in both directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tutup);
    }
};

// The generated main() runs each data row of every private slot, with a fresh Workplace built for
// each row.
QTEST_MAIN(TestChildWindowKeys)
#include "tst_childwindowkeys.moc"
