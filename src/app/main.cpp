// pabeka: the program a bank branch runs to record and send customs payment slips.
#include "app/GuiPrompter.h"
#include "app/MainWindow.h"
#include "app/PreviousVersionDialog.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "db/Database.h"
#include "setup/Startup.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    // Without any display to talk to, Qt would abort at start; run headless instead (scripted
    // checks and demo runs on servers). A platform the caller chose is never overridden.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pabeka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pabeka"));

    Database db;
    GuiPrompter prompter;
    SystemClock clock;
    Session session(db, prompter, clock);
    session.dataDir = DataFolder::resolve(QApplication::arguments(), QApplication::applicationDirPath());

    if (!Startup(session).run([&prompter] { return PreviousVersionDialog::choose(prompter); }))
        return 1;

    MainWindow window(session);
    prompter.setParentWidget(&window);
    // Sized to the screen first: without a window manager "maximised" alone changes nothing.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.load();
    window.showMaximized();
    return QApplication::exec();
}
