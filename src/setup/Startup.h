#pragma once
#include <QString>
#include <functional>
#include <utility>

struct Session;

// The program's start sequence, without windows: checks that the data folder holds the database,
// opens the one connection with the folder's key (DatabaseKey; or, for a folder whose pabeka.ini
// names a server, connects to it: see DatabaseLocation), refuses a database of a later version and
// brings one of an earlier version to the current layout (DatabaseUpkeep), carries an older
// installation's data over on the very first start, and loads the session values the rest of the
// program reads.
//
// Messages go through the session's prompter. The previous installation's folder is asked for
// through `choosePreviousFolder`, which returns "" when the user cancels.
class Startup
{
public:
    // `keyFile`: the database's key file when one is named; "" for the data folder's own.
    explicit Startup(Session& session, QString keyFile = {}) : m_session(session), m_keyFile(std::move(keyFile)) {}

    // True when the program may go on to its main window; false when it must end (the reason
    // has been shown). The session's dataDir must be set.
    bool run(const std::function<QString()>& choosePreviousFolder);

    static QString missingDatabaseMessage();

private:
    bool openFile();
    bool afterOpen(const std::function<QString()>& choosePreviousFolder);

    Session& m_session;
    QString m_keyFile;
    bool m_withOlderKey = false;
};
