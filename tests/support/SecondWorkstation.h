#pragma once
#include "core/Session.h"
#include "db/Database.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestSession.h"

// Another workstation on the database of a TestSession: a connection, prompter and clock of its
// own, the same data folder and logged-in user.
class SecondWorkstation
{
public:
    explicit SecondWorkstation(TestSession& first) : m_session(m_db, m_prompter, m_clock)
    {
        m_ok = first.openAnother(m_db);
        m_session.dataDir = first.dataDir();
        m_session.userId = first.session().userId;
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_db.lastError(); }
    Session& session() { return m_session; }
    Database& db() { return m_db; }
    ScriptedPrompter& prompter() { return m_prompter; }

private:
    Database m_db;
    ScriptedPrompter m_prompter;
    FixedClock m_clock;
    Session m_session;
    bool m_ok = false;
};
