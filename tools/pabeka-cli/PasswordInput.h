#pragma once
#include <QString>

// Reads a password from the terminal without echoing it, asking twice to catch typing errors;
// from a pipe it reads one line. Returns "" when nothing usable was given.
QString readPasswordFromInput(const QString& prompt);

// A password being set, as typed twice. With `fromStdin` one line of standard input gives both
// (for scripts); otherwise it is asked twice on the terminal without echo. ok is false, with the
// reason already printed, when there is no terminal to ask on.
struct NewPassword
{
    bool ok = false;
    QString password;
    QString again;
};
NewPassword readNewPassword(const QString& prompt, bool fromStdin);
