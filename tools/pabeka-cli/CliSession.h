#pragma once
#include "ConsolePrompter.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "db/Database.h"

#include <memory>

// Opens the database of a data folder for a command, the way the program does at start:
// the folder from --data-dir (or PABEKA_DATA_DIR, or the current folder), the key from its key
// file (--key-file, PABEKA_KEY_FILE or the folder's own; see DatabaseKey), the upkeep of every
// start (DatabaseUpkeep), the translator folder from the settings; then the login of the one
// who runs the command and the check of its right (CliLogin).
class CliSession
{
public:
    explicit CliSession(const QStringList& args);

    // False, with the message already printed, when the database is missing or cannot be opened,
    // the login fails or the login may not run this command; failureCode() is the exit code then.
    bool open();
    int failureCode() const { return m_failureCode; }
    Session& session() { return *m_session; }
    Database& db() { return m_db; }

private:
    Database m_db;
    ConsolePrompter m_prompter;
    SystemClock m_clock;
    std::unique_ptr<Session> m_session;
    QString m_keyFile;
    QStringList m_args;
    int m_failureCode = 1;
};
