// Several workstations saving slips into one database at the same time, as real processes: each
// worker is this program again, saving through the entry form's own save (each slip taking the
// reference the form proposes from the counter). Afterwards the database must hold every slip
// each worker saved, once, with references that follow each other without a gap; the program
// exits with 1 when it does not.
//
//   bench_concurrent_save [--processes P] [--saves N] [--pg-conninfo CONNINFO] [--file]
//       P workers save N slips each into one new database on the server, then one process saves
//       the same P*N slips into another new one; prints saves per second of both.
//       --file does the same on one encrypted file besides.
//   bench_concurrent_save --sizes S1,S2,... [--runs R] [--pg-conninfo CONNINFO] [--file]
//       fills one new server database with demo slips up to each size in turn and times R single
//       saves at each (with --file, an encrypted file too).
//
// --processes 8 and --saves 1000 by default. CONNINFO names a server and a role that may create
// databases (each run makes its own and drops it); without it a private server is started in a
// temporary folder with scripts/pg-server and stopped at the end.
//
// Prints RESULT lines for scripts/bench: the program column is P processes, the anchor column one
// process doing the same saves (for --sizes: the server, and the file as anchor).
#include "BenchSupport.h"
#include "core/DatabaseLocation.h"
#include "core/SlipCount.h"
#include "db/Database.h"
#include "setup/NewInstallation.h"
#include "slips/DemoData.h"
#include "support/SavedSlips.h"
#include "support/SlipSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

