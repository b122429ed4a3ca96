#pragma once
#include "core/DatabaseLocation.h"

#include <QList>
#include <QString>
#include <functional>

class Database;

// Moves a data folder's installation from its encrypted file onto an empty database on a
// PostgreSQL server, whole: the schema as a new installation on a server lays it, then every row
// of every table of the file, every column by name, with its values as they are and its rowid (so
// rows keep their order), and each identity column set past the highest number copied (past the
// highest the file ever gave for USER_LIST), so later inserts never collide. All of it is one
// transaction on the server: a server database that holds any table is refused before anything
// is written, and a row the server refuses rolls everything back, names its table and row, and
// leaves the server database as empty as it was.
//
// The file must be at the layout this version installs; an older one is refused with the way to
// upgrade it first. The file is only read, and kept as it was. Its write lock is held from the
// first row read until pabeka.ini names the server, so a program on this folder cannot save a
// slip that would stay behind in the file. Only after the commit does pabeka.ini switch to the
// server; a password goes to the owner-only pabeka.pgpass, as a new installation keeps it.
class MoveToServer
{
public:
    struct TableCount
    {
        QString table;
        qint64 rows = 0;
    };
    // Told while a long table is copied (copied < total) and when a table is done (copied == total).
    using Progress = std::function<void(const QString& table, qint64 copied, qint64 total)>;

    MoveToServer(const QString& dataDir, const DatabaseLocation& server, const QString& serverPassword);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // The file's key file when another than the folder's own is named (see DatabaseKey).
    void setKeyFile(const QString& keyFile) { m_keyFile = keyFile; }

    // False with an Indonesian reason in *error: nothing was written to the server then, and the
    // data folder still uses its file.
    bool run(QString* error);

    // After run(): the tables copied, in the order they were copied, with their rows.
    const QList<TableCount>& copied() const { return m_copied; }

private:
    QString copyAll(Database& file, Database& server);

    QString m_dataDir;
    QString m_keyFile;
    DatabaseLocation m_server;
    QString m_serverPassword;
    Progress m_progress;
    QList<TableCount> m_copied;
};
