#pragma once
// What the benchmarks share: a data folder filled with demo slips, many plain slips at once, the
// process's CPU time and peak size, and the machine's load (on a shared machine the wall clock also
// counts other programs).
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "setup/NewInstallation.h"
#include "slips/DemoData.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace BenchSupport {

// For QApplication's constructor: the benchmarks draw off screen unless a display is asked for.
inline int& offscreenUnlessSet(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// Makes a database in `dataDir` with `slips` demo slips unless the folder has one already.
inline bool ensureDataFolder(const QString& dataDir, int slips, QTextStream& out)
{
    if (QFile::exists(DataFolder::databasePath(dataDir)))
        return true;
    NewInstallation::Options options;
    options.adminPassword = QStringLiteral("bench");
    QString error;
    if (!NewInstallation::create(dataDir, options, &error)) {
        out << error << Qt::endl;
        return false;
    }
    Database db;
    DatabaseKey::open(db, dataDir);
    QElapsedTimer fill;
    fill.start();
    if (!DemoData(db).addSlips(slips, QDate::currentDate(), &error)) {
        out << error << Qt::endl;
        return false;
    }
    out << "filled " << slips << " slips in " << fill.elapsed() << " ms" << Qt::endl;
    return true;
}

inline qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().split(' ').value(0)) : QStringLiteral("?");
}

// The peak resident size of the process so far, in kilobytes.
inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Slips 1..count of bank 008, location 0101, received 1 March 2026, in status `tra`, with the
// message reference `snrf(i)` ("" for none), in one transaction.
inline void addSlips(TestSession& t, int count, const QString& tra, const std::function<QString(int)>& snrf = {})
{
    Transaction tx(t.db());
    Statement insert(t.db(), QStringLiteral("insert into SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TRA, SNRF, CAR) "
                                            "values ('008', '0101', ?, '2026-03-01', ?, ?, ?)"));
    for (int i = 1; i <= count; ++i) {
        const QString reference = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        insert.reset();
        insert.bindAll(
            {reference, tra, snrf ? QVariant(snrf(i)) : QVariant(),
             SlipKey::car(QStringLiteral("008"), QStringLiteral("0101"), reference, QStringLiteral("2026-03-01"))});
        insert.exec();
    }
    SlipCount::recount(t.db());
    tx.commit();
}

// Runs bench_anchor (beside this program) with `args` and returns its milliseconds; stops the bench
// when it fails.
inline double anchor(const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_anchor"), args);
    p.waitForFinished(-1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitCode() != 0 || !out.startsWith(QLatin1String("ANCHOR "))) {
        std::fprintf(stderr, "anchor %s failed: %s\n", qPrintable(args.value(0)),
                     qPrintable(QString::fromUtf8(p.readAllStandardError())));
        std::exit(1);
    }
    return out.mid(7).toDouble();
}

// The line scripts/bench reads: RESULT <work> <size> <program ms, comma-separated> <anchor ms, ...> <note>
inline int report(const QString& work, const QString& size, const QList<double>& program, const QList<double>& anchors,
                  const QString& note = QString())
{
    const auto list = [](const QList<double>& values) {
        QStringList parts;
        for (double v : values)
            parts << QString::number(v, 'f', 3);
        return parts.join(u',');
    };
    std::printf("RESULT\t%s\t%s\t%s\t%s\t%s\n", qPrintable(work), qPrintable(size), qPrintable(list(program)),
                qPrintable(list(anchors)), qPrintable(note));
    std::fflush(stdout);
    return 0;
}

} // namespace BenchSupport
