#pragma once
#include <QString>
#include <functional>

class Clock;
class Database;

// What every program of the installation (the window, pabeka-cli, skemaup) does to a data
// folder's database right after it connected, before anything else reads it:
//   1. a database of a later layout than this version knows is refused, and nothing is written
//      to it (SchemaVersion::refuseNewer);
//   2. a database of an earlier layout is copied, then brought to this version's layout
//      (SchemaVersion::upgrade): the file into the data folder's Backup/ as
//      pabeka_susunan<layout>_<time>.db, still under the key it had; without that copy nothing is
//      upgraded. A server's database cannot be copied from a workstation: `tell` receives how
//      its administrator copies it (pg_dump), and the upgrade then runs;
//   3. an older installation's file key is moved out of pabeka.ini (DatabaseKey::moveOutOfFolder);
//      a move that does not finish is told and tried again at the next start, the database
//      opening meanwhile as before;
//   4. ver.ini follows the program's version.
// Errors come back as Indonesian texts; the program must not go on then.
struct DatabaseUpkeep
{
    struct Options
    {
        QString dataDir;
        QString keyFile;           // "" for the folder's own (see DatabaseKey)
        bool withOlderKey = false; // the file was opened with the key of pabeka.ini
        // Runs after the copy and before the upgrade of an earlier layout (skemaup's additions).
        std::function<void(Database&)> beforeUpgrade;
    };
    using Tell = std::function<void(const QString&)>;

    static bool run(Database& db, const Options& options, Clock& clock, const Tell& tell, QString* error);

    // How a server's administrator copies the database before an upgrade from `layout`.
    static QString serverCopyAdvice(int layout, const QString& database);
};
