#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "core/ProgramArguments.h"
#include "login/Command.h"

#include <optional>

using CliOption = ProgramArguments::Option;

// Who may run a command. Every command that reads or changes the branch's data runs as a login
// (CliLogin) whose division must allow one Command of the window (Permissions), the same answer
// the window's menu item gives. Only a command that makes the database a login would need runs
// without one.
struct CliRight
{
    // The Command needed for these words (the command's arguments that are not options) by this
    // login (its user name; "" for a service token); std::nullopt lets any login run it.
    using ForWords = std::function<std::optional<Command>(const QStringList& words, const QString& loginName)>;

    // The same Command whatever the words.
    CliRight(Command command)
        : forWords([command](const QStringList&, const QString&) { return std::optional<Command>(command); })
    {
    }
    explicit CliRight(ForWords rule) : forWords(std::move(rule)) {}
    static CliRight withoutLogin()
    {
        CliRight right(ForWords{});
        right.login = false;
        return right;
    }

    bool login = true;
    ForWords forWords;
};

// One subcommand of pabeka-cli. Each command lives in its own Cmd*.cpp file and registers itself
// with a file-level CliCommandRegistrar, so adding a command touches no other file.
struct CliCommand
{
    QString name;
    QString usage;   // one line: arguments after the command name
    QString summary; // one line, Indonesian
    // The options of this command beside the ones every command takes (--data-dir, --key-file,
    // --user, --token-file, --password-stdin, --yes, --quiet, --help).
    // Anything else starting with "--" stops the command before it runs.
    QList<CliOption> options;
    CliRight right;
    // Receives the arguments after the command name; returns the process exit code.
    std::function<int(const QStringList& args)> run;
    // The command draws text (a report): it needs fonts, so the program starts as a GUI
    // application on the offscreen platform, still without any display.
    bool drawsPages = false;
    // The command reads a password of its own from standard input with --password-stdin (a new
    // user's); the login's password then comes from PABEKA_PASSWORD or the terminal.
    bool readsOwnPassword = false;
};

class CliCommandRegistry
{
public:
    static QList<CliCommand>& commands();
    static const CliCommand* find(const QString& name);
    // The options every command takes.
    static QList<CliOption> commonOptions();
    // The command this process runs, once its arguments were checked.
    static const CliCommand* running();
    static void setRunning(const CliCommand* command);
};

struct CliCommandRegistrar
{
    explicit CliCommandRegistrar(CliCommand command) { CliCommandRegistry::commands().append(std::move(command)); }
};

// Shared helpers of the commands.
namespace Cli {
// Standard output; with --quiet nothing written to it is shown.
QTextStream& out();
void setQuiet(bool quiet);
bool quiet();
QTextStream& err();
// Value of "--name VALUE" or "--name=VALUE"; "" when absent.
QString option(const QStringList& args, const QString& name);
bool flag(const QStringList& args, const QString& name);
// The arguments of the running command that are neither options nor option values.
QStringList positional(const QStringList& args);
// Prints the message and returns the exit code for bad usage (2).
int usageError(const QString& command, const QString& message);
} // namespace Cli
