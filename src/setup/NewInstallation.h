#pragma once
#include "core/DatabaseLocation.h"

#include <QString>

class Database;

// Makes a new data folder ready for the program: the encrypted database with the schema, the
// shipped reference rows and the first Administrator, plus pabeka.ini (which holds no secret),
// ver.ini, about.txt and version.txt. The database's key is random unless one is chosen, and is
// kept outside the folder, in its key file (DatabaseKey); a key file that exists already is
// never replaced, its key is taken. Either all of it is made or nothing is: a folder that
// already holds a database is refused untouched.
//
// With a server in the options the database is made there instead, on an empty database the
// branch's IT made for it (a database with any table is refused untouched), all in one
// transaction; pabeka.ini then names the server, and a password given in the connection string
// goes to the owner-only password file pabeka.pgpass, never into pabeka.ini.
class NewInstallation
{
public:
    struct Options
    {
        QString adminUser = QStringLiteral("admin");
        QString adminPassword;
        QString adminFullName = QStringLiteral("Administrator");
        // The database's key; empty: the key file's when it exists, else a new random one.
        QString databasePassword;
        // The key file when another than the folder's own is named (see DatabaseKey).
        QString keyFile;
        // True when this installation replaces an older one: the first start then asks for the
        // older folder and carries its data over.
        bool carryOverOlderInstallation = false;
        // Backend PostgreSql: make the database on this server.
        DatabaseLocation server;
        QString serverPassword;
    };

    // False with an Indonesian explanation in *error.
    static bool create(const QString& dataDir, const Options& options, QString* error);

    // What every way onto a server checks before it writes anything: "" when the open server
    // database holds no table at all, else the Indonesian refusal.
    static QString notEmptyReason(Database& db, const QString& databaseName);

    // Makes what a data folder needs beside its database where it is missing, at every start: the
    // version and about files, the sub-folders, and the translator scripts shipped with the program
    // (a branch's own scripts are never replaced). A second workstation's folder, which starts with
    // only its pabeka.ini, is complete after its first start.
    static void finishFolder(const QString& dataDir);

private:
    static QString createOnServer(const QString& dataDir, const Options& options, const QString& adminHash);
};
