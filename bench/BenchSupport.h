#pragma once
// What the benchmarks share: a data folder filled with demo slips, and the process's CPU time and
// the machine's load (on a shared machine the wall clock also counts other programs).
#include "core/DataFolder.h"
#include "db/Database.h"
#include "setup/NewInstallation.h"
#include "slips/DemoData.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <ctime>

namespace BenchSupport {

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
    db.open(DataFolder::databasePath(dataDir), DataFolder::databasePassword(dataDir));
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

} // namespace BenchSupport
