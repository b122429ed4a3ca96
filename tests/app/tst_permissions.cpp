// Who may do what, through the real main window: for every command and each of the three
// divisions, every way in -- the menu item's key (F2..F9 and the others), each toolbar button and
// drop-down entry -- either runs the command or refuses it, and the buttons are on exactly when
// the command is allowed.
#include "app/AppCommands.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "login/Command.h"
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
enum Division { Administrator, Checker, Maker };
const char* const divisionNames[] = {"Administrator", "Checker", "Maker"};

// The rights of the three divisions, a row per command.
struct Rights
{
    Command command;
    bool allowed[3]; // Administrator, Checker, Maker
};
constexpr bool Y = true;
constexpr bool N = false;
const Rights matrix[] = {
    {Command::NewSlip, {Y, N, Y}},
    {Command::EditSlip, {Y, Y, Y}},
    {Command::UndoSlip, {Y, Y, Y}},
    {Command::SaveSlip, {Y, Y, Y}},
    {Command::BuildOrCancelSlip, {Y, Y, N}},
    {Command::CopySlip, {Y, N, N}},
    {Command::SearchSlips, {Y, Y, Y}},
    {Command::PrintSlip, {Y, Y, Y}},
    {Command::PreprintSlip, {Y, N, N}},
    {Command::RecapSlip, {Y, N, N}},
    {Command::SlipResponses, {Y, Y, N}},
    {Command::ImportSlipFile, {Y, Y, N}},
    {Command::ExportSlipFile, {Y, Y, Y}},
    {Command::LeaveSlips, {Y, Y, Y}},
    {Command::FirstSlip, {Y, Y, Y}},
    {Command::PreviousSlip, {Y, Y, Y}},
    {Command::NextSlip, {Y, Y, Y}},
    {Command::LastSlip, {Y, Y, Y}},
    {Command::OpenSlips, {Y, Y, Y}},
    {Command::OpenSlipSearch, {Y, Y, Y}},
    {Command::ExitProgram, {Y, Y, Y}},
    {Command::EdifactMessages, {Y, Y, N}},
    {Command::Communication, {Y, Y, N}},
    {Command::Translator, {Y, Y, Y}},
    {Command::Settings, {Y, N, N}},
    {Command::DocumentGroups, {Y, N, N}},
    {Command::OfficeData, {Y, N, N}},
    {Command::PayerData, {Y, N, N}},
    {Command::Backup, {Y, Y, N}},
    {Command::Restore, {Y, Y, N}},
    {Command::DeleteSlips, {Y, Y, N}},
    {Command::ImportData, {Y, Y, N}},
    {Command::ExportFlat, {Y, Y, N}},
    {Command::Compact, {Y, Y, N}},
    {Command::Users, {Y, N, N}},
    {Command::AuditLog, {Y, N, N}},
    {Command::About, {Y, Y, Y}},
};

// A logged-in main window over a database with one READY slip, in the mode (and editing state)
// where `command` is available.
struct Fixture
{
    TestSession t;
    MainWindow w{t.session()};

    bool start(const QString& division, Command command)
    {
        t.addSlip();
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), division);
        w.resize(1280, 800);
        w.load();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w.loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w.loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        if (t.session().userId.isEmpty())
            return false;
        const AppCommand& row = AppCommands::row(command);
        if (row.menu == QLatin1String("xsspcp") || row.editing != AppCommand::Editing::Ignored ||
            !row.navigationKey.isEmpty()) {
            w.menuItem(Command::OpenSlips)->trigger();
            if (row.editing == AppCommand::Editing::WhileEditing)
                QTest::keySequence(&w, w.menuItem(Command::EditSlip)->shortcut());
            if (w.isEditing() != (row.editing == AppCommand::Editing::WhileEditing))
                return false;
        }
        t.prompter().clear();
        return true;
    }

    // What the clerk sees: the windows shown, the bars, the editing flag and the status text.
    QString state() const
    {
        QStringList shown;
        for (QMdiSubWindow* frame : w.mdiArea()->subWindowList())
            if (frame->isVisible() && frame->widget())
                shown << frame->widget()->objectName();
        return shown.join(u',') +
               QStringLiteral("|main bar %1|record bar %2|editing %3|open %4|")
                   .arg(int(w.mainToolBar()->isVisible()))
                   .arg(int(w.recordToolBar()->isVisible()))
                   .arg(int(w.isEditing()))
                   .arg(int(w.isVisible())) +
               w.statusText();
    }
};

// One way in to a command.
struct Way
{
    QString name;
    QAction* button = nullptr; // nullptr: the menu item's key
    KeyedToolBar* bar = nullptr;
};

