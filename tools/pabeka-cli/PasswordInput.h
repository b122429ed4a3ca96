#pragma once
#include <QString>
#include <QStringList>
#include <optional>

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

// A password given to a command: the value of `option`, read from standard input when that value
// is "-" (a password on the command line is visible to every user of the machine through ps), or
// the environment variable `variable`. "" when none is given.
QString passwordOption(const QStringList& args, const QString& option, const char* variable, const QString& prompt);

// A secret asked once: without echo on a terminal, one line of standard input otherwise.
QString readSecretOnce(const QString& prompt);

// One password asked once: on the terminal without echo after `prompt`, or one line of standard
// input when `fromStdin`. nullopt, with the reason printed, when there is no terminal to ask on.
std::optional<QString> readPasswordOnce(const QString& prompt, bool fromStdin);
