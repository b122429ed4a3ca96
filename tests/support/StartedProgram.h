#pragma once
#include "core/Session.h"
#include "db/Database.h"
#include "setup/Startup.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"

// A program's start on a data folder, as the window starts: a connection, prompter and clock of
// its own. `ok` tells whether the start went on to the login.
struct StartedProgram
{
    Database db;
    ScriptedPrompter prompter;
    FixedClock clock;
    Session session{db, prompter, clock};
    bool ok = false;

    explicit StartedProgram(const QString& dataDir, const QString& keyFile = {})
    {
        session.dataDir = dataDir;
        ok = Startup(session, keyFile).run({});
    }
};
