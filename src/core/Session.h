#pragma once
#include <QString>

class Clock;
class Database;
class Prompter;

// The values one running program shares between its parts: the open database, the folders,
// the logged-in user, and the ways to talk to the user and read the time. Owned by whoever
// starts the program (main(), pabeka-cli, a test); logic receives it by reference and never
// outlives it.
struct Session
{
    Session(Database& database, Prompter& prompterRef, Clock& clockRef)
        : db(database), prompter(prompterRef), clock(clockRef)
    {
    }

    Database& db;
    Prompter& prompter;
    Clock& clock;

    QString dataDir;       // no trailing separator
    QString translatorDir; // setting 'Direktori ENVOX', with its trailing separator
    QString userId;        // empty until a login succeeds
    QString userName;      // the login name of userId, for the audit trail and messages
    // A command line run that authenticated with a service credential instead of a person:
    // the credential's name (userId stays empty).
    QString serviceToken;
    // Where the acting person sits: the window, or the command line (pabeka-cli and its timers).
    enum class Origin { Window, CommandLine };
    Origin origin = Origin::Window;
    QString messageTitle = QStringLiteral("Pabeka 6.6");

    QString dataPath(const QString& relative) const { return dataDir + QLatin1Char('/') + relative; }
};
