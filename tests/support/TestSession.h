#pragma once
#include "core/Session.h"
#include "db/Database.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <memory>

// A complete session on a fresh database in a temporary data folder: schema and shipped rows
// installed, a scripted prompter and a fixed clock. Everything is removed when it goes away.
// The database is a new encrypted file, or a new database on the test server (PgTestServer) for
// Backend::Server; PABEKA_TEST_ENGINE=server makes the server the default.
class TestSession
{
public:
    TestSession();
    // Starts from a copy of the database file `seed` (same password); a new database when empty.
    explicit TestSession(const QString& seed);
    // On the server (see PgTestServer) when `server`, else on a new file.
    enum class Backend { File, Server };
    explicit TestSession(Backend backend);
    ~TestSession();

    Session& session() { return *m_session; }
    Database& db() { return m_db; }
    ScriptedPrompter& prompter() { return m_prompter; }
    FixedClock& clock() { return m_clock; }
    QString dataDir() const { return m_dir.path(); }
    bool ok() const { return m_ok; }
    // Opens a second connection to the same database, as another program would.
    bool openAnother(Database& other) const;
    // Why ok() is false.
    QString error() const { return m_error; }

    // Inserts a slip with the given column values over a plain default one; returns its CAR.
    QString addSlip(const QVariantMap& values = {});
    // Sets a setting, creating its row when missing.
    void setSetting(const QString& id, const QString& value);
    // Adds the Administrator the test's pabeka-cli runs log in as (TestLogin) and returns its id.
    QString addAdministrator();
    // Adds an active user and returns its id.
    QString addUser(const QString& userName, const QString& password, const QString& division,
                    const QString& fullName = QString(), bool active = true);

    static QString fixture(const QString& name) { return QStringLiteral(PABEKA_FIXTURES "/") + name; }

private:
    void openFile(const QString& seed);
    bool pointDataFolderAtServer();

    QTemporaryDir m_dir;
    Database m_db;
    ScriptedPrompter m_prompter;
    FixedClock m_clock;
    std::unique_ptr<Session> m_session;
    bool m_ok = false;
    QString m_error;
    QString m_serverDatabase;
    Database::ServerParams m_serverParams;
};
