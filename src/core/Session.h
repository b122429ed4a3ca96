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
    QString messageTitle = QStringLiteral("Pabeka 6.6");

    QString dataPath(const QString& relative) const { return dataDir + QLatin1Char('/') + relative; }
};
