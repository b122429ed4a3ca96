#pragma once
#include <QString>
#include <QStringList>

class SimFolder;

// The four scripts of the stand-in translator. Each takes the arguments that followed "-p",
// writes its status file and log in the translator folder, and returns the process exit code
// (0 done, 1 the script reported a failure).
struct SimScripts
{
    enum class Action { Unknown, Build, Cancel, Send, Extract };

    // What a script file asks for: its "ACTION <word>" line, else its file name.
    static Action actionOf(const QString& scriptPath);
    // PKGWQ, PKGWUNQ, PKCCOM or PKCXTC: the name its status file and the switches use.
    static QString scriptName(Action action);

    static int build(const SimFolder& folder, const QStringList& args);
    static int cancel(const SimFolder& folder, const QStringList& args);
    static int send(const SimFolder& folder, const QStringList& args);
    static int extract(const SimFolder& folder, const QStringList& args);
};
