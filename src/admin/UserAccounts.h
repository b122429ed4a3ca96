#pragma once
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class Database;
struct Session;

// A row of USER_LIST as the users window and `pabeka-cli user list` show it. The stored password
// never leaves this class: only whether there is one.
struct UserRecord
{
    qint64 id = 0;
    QString userName;
    QString fullName;
    QString division;
    QString createdDate; // as stored, "yyyy-MM-dd HH:mm:ss"
    bool hasPassword = false;
};

// What the users window (or the command line) asks to save.
struct UserEdit
{
    qint64 id = 0; // 0 for a new user
    QString userName;
    QString password; // empty on an existing user: the password stays as it is
    QString passwordAgain;
    QString fullName;
    QString division;
};

// The people who may log in, table USER_LIST. Users are never removed: deleting one makes it
// inactive, and inactive users neither log in nor appear here.
//
// Passwords are stored only as Argon2id hashes (PasswordHash); setting one needs it typed twice.
// A division is one of divisions() (letter case is corrected); any other text is refused, since
// the role rules would give it every command. The branch always keeps an active Administrator:
// administrators cannot be deleted, and the last one cannot be given another division.
//
// Every change returns an Outcome whose message is the text to show (the refusal, or
// savedMessage()); it never shows anything itself. Every change leaves an audit row naming the
// user changed, written with the change.
class UserAccounts
{
public:
    explicit UserAccounts(Session& session);

    // Active users by user name.
    QList<UserRecord> activeUsers() const;
    std::optional<UserRecord> activeUser(qint64 id) const;
    // Active users with this name, letter case ignored (as at login).
    QList<UserRecord> activeUsersNamed(const QString& userName) const;

    // Every refusal save() can give that does not concern the password: empty or too long fields,
    // an unknown division, a user name in use, the last Administrator demoted, a vanished user.
    Outcome checkWithoutPassword(const UserEdit& edit) const;
    // Adds (id 0) or changes a user; on success *savedId holds its id.
    Outcome save(const UserEdit& edit, qint64* savedId = nullptr);
    Outcome changePassword(qint64 id, const QString& password, const QString& passwordAgain);
    // Makes the user inactive; administrators are refused with cannotDeleteMessage().
    Outcome deactivate(qint64 id);

    static QStringList divisions();
    // The division as stored: one of divisions() matching the text without regard to case or
    // surrounding blanks, "" for anything else.
    static QString canonicalDivision(const QString& text);
    static bool isAdministrator(const QString& division);

    static constexpr int maxLength = 50;
    static QString savedMessage();
    static QString cannotDeleteMessage(const QString& userName);

private:
    QList<UserRecord> query(const QString& where, const QVariantList& params) const;
    Outcome checkPassword(const QString& password, const QString& passwordAgain) const;

    Session& m_session;
    Database& m_db;
    Clock& m_clock;
};
