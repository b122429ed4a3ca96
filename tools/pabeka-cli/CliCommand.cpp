/*
 * Keeps the process-wide command list, the command being run and the quiet switch in
 * function-local statics, and parses option, flag and positional arguments. Because the list is
 * function-local, each Cmd file's namespace-scope registrar can append to it whatever the order in
 * which files are initialised. Once setRunning has named a command, positional() also knows that
 * command's value-taking options. out() reads the quiet flag on every call, so setQuiet must come
 * before anything is written.
 */
#include "CliCommand.h"

QList<CliCommand>& CliCommandRegistry::commands()
{
    static QList<CliCommand> list;
    return list;
}

const CliCommand* CliCommandRegistry::find(const QString& name)
{
    // The returned pointer points into the list and stays valid only while the list is not
    // appended to. When two commands share a name, the first one wins.
    for (const CliCommand& c : commands()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QList<CliOption> CliCommandRegistry::commonOptions()
{
    return {{QStringLiteral("data-dir"), QStringLiteral("DIR")},
            {QStringLiteral("key-file"), QStringLiteral("FILE")},
            {QStringLiteral("user"), QStringLiteral("NAMA")},
            {QStringLiteral("token-file"), QStringLiteral("FILE")},
            {QStringLiteral("password-stdin")},
            {QStringLiteral("yes")},
            {QStringLiteral("quiet")},
            {QStringLiteral("help")}};
}

namespace {
const CliCommand*& runningCommand()
{
    static const CliCommand* command = nullptr;
    return command;
}
} // namespace

const CliCommand* CliCommandRegistry::running()
{
    return runningCommand();
}

void CliCommandRegistry::setRunning(const CliCommand* command)
{
    runningCommand() = command;
}

namespace Cli {
namespace {
bool& quietFlag()
{
    static bool quiet = false;
    return quiet;
}
} // namespace

void setQuiet(bool quiet)
{
    quietFlag() = quiet;
}

bool quiet()
{
    return quietFlag();
}

QTextStream& out()
{
    static QTextStream s(stdout);
    // A scheduled run wants nothing written when all went well: what it would say goes nowhere.
    static QString discarded;
    static QTextStream nowhere(&discarded);
    // The buffer is cleared on each call, so quiet output never piles up in memory.
    if (quietFlag()) {
        discarded.clear();
        return nowhere;
    }
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString option(const QStringList& args, const QString& name)
{
    for (int i = 0; i < args.size(); ++i) {
        // "--dir x" takes the next word, and "--dir=x" yields "x". A bare "--dir" as the last word
        // has no value, and the search goes on past it.
        if (args[i] == name && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(name + QLatin1Char('=')))
            return args[i].mid(name.size() + 1);
    }
    return {};
}

bool flag(const QStringList& args, const QString& name)
{
    return args.contains(name);
}

QStringList positional(const QStringList& args)
{
    QStringList valued;
    const CliCommand* running = CliCommandRegistry::running();
    // Without a running command, only the common options are known to take values.
    for (const CliOption& o : CliCommandRegistry::commonOptions() + (running ? running->options : QList<CliOption>{}))
        if (!o.valueName.isEmpty())
            valued << QStringLiteral("--") + o.name;
    QStringList result;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // "--" ends the options, and every later word is positional, even one starting with "--".
        if (a == QLatin1String("--")) {
            result += args.mid(i + 1);
            break;
        }
        if (a.startsWith(QLatin1String("--"))) {
            // The value of a valued option is skipped with it. For example,
            // {"list","--by-user","x","--quiet"} gives {"list"}. "--by-user=x" is a single word
            // and is simply dropped.
            if (valued.contains(a))
                ++i;
            continue;
        }
        result << a;
    }
    return result;
}

int usageError(const QString& command, const QString& message)
{
    err() << message << Qt::endl;
    if (const CliCommand* c = CliCommandRegistry::find(command))
        err() << "Pemakaian: pabeka-cli " << c->name << ' ' << c->usage << Qt::endl;
    err().flush();
    return 2;
}
} // namespace Cli
