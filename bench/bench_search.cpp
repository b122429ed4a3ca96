// The slip search list on a large database: from "&Cari" to the first page on screen, a sort by a
// heading, the keys of every ticked slip (what recap and print ask for), and the memory the program
// holds meanwhile. Targets at 1,000,000 slips: the first page under 0.5 s, under 100 MB resident.
// Usage: bench_search [DATA_DIR] [SLIPS]  (without DATA_DIR a temporary folder is filled with
// SLIPS generated slips, default 100000; a given folder is filled only when it has no database).
// Prints scripts/bench's RESULT lines (without anchors) after its own.
#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/Session.h"
#include "db/Database.h"
#include "reports/SlipSearchModel.h"
#include "reports/ui/flistsspcp.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

namespace {
// Resident and peak resident memory of this process in MB, from /proc.
QString memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    QString rss;
    QString peak;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto mb = [&line] { return QString::number(line.simplified().split(' ').value(1).toLongLong() / 1024); };
        if (line.startsWith("VmRSS:"))
            rss = mb();
        else if (line.startsWith("VmHWM:"))
            peak = mb();
    }
    return QStringLiteral("resident %1 MB, peak %2 MB").arg(rss, peak);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(BenchSupport::offscreenUnlessSet(argc), argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    const QString dataDir = args.size() > 1 ? args[1] : tmp.path();
    const int slips = args.size() > 2 ? args[2].toInt() : 100000;

    if (!BenchSupport::ensureDataFolder(dataDir, slips, out))
        return 1;

    Database db;
    if (!DatabaseKey::open(db, dataDir)) {
        out << "database cannot be opened: " << db.lastError() << Qt::endl;
        return 1;
    }
    ScriptedPrompter prompter;
    SystemClock clock;
    Session session(db, prompter, clock);
    session.dataDir = dataDir;

    flistsspcp window(session);
    window.resize(1366, 700);
    window.show();
    QApplication::processEvents();
    out << "before the search: " << memory() << Qt::endl;

    out << "machine load average " << BenchSupport::loadAverage() << " (the wall-clock figures include other programs)"
        << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = BenchSupport::cpuMs();
    window.search();
    window.list()->viewport()->repaint();
    QApplication::processEvents();
    const double firstPage = double(timer.nsecsElapsed()) / 1e6;
    const int listed = window.model()->listedRows();
    out << listed << " slips listed, first page shown in " << firstPage << " ms (" << BenchSupport::cpuMs() - cpu
        << " ms of CPU); " << memory() << Qt::endl;
    const QString size = QStringLiteral("%1 slips").arg(listed);
    QList<QStringList> results{{QStringLiteral("search-first-page"), QString::number(firstPage, 'f', 3), memory()}};

    for (const int column : {int(SlipSearchModel::PayerName), int(SlipSearchModel::Total)}) {
        timer.restart();
        window.model()->sortByColumn(column);
        window.list()->viewport()->repaint();
        const double sorted = double(timer.nsecsElapsed()) / 1e6;
        const QString heading = SlipSearchModel::headings().at(column);
        out << "sorted by " << heading << " in " << sorted << " ms; " << memory() << Qt::endl;
        results.append({QStringLiteral("search-sort-") + heading.section(u' ', 0, 0).toLower(),
                        QString::number(sorted, 'f', 3), memory()});
    }
    timer.restart();
    const QStringList keys = window.model()->checkedKeys();
    const double keysMs = double(timer.nsecsElapsed()) / 1e6;
    out << keys.size() << " ticked keys read in " << keysMs << " ms; " << memory() << Qt::endl;
    results.append({QStringLiteral("search-ticked-keys"), QString::number(keysMs, 'f', 3), memory()});
    for (const QStringList& r : std::as_const(results))
        BenchSupport::report(r.at(0), size, {r.at(1).toDouble()}, {}, r.at(2));
    for (const QString& m : prompter.texts())
        out << "message: " << m << Qt::endl;
    return 0;
}
