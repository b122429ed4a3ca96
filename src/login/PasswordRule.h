#pragma once
#include <QString>

// How long a new password must be, wherever one is set: the users window, a user's own change
// after login, `pabeka-cli init` and `pabeka-cli user`. Passwords set before the rule keep
// working; their owner is asked for a new one at the next login (LoginService::Result).
struct PasswordRule
{
    static constexpr int minimumLength = 8;

    static bool tooShort(const QString& password) { return password.size() < minimumLength; }
    // The refusal of a new password that is too short.
    static QString tooShortMessage();
    // Said to a user whose password predates the rule, right after the login.
    static QString changeRequestMessage();
};
