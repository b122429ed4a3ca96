#pragma once
#include "db/Database.h"

#include <QString>

// Where a data folder's database lives and how to reach it, from [database] in its pabeka.ini:
//
//   backend=file          the encrypted pabeka.db in the folder (default), keyed with the key
//                         its key file keeps (DatabaseKey)
//   backend=postgresql    a database on a server, shared by the branch's workstations:
//                         host, port, database, user, sslmode, sslrootcert
//
// The server's password is never written in pabeka.ini: it comes from a libpq password file,
// `passfile` (default pabeka.pgpass in the data folder, which libpq reads only when it is
// owner-only), or the server needs none (a local socket with peer authentication, a client
// certificate). sslmode defaults to verify-full for a server reached over the network; a local
// socket needs no TLS.
struct DatabaseLocation
{
    enum class Backend { File, PostgreSql };

    Backend backend = Backend::File;
    QString host;
    QString port;
    QString database;
    QString user;
    QString sslmode;
    QString sslrootcert;
    QString passfile;

    static DatabaseLocation read(const QString& dataDir);
    // Writes the server's settings into the folder's pabeka.ini (owner-only), keeping the rest.
    bool writeServer(const QString& dataDir) const;
    // The password file a data folder's server settings name by default.
    static QString defaultPassfile(const QString& dataDir);
    // Writes `password` for this server into the folder's default password file, owner-only (libpq
    // reads a password file only when nobody else may read it), and names that file in `passfile`.
    // False with an Indonesian reason in *error when it cannot be written.
    bool writePassfile(const QString& dataDir, const QString& password, QString* error);

    // The connection settings for Database::openServer, sslmode filled in.
    Database::ServerParams serverParams() const;
    // The same, read from a libpq connection string ("host=... dbname=..." or a postgresql://
    // URI); false with the reason in *error when it cannot be read.
    static bool fromConninfo(const QString& conninfo, DatabaseLocation* location, QString* password, QString* error);

    // Opens the folder's database, whichever it is (a file with the key of `keyFile`, "" for the
    // folder's own; see DatabaseKey::open). False with an Indonesian reason in *error.
    static bool open(Database& db, const QString& dataDir, QString* error, const QString& keyFile = {},
                     bool* withOlderKey = nullptr);
    // A name for the database in messages: the file's path or user@host/database.
    QString shownName(const QString& dataDir) const;
};
