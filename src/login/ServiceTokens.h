#pragma once
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <optional>

class Clock;
class Database;

// Credentials for unattended command-line runs (timers, cron jobs): a random token that acts with
// the rights of a division in place of a person, under a name (table SERVICE_TOKEN). Only a hash
// of the token is stored; the token itself is handed out once, by create(). A revoked token stays
// listed with the time of its revocation and never opens a run again; its name may be given to a
// new token.
//
// Changes return an Outcome whose message is the refusal to show (Indonesian); nothing is shown here.
class ServiceTokens
{
public:
    struct Entry
    {
        QString name;
        QString division;
        QString createdDate; // as stored, "yyyy-MM-dd HH:mm:ss"
        QString createdBy;   // the creator's user name; "" when unknown
        QString revokedDate; // "" while the token is in force
    };

    ServiceTokens(Database& db, Clock& clock) : m_db(db), m_clock(clock) {}

    // A new token for `division`, made by the user `createdByUserId` (may be empty). On success
    // *token holds the token text (64 hexadecimal digits), the only time it exists in the clear.
    // Names are 1 to 50 letters, digits, '.', '_' or '-', unique among the tokens in force.
    Outcome create(const QString& name, const QString& division, const QString& createdByUserId, QString* token);
    // Every token, in force or revoked, by name.
    QList<Entry> list() const;
    Outcome revoke(const QString& name);
    // The token in force whose hash matches `token`; nullopt for anything else.
    std::optional<Entry> authenticate(const QString& token) const;

private:
    Database& m_db;
    Clock& m_clock;
};
