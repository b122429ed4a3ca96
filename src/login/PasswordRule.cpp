/*
 * Both messages insert minimumLength into their text, so the wording always states the same limit
 * that tooShort() checks.
 */
#include "login/PasswordRule.h"

QString PasswordRule::tooShortMessage()
{
    return QStringLiteral("Password Paling Sedikit %1 Karakter").arg(minimumLength);
}

QString PasswordRule::changeRequestMessage()
{
    return QStringLiteral("Password Anda Kurang Dari %1 Karakter, Harap Ganti Password Anda").arg(minimumLength);
}
