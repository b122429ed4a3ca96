#pragma once
#include "core/DataFolder.h"
#include "db/Database.h"
#include "slips/DemoData.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

// The database of 100,000 demo slips that the tests of large tables start from. Making it takes
// most of a test run's time, so it is made once per run: ctest's fixture "large_database" runs
// make_large_database before the tests that need it, and each of them copies the file into its
// own data folder. A test program run by hand makes the file when it is missing.
namespace LargeDatabase {

constexpr int kSlips = 100000;

inline QString path()
{
    return QStringLiteral(PABEKA_LARGE_DATABASE);
}

// Makes the file anew: a fresh test database, the demo slips of the test clock's today, closed
// so that the write-ahead log is folded in, then moved into place whole.
inline bool make(QString* error)
{
    TestSession t(TestSession::Backend::File); // the tests copy the file
    if (!t.ok()) {
        *error = QStringLiteral("test database cannot be made");
        return false;
    }
    if (!DemoData(t.db()).addSlips(kSlips, t.clock().today(), error))
        return false;
    t.db().close();
    QDir().mkpath(QFileInfo(path()).absolutePath());
    const QString partial = path() + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::copy(DataFolder::databasePath(t.dataDir()), partial)) {
        *error = QStringLiteral("cannot write ") + partial;
        return false;
    }
    QFile::remove(path());
    if (!QFile::rename(partial, path())) {
        QFile::remove(partial);
        *error = QStringLiteral("cannot move ") + partial + QStringLiteral(" into place");
        return false;
    }
    return true;
}

inline bool ensure(QString* error)
{
    return QFileInfo::exists(path()) || make(error);
}

} // namespace LargeDatabase
