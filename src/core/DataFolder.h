#pragma once
#include <QString>
#include <QStringList>

// Where the program keeps its data: pabeka.db, pabeka.ini, ver.ini, the translator scripts and
// the History/Backup/Temp folders; never the database's key (see DatabaseKey). `--data-dir DIR`
// or the environment variable PABEKA_DATA_DIR name it; otherwise the program's own folder, or
// /var/lib/pabeka for an installed program (installed programs live in read-only folders; see
// ProgramFolders).
struct DataFolder
{
    // Picks the folder from the arguments, then the environment, then the program's default.
    // The result has no trailing separator.
    static QString resolve(const QStringList& arguments, const QString& programDir);

    // Value of `--data-dir DIR` or `--data-dir=DIR`; "" when absent.
    static QString argumentValue(const QStringList& arguments, const QString& option);

    static QString databasePath(const QString& dataDir);
    static QString configPath(const QString& dataDir);
    static QString versionIniPath(const QString& dataDir);

    // The sub-folders made at every start, in the order they are made, owner-only (they hold
    // response archives, backups and flat files).
    static QStringList subfolders();
    static void makeSubfolders(const QString& dataDir);
    // In a data folder the branch's accounts share (FileHelpers::sharedWithGroup), everything this
    // process makes is readable and writable by the group too (umask 007); elsewhere nothing changes.
    static void adoptGroupSharing(const QString& dataDir);
};
