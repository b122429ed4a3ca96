#pragma once
#include "core/DatabaseLocation.h"
#include "core/NewFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Clock;
class Database;

// Everything a branch needs to come back on a new PC, in one file sealed with a passphrase
// (SealedFile): every row of every table of its database (TableRows: a table a later layout adds
// comes along), the settings of pabeka.ini without the [database] section (where the database
// lives, and an older installation's key), and the translator scripts of the data folder. The
// database's key and a server's password never go in: the restore makes a new key, and a
// server's password is given to it.
//
// The backup reads the database as one moment's state while other programs go on writing (the
// file: one read transaction; a server: a repeatable-read, read-only one), so every count it
// holds matches the rows it holds. The file appears under its name only when whole, owner-only
// (NewFile), and never in place of another.
//
// The restore makes a working installation in a new data folder from it, on a new encrypted
// file (its key new and random, in the key file of the new folder, as a new installation gets)
// or on an empty server database. All or nothing: the folder is built beside its final name and
// renamed into place at the end, the server's rows are written in one transaction committed only
// once the whole file was read and proved; a wrong passphrase, a damaged or cut file, a refusal
// leaves no folder, no key file it made, and no row on the server. A backup of an earlier layout
// is restored as it was and then brought to this version's layout by the upkeep every start runs
// (on a file; a server takes only a backup of this version's layout); one of a later layout is
// refused.
//
// Errors come back as Indonesian texts; nothing is shown and nothing thrown.
class BranchBackup
{
public:
    struct Table
    {
        QString name;
        qint64 rows = 0;
    };
    struct Summary
    {
        QString path;    // the file written or read
        QDateTime taken; // when the backup was taken
        int layout = 0;  // the layout of the database it holds
        bool upgraded = false;
        QList<Table> tables;
        QStringList scripts;
        qint64 rows() const;
    };
    // `tableDone` is told each table with its rows; `progress` the rows done of all, and may ask
    // the work to stop (false) where nothing is left half done (WorkProgress's shape).
    struct Observer
    {
        std::function<void(const QString& table, qint64 rows)> tableDone;
        std::function<bool(qint64 done, qint64 total)> progress;
    };

    // Where a backup goes: a folder and the names to try there (NewFile).
    struct Target
    {
        QString folder;
        NewFile::Names names;
    };
    // Exactly the file `path`; one that exists is refused.
    static Target fileTarget(const QString& path);
    // A new file in `folder` named after the moment (pabeka-cabang-yyyyMMdd-HHmmss.cabang).
    static Target folderTarget(const QString& folder, const QDateTime& now);
    // Removes the oldest backups made by folderTarget() in `folder` past the newest `keep`; the
    // paths removed. Files of other names are never touched.
    static QStringList keepNewest(const QString& folder, int keep, QString* error);

    // Backs up the open database of `dataDir`.
    static bool backup(Database& db, const QString& dataDir, const Target& target, const QByteArray& passphrase,
                       const Observer& observer, QString* error, Summary* summary = nullptr);

    struct RestoreTo
    {
        QString dataDir;
        QString keyFile; // another key file than the new folder's own (see DatabaseKey)
        // Backend PostgreSql: the empty server database to restore onto.
        DatabaseLocation server;
        QString serverPassword;
    };
    static bool restore(const QString& path, const QByteArray& passphrase, const RestoreTo& to, Clock& clock,
                        const Observer& observer, QString* error, Summary* summary = nullptr);

    // "" when the folder may receive a restore, else why not.
    static QString refusedFolder(const QString& dataDir);
};
