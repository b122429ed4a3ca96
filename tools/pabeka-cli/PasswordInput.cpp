/*
 * Reads passwords and other secrets from standard input, either as one plain line for scripts or
 * from a terminal with echo switched off. Every reader goes through readLine, which puts back the
 * saved terminal settings before it returns and drops a trailing carriage return, so input with CR
 * LF line ends compares equal. readPasswordFromInput asks twice through readNewPassword on a
 * terminal and gives "" when the two copies differ. passwordOption takes the option's value, reads
 * standard input when that value is "-", and otherwise falls back to the environment variable.
 */
#include "PasswordInput.h"

#include "CliCommand.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
QString readLine(bool hidden)
{
    termios saved{};
    // Echo is switched off only when hiding was asked for, stdin is a terminal and its settings
    // could be read; in every other case nothing is changed, so there is nothing to restore later.
    const bool tty = hidden && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    int c;
    // Reading stops at a newline or at end of input, and the newline itself is not kept; at end of
    // input the partial line read so far is returned.
    while ((c = std::getchar()) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter key was not echoed, so a newline goes to the error stream to move later
        // output off the prompt line.
        Cli::err() << Qt::endl;
    }
    QString text = QString::fromStdString(line);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

QString readPasswordFromInput(const QString& prompt)
{
    if (!isatty(STDIN_FILENO))
        return readLine(false);
    const NewPassword typed = readNewPassword(prompt, false);
    // A mismatch is reported and gives "", the same value as no input at all.
    if (typed.password != typed.again) {
        Cli::err() << "Password tidak sama." << Qt::endl;
        return {};
    }
    return typed.password;
}

NewPassword readNewPassword(const QString& prompt, bool fromStdin)
{
    if (fromStdin) {
        const QString line = readLine(false);
        // One line serves as both copies, so a caller comparing password with again always finds
        // them equal.
        return {true, line, line};
    }
    if (!isatty(STDIN_FILENO)) {
        Cli::err() << "Password hanya ditanyakan di terminal; dari skrip pakai --password-stdin." << Qt::endl;
        return {};
    }
    Cli::err() << prompt << ": " << Qt::flush;
    NewPassword typed{true, readLine(true), {}};
    // The repeat prompt lowercases the first letter of the prompt, so "Password baru" becomes
    // "Ulangi password baru: ".
    Cli::err() << "Ulangi " << prompt.left(1).toLower() << prompt.mid(1) << ": " << Qt::flush;
    typed.again = readLine(true);
    return typed;
}

QString passwordOption(const QStringList& args, const QString& option, const char* variable, const QString& prompt)
{
    const QString given = Cli::option(args, option);
    if (given == QLatin1String("-"))
        return readPasswordFromInput(prompt);
    if (!given.isEmpty())
        return given;
    return qEnvironmentVariable(variable);
}

QString readSecretOnce(const QString& prompt)
{
    if (isatty(STDIN_FILENO))
        Cli::err() << prompt << ": " << Qt::flush;
    return readLine(true);
}

std::optional<QString> readPasswordOnce(const QString& prompt, bool fromStdin)
{
    if (fromStdin)
        return readLine(false);
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    Cli::err() << prompt << ": " << Qt::flush;
    return readLine(true);
}
