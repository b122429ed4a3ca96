#pragma once
#include <QString>

struct Session;

// Checks a user name and password against table USER_LIST and, on success, makes that user the
// session's user. Only active users (is_active = -1) can log in; an inactive user, an unknown
// name and a wrong password fail alike, with the same message, so the message tells nobody
// which user names exist.
//
// Passwords are Argon2id hashes (PasswordHash). A row written by an older version still holds
// the password as typed: it is accepted once when it matches exactly and is replaced by its hash
// on the spot. Slip keys need no refresh at login: every writer keeps CAR right (SlipKey).
class LoginService
{
public:
    struct Result
    {
        bool ok = false;
        QString userId;
        QString fullName;
        QString division;
        // The password is shorter than a new one may be (PasswordRule): it still opens the login,
        // and the user is asked for a new one.
        bool passwordTooShort = false;
    };

    explicit LoginService(Session& session) : m_session(session) {}

    // On success sets session.userId and returns the user's id, full name and division. On
    // failure clears session.userId, shows failureMessage() (OK, title failureTitle()) through
    // the session's prompter and returns ok = false. Either way one audit row names the user name
    // as typed.
    Result login(const QString& userName, const QString& password);

    static QString failureMessage();
    static QString failureTitle();

private:
    Result findUser(const QString& userName, const QString& password);
    void replaceTypedPassword(const QString& userId, const QString& typed, const QString& password);

    Session& m_session;
};
