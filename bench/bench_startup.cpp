// Start-up time on a large database: from opening the data folder to the login window on screen,
// the way main() does it. Usage: bench_startup [DATA_DIR] [SLIPS]
// Without DATA_DIR a temporary folder is filled with SLIPS generated slips (default 100000).
#include "BenchSupport.h"
#include "app/GuiPrompter.h"
#include "app/MainWindow.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "db/Database.h"
#include "setup/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    QString dataDir = args.size() > 1 ? args[1] : tmp.path();
    const int slips = args.size() > 2 ? args[2].toInt() : 100000;

    if (!BenchSupport::ensureDataFolder(dataDir, slips, out))
        return 1;

    QElapsedTimer timer;
    timer.start();
    Database db;
    GuiPrompter prompter;
    SystemClock clock;
    Session session(db, prompter, clock);
    session.dataDir = dataDir;
    if (!Startup(session).run({}))
        return 1;
    const qint64 connected = timer.elapsed();
    MainWindow window(session);
    window.load();
    window.showMaximized();
    QWidget* login = window.findChild<QWidget*>(QStringLiteral("flogin"));
    while (!login || !login->isVisible()) {
        QApplication::processEvents();
        login = window.findChild<QWidget*>(QStringLiteral("flogin"));
    }
    QApplication::processEvents();
    const qint64 shown = timer.elapsed();
    out << "slips in database: " << db.lookup(QStringLiteral("select count(*) as value_1 from sspcp")) << Qt::endl
        << "database checked and opened: " << connected << " ms" << Qt::endl
        << "login window shown: " << shown << " ms" << Qt::endl;
    return 0;
}