[[noreturn]] void stop(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// The server the run uses: the one named, or a private one for the run's length.
class Server
{
public:
    explicit Server(const QString& conninfo) : m_conninfo(conninfo)
    {
        if (!m_conninfo.isEmpty())
            return;
        // Not a QTemporaryDir: started by root the server runs as another user, who must reach it.
        m_dir = QDir::temp().filePath(QStringLiteral("pabeka-bench-pg-%1").arg(QCoreApplication::applicationPid()));
        QProcess p;
        p.start(script(), {QStringLiteral("start"), m_dir});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            stop(QStringLiteral("private server not started: ") + QString::fromUtf8(p.readAllStandardError()));
        m_conninfo = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    ~Server()
    {
        if (!m_dir.isEmpty())
            QProcess::execute(script(), {QStringLiteral("stop"), m_dir});
    }
    const QString& conninfo() const { return m_conninfo; }

private:
    static QString script() { return QStringLiteral(PABEKA_SOURCE_DIR "/scripts/pg-server"); }
    QString m_conninfo;
    QString m_dir;
};

// A new data folder with its database: a new database on the server, or an encrypted file, with
// the demo reference rows (bank settings, offices) a slip needs. The server's database is dropped
// with it.
class Branch
{
public:
    explicit Branch(const Server* server)
    {
        static int made = 0;
        NewInstallation::Options options;
        options.adminPassword = QStringLiteral("bench-admin");
        if (server) {
            m_admin = server->conninfo();
            m_name = QStringLiteral("pabeka_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
            Database admin;
            if (!admin.openServer({{QStringLiteral("dbname"), m_admin}}, Database::OpenMode::CreateIfMissing) ||
                !admin.exec(QStringLiteral("CREATE DATABASE %1").arg(m_name)))
                stop(QStringLiteral("no database made on the server: ") + admin.lastError());
            QString password, error;
            if (!DatabaseLocation::fromConninfo(m_admin + QStringLiteral(" dbname=") + m_name, &options.server,
                                                &password, &error))
                stop(error);
            options.serverPassword = password;
        }
        QString error;
        if (!NewInstallation::create(m_dir.path(), options, &error))
            stop(error);
        if (!DatabaseLocation::open(m_db, m_dir.path(), &error) || !DemoData(m_db).addReferenceData())
            stop(QStringLiteral("reference rows: ") + error + m_db.lastError());
    }
    ~Branch()
    {
        m_db.close();
        if (m_name.isEmpty())
            return;
        Database admin;
        if (admin.openServer({{QStringLiteral("dbname"), m_admin}}, Database::OpenMode::CreateIfMissing))
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    QString dataDir() const { return m_dir.path(); }
    Database& db() { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_admin;
    QString m_name;
    Database m_db;
};

// `processes` workers save `saves` slips each into a new database at once; the milliseconds from
// the first start to the last end. Stops the bench when anything is lost or doubled.
double concurrentSaves(const Server* server, int processes, int saves)
{
    Branch branch(server);
    std::vector<std::unique_ptr<QProcess>> workers;
    // Waited for in an event loop, which reads every worker's output as it comes: a worker whose
    // pipe filled up would wait for the reader instead of saving.
    QEventLoop loop;
    int running = processes;
    const auto ended = [&] {
        if (--running == 0)
            loop.quit();
    };
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < processes; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        QProcess* w = workers.back().get();
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(w, &QProcess::finished, &loop, ended);
        QObject::connect(w, &QProcess::errorOccurred, &loop, [ended](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                ended();
        });
        w->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("worker"), branch.dataDir(), QString::number(saves)});
    }
    if (running > 0)
        loop.exec();
    QList<QStringList> saved;
    bool allSaved = true;
    for (auto& w : workers) {
        allSaved = allSaved && w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0;
        QStringList cars;
        for (const QString& line : QString::fromUtf8(w->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            cars << line.section(u' ', 1);
        saved << cars;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QStringList faults = SavedSlips::faults(branch.db(), saved);
    qint64 said = 0;
    for (const QStringList& cars : saved)
        said += cars.size();
    if (said != qint64(processes) * saves)
        faults << QStringLiteral("%1 saves reported, %2 expected").arg(said).arg(qint64(processes) * saves);
    if (!allSaved || !faults.isEmpty())
        stop(QStringLiteral("%1 x %2 saves on the %3: a worker failed or slips were lost or doubled:\n  %4")
                 .arg(processes)
                 .arg(saves)
                 .arg(server ? QStringLiteral("server") : QStringLiteral("file"))
                 .arg(faults.mid(0, 20).join(QStringLiteral("\n  "))));
    return ms;
}

void compare(const Server* server, int processes, int saves)
{
    const QString engine = server ? QStringLiteral("server") : QStringLiteral("file");
    const qint64 total = qint64(processes) * saves;
    std::fprintf(stderr, "%s: %d processes x %d saves ...\n", qPrintable(engine), processes, saves);
    const double many = concurrentSaves(server, processes, saves);
    std::fprintf(stderr, "%s: 1 process x %lld saves ...\n", qPrintable(engine), total);
    const double one = concurrentSaves(server, 1, int(total));
    const double manyRate = total / (many / 1000.0);
    const double oneRate = total / (one / 1000.0);
    out() << engine << ": " << processes << " processes saved " << total << " slips in " << qRound(many) << " ms ("
          << qRound(manyRate) << " saves/s); one process the same in " << qRound(one) << " ms (" << qRound(oneRate)
          << " saves/s); nothing lost or doubled" << Qt::endl;
    BenchSupport::report(QStringLiteral("concurrent saves (%1)").arg(engine),
                         QStringLiteral("%1x%2 slips").arg(processes).arg(saves), {many}, {one},
                         QStringLiteral("%1 processes %2 saves/s, one process %3 saves/s; anchor: one process, same "
                                        "saves; load %4")
                             .arg(processes)
                             .arg(qRound(manyRate))
                             .arg(qRound(oneRate))
                             .arg(BenchSupport::loadAverage()));
}

// Median milliseconds of `runs` single saves from the entry form into the branch's database.
double singleSaves(Branch& branch, int runs)
{
    SlipSaver saver(branch.db(), branch.dataDir(), QStringLiteral("1"));
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        saver.fill();
        QElapsedTimer timer;
        timer.start();
        if (saver.save().isEmpty())
            stop(QStringLiteral("save failed: ") + saver.why());
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Grows each database to every size in turn (demo slips) and times single saves there.
void savesAtSizes(const Server* server, bool file, const QList<qint64>& sizes, int runs)
{
    std::unique_ptr<Branch> onServer = std::make_unique<Branch>(server);
    std::unique_ptr<Branch> onFile = file ? std::make_unique<Branch>(nullptr) : nullptr;
    quint32 seed = 1;
    for (qint64 size : sizes) {
        QList<double> program, anchors;
        for (Branch* branch : {onServer.get(), onFile.get()}) {
            if (!branch)
                continue;
            const qint64 have = SlipCount::read(branch->db());
            QElapsedTimer fill;
            fill.start();
            // In steps, so that no transaction holds a million rows.
            for (qint64 left = size - have; left > 0; left -= 100000) {
                QString error;
                if (!DemoData(branch->db(), ++seed)
                         .addSlips(int(std::min<qint64>(left, 100000)), QDate::currentDate(), &error))
                    stop(QStringLiteral("demo slips: ") + error);
            }
            std::fprintf(stderr, "%s filled to %lld slips in %lld ms\n", branch == onServer.get() ? "server" : "file",
                         SlipCount::read(branch->db()), fill.elapsed());
            (branch == onServer.get() ? program : anchors) << singleSaves(*branch, runs);
        }
        out() << size << " slips: a save takes " << program.value(0) << " ms on the server";
        if (file)
            out() << ", " << anchors.value(0) << " ms on the file";
        out() << " (median of " << runs << ")" << Qt::endl;
        BenchSupport::report(QStringLiteral("save (server)"), QStringLiteral("%1 slips").arg(size), program, anchors,
                             QStringLiteral("median of %1 saves; anchor: the same on the file; load %2")
                                 .arg(runs)
                                 .arg(BenchSupport::loadAverage()));
    }
}

QString option(QStringList& args, const QString& name, const QString& fallback = QString())
{
    const int at = args.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= args.size())
        stop(name + QStringLiteral(" needs a value"));
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("worker") && args.size() == 3) {
        QTextStream saved(stdout);
        return SlipSaver::run(args.at(1), QStringLiteral("1"), args.at(2).toInt(), saved);
    }
    const int processes = option(args, QStringLiteral("--processes"), QStringLiteral("8")).toInt();
    const int saves = option(args, QStringLiteral("--saves"), QStringLiteral("1000")).toInt();
    const QString conninfo = option(args, QStringLiteral("--pg-conninfo"));
    const QString sizes = option(args, QStringLiteral("--sizes"));
    const int runs = option(args, QStringLiteral("--runs"), QStringLiteral("20")).toInt();
    const bool file = args.removeAll(QStringLiteral("--file")) > 0;
    if (!args.isEmpty() || processes < 1 || saves < 1 || runs < 1) {
        std::fprintf(stderr, "usage: see the head of bench/bench_concurrent_save.cpp\n");
        return 2;
    }
    // Static, so that a stop on the way (std::exit) still stops a private server.
    static Server server(conninfo);
    if (!sizes.isEmpty()) {
        QList<qint64> list;
        for (const QString& s : sizes.split(u','))
            list << s.toLongLong();
        std::sort(list.begin(), list.end());
        savesAtSizes(&server, file, list, runs);
        return 0;
    }
    compare(&server, processes, saves);
    if (file)
        compare(nullptr, processes, saves);
    return 0;
}