QList<Way> waysIn(const MainWindow& w, Command command)
{
    QList<Way> ways;
    if (QAction* item = w.menuItem(command))
        ways.append({QStringLiteral("key ") + item->shortcut().toString(), nullptr, nullptr});
    for (KeyedToolBar* bar : {w.mainToolBar(), w.recordToolBar(), w.navigationBar()})
        for (QAction* a : bar->actionsOf(command))
            ways.append({bar->objectName() + QLatin1Char(' ') + a->objectName(), a, bar});
    return ways;
}
} // namespace

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // The table below speaks of every command there is, and every button of the three bars runs
    // one of them (but the navigation bar's "List", which has nothing to do).
    void theMatrixCoversEveryCommandAndButton()
    {
        QList<Command> listed;
        for (const Rights& r : matrix)
            listed << r.command;
        QCOMPARE(listed, Commands::all());

        TestSession t;
        MainWindow w(t.session());
        for (KeyedToolBar* bar : {w.mainToolBar(), w.recordToolBar(), w.navigationBar()})
            for (int p = 1; p <= bar->count(); ++p) {
                const QAction* a = bar->at(p);
                if (a->isSeparator() || a->objectName() == QLatin1String("List"))
                    continue;
                QVERIFY2(bar->commandOf(a->objectName()), qPrintable(a->objectName()));
            }
    }

    void everyWayInFollowsTheDivision_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("allowed");
        for (int d : {Administrator, Checker, Maker})
            for (const Rights& r : matrix)
                QTest::addRow("%s, %s", divisionNames[d], qPrintable(Commands::name(r.command)))
                    << QString::fromLatin1(divisionNames[d]) << r.command << r.allowed[d];
    }

    void everyWayInFollowsTheDivision()
    {
        QFETCH(QString, division);
        QFETCH(Command, command);
        QFETCH(bool, allowed);
        // Each way in on a window of its own: a command that ran has changed what the next would see.
        qsizetype count = 1;
        for (qsizetype i = 0; i < count; ++i) {
            Fixture f;
            QVERIFY(f.start(division, command));
            const QList<Way> ways = waysIn(f.w, command);
            count = ways.size();
            QVERIFY(count > 0);
            const Way way = ways.at(i);
            const QString before = f.state();
            if (!way.button) {
                QTest::keySequence(&f.w, f.w.menuItem(command)->shortcut());
            } else {
                // A hidden button reports itself off whatever the rights; it is never clicked.
                if (way.button->isVisible())
                    QVERIFY2(way.button->isEnabled() == allowed, qPrintable(way.name));
                if (way.button->isEnabled())
                    way.button->trigger();
                else if (way.bar == f.w.mainToolBar())
                    f.w.runMainKey(way.button->objectName()); // what a click would reach if it could
                else
                    f.w.runRecordKey(way.button->objectName());
            }
            const QStringList said = f.t.prompter().texts();
            if (allowed) {
                QVERIFY2(!said.contains(MainWindow::accessDeniedMessage()), qPrintable(way.name));
                // A quiet refusal says nothing, so a command allowed shows it did something.
                if (AppCommands::row(command).quietRefusal)
                    QVERIFY2(!said.isEmpty() || f.state() != before, qPrintable(way.name));
            } else {
                const QStringList refusal = AppCommands::row(command).quietRefusal
                                                ? QStringList()
                                                : QStringList{MainWindow::accessDeniedMessage()};
                QVERIFY2(said == refusal, qPrintable(way.name + QStringLiteral(": ") + said.join(u'/')));
                QVERIFY2(f.state() == before, qPrintable(way.name + QStringLiteral(": ") + f.state()));
            }
        }
    }

    // The search list prints the reports the user may print and no others.
    void searchListOffersTheAllowedReports_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<bool>("recap");
        QTest::addColumn<bool>("responses");
        QTest::newRow("Administrator") << "Administrator" << true << true;
        QTest::newRow("Checker") << "Checker" << false << true;
        QTest::newRow("Maker") << "Maker" << false << false;
    }

    void searchListOffersTheAllowedReports()
    {
        QFETCH(QString, division);
        QFETCH(bool, recap);
        QFETCH(bool, responses);
        Fixture f;
        QVERIFY(f.start(division, Command::SearchSlips));
        QTest::keySequence(&f.w, f.w.menuItem(Command::SearchSlips)->shortcut());
        auto* list = f.w.findChild<QWidget*>(QStringLiteral("flistsspcp"));
        QVERIFY(list && list->isVisible());
        const auto button = [list](const char* name) { return list->findChild<QPushButton*>(QLatin1String(name)); };
        QVERIFY(button("bprint")->isEnabled());
        QCOMPARE(button("command3")->isEnabled(), recap);
        QCOMPARE(button("Command4")->isEnabled(), responses);
    }
};

QTEST_MAIN(TestPermissions)
#include "tst_permissions.moc"
