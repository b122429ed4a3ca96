/*
 * Copies the open database file, and its write-ahead log when that log holds anything, into new
 * files by reading through the connection itself. copyOwnFile streams one of the connection's
 * files into a NewFile and commits it. make() runs it first for the main file, then for the log
 * under a name taken from the main copy's name.
 */
#include "core/DatabaseFileCopy.h"

#include "db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool copyOwnFile(Database& db, Database::OwnFile which, const QString& folder, const NewFile::Names& names,
                 QString* path, QString* error)
{
    NewFile file(folder, names);
    if (!file.open()) {
        *error = file.error();
        return false;
    }
    QString why;
    if (!db.readOwnFile(
            which, [&file](QByteArrayView piece) { return file.write(piece); }, &why)) {
        *error = file.error().isEmpty() ? why : file.error();
        file.discard();
        return false;
    }
    if (!file.commit()) {
        *error = file.error();
        return false;
    }
    *path = file.path();
    return true;
}
} // namespace

bool DatabaseFileCopy::make(Database& db, const QString& folder, const NewFile::Names& names, QString* path,
                            QString* error)
{
    QString copy;
    if (!copyOwnFile(db, Database::OwnFile::Main, folder, names, &copy, error))
        return false;
    // An absent or empty log is not copied.
    if (QFileInfo(db.path() + QStringLiteral("-wal")).size() > 0) {
        const QString logName = QFileInfo(copy).fileName() + QStringLiteral("-wal");
        QString log;
        if (!copyOwnFile(
                db, Database::OwnFile::Log, folder,
                [logName](int attempt) { return attempt == 0 ? logName : QString(); }, &log, error)) {
            // Removing the main copy keeps the rule that a failed make leaves no file behind.
            QFile::remove(copy);
            return false;
        }
    }
    *path = copy;
    return true;
}
