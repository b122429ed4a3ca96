#pragma once
#include "db/Database.h"

#include <QString>

// The PostgreSQL server the tests use: the one PABEKA_PG_CONNINFO names, else the private one the
// test run starts (scripts/pg-server, the ctest fixture "pg_server"). Each test gets a database of
// its own, dropped when it is done.
struct PgTestServer
{
    // "" when there is none to use.
    static QString conninfo();
    // True when the server program is installed, so its absence is no reason to skip.
    static bool installed();
    // A new, empty database; its name in *name. Empty params with *error when it cannot be made.
    static Database::ServerParams createDatabase(QString* name, QString* error);
    // A new database with the schema and the shipped rows installed, copied from a template made
    // once for the whole run (laying the schema anew for every test took most of the server runs'
    // time).
    static Database::ServerParams createInstalledDatabase(QString* name, QString* error);
    static void dropDatabase(const QString& name);
};

// An empty database on the test server for one test, dropped when it goes away; `conninfo` is
// the connection string a user would give pabeka-cli for it.
struct EmptyServerDatabase
{
    QString name;
    QString error;
    Database::ServerParams params = PgTestServer::createDatabase(&name, &error);
    QString conninfo = PgTestServer::conninfo() + QStringLiteral(" dbname=") + name;
    ~EmptyServerDatabase()
    {
        if (!name.isEmpty())
            PgTestServer::dropDatabase(name);
    }
};

// Skips the test when there is no server to use. Under ctest (which starts the server and sets
// PABEKA_PG_REQUIRED) a server package that is installed but not reachable fails the test instead.
#define PABEKA_REQUIRE_PG_SERVER()                                                                                     \
    do {                                                                                                               \
        if (PgTestServer::conninfo().isEmpty()) {                                                                      \
            if (PgTestServer::installed() && qEnvironmentVariableIsSet("PABEKA_PG_REQUIRED"))                          \
                QFAIL("Server PostgreSQL terpasang tetapi tidak berjalan (fixture pg_server)");                        \
            QSKIP("Tidak ada server PostgreSQL yang berjalan: bagian server dilewati");                                \
        }                                                                                                              \
    } while (false)
