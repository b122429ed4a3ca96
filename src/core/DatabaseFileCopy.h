#pragma once
#include "core/NewFile.h"

#include <QString>

class Database;

// A copy of the open database file as it lies on the disk, made through the connection's own
// handles: opening the file beside the connection would drop this program's locks on it
// (Database::readOwnFile). The copy is a new file of `folder` named by `names` (NewFile: whole
// and on the disk, or none at all); the file's write-ahead log, when it holds anything, goes
// beside it under the copy's name + "-wal", so the copy opens as the database was. The caller
// keeps other programs' writers out meanwhile (a transaction begun with the write lock), so the
// copy is one moment's file.
struct DatabaseFileCopy
{
    // False with the reason (Indonesian) in *error; nothing is left behind then.
    static bool make(Database& db, const QString& folder, const NewFile::Names& names, QString* path, QString* error);
};
