#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// One subcommand of pabeka-cli. Each command lives in its own Cmd*.cpp file and registers itself
// with a file-level CliCommandRegistrar, so adding a command touches no other file.
struct CliCommand
{
    QString name;
    QString usage;   // one line: arguments after the command name
    QString summary; // one line, Indonesian
    // Receives the arguments after the command name; returns the process exit code.
    std::function<int(const QStringList& args)> run;
    // The command draws text (a report): it needs fonts, so the program starts as a GUI
    // application on the offscreen platform, still without any display.
    bool drawsPages = false;
};

class CliCommandRegistry
{
public:
    static QList<CliCommand>& commands();
    static const CliCommand* find(const QString& name);
};

struct CliCommandRegistrar
{
    explicit CliCommandRegistrar(CliCommand command) { CliCommandRegistry::commands().append(std::move(command)); }
};

// Shared helpers of the commands.
namespace Cli {
QTextStream& out();
QTextStream& err();
// Value of "--name VALUE" or "--name=VALUE"; "" when absent.
QString option(const QStringList& args, const QString& name);
bool flag(const QStringList& args, const QString& name);
// The arguments that are neither options nor option values. `valued` lists options taking a value.
QStringList positional(const QStringList& args, const QStringList& valued);
// Prints the message and returns the exit code for bad usage (2).
int usageError(const QString& command, const QString& message);
} // namespace Cli
