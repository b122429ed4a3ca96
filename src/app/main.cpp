// pabeka: the program a bank branch runs to record and send customs payment slips.
#include "app/GuiPrompter.h"
#include "app/MainWindow.h"
#include "app/PreviousVersionDialog.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/ProgramArguments.h"
#include "core/Session.h"
#include "db/Database.h"
#include "setup/Startup.h"
#include "widgets/QtTextsIndonesian.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace {
// The program's own options, and the toolkit's that a desktop or a test may pass (-platform, -style, ...).
ProgramArguments::Outcome checkArguments(int argc, char** argv)
{
    ProgramArguments check;
    check.program = QStringLiteral("pabeka");
    check.options = {{QStringLiteral("data-dir"), QStringLiteral("DIR")},
                     {QStringLiteral("key-file"), QStringLiteral("FILE")},
                     {QStringLiteral("help")},
                     {QStringLiteral("version")},
                     {QStringLiteral("reverse")},
                     {QStringLiteral("widgetcount")}};
    for (const char* toolkitOption : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
                                      "stylesheet", "session", "qwindowgeometry", "qwindowicon", "qwindowtitle"})
        check.options.append({QLatin1String(toolkitOption), QStringLiteral("NILAI")});
    check.usage = QStringLiteral("Pemakaian: pabeka [--data-dir DIR] [--key-file FILE] | --help | --version\n"
                                 "      Jendela Pabeka untuk folder data DIR (atau PABEKA_DATA_DIR, atau folder "
                                 "data instalasi).");
    check.takesPositional = false;
    check.singleDashLong = true;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return check.check(arguments);
}
} // namespace

int main(int argc, char** argv)
{
    if (const ProgramArguments::Outcome checked = checkArguments(argc, argv); checked != ProgramArguments::Run)
        return checked;
    // A window nobody can see would wait for ever for a user who cannot reach it: without a
    // display the program says so and ends. A platform the caller chose (xvfb-run, offscreen for
    // scripted checks) is always taken.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("pabeka: tidak ada layar (DISPLAY) yang ditemukan. Jalankan Pabeka di desktop, atau tanpa "
                   "layar dengan: xvfb-run pabeka --data-dir FOLDER\n",
                   stderr);
        return 2;
    }

    // Qt's own dialogs are its widget dialogs, never the desktop's: their texts are then the
    // program's Indonesian ones on every desktop (the print dialog's own file chooser included).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QtTextsIndonesian::install();
    // No display name: Qt would append it to every window's caption, and captions are the program's own texts.
    QApplication::setApplicationName(QStringLiteral("pabeka"));

    Database db;
    GuiPrompter prompter;
    SystemClock clock;
    Session session(db, prompter, clock);
    session.dataDir = DataFolder::resolve(QApplication::arguments(), QApplication::applicationDirPath());
    DataFolder::adoptGroupSharing(session.dataDir);

    if (!Startup(session, DatabaseKey::named(QApplication::arguments())).run([&prompter] {
            return PreviousVersionDialog::choose(prompter);
        }))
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
