#pragma once
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// The arguments a program was started with, checked against the options it takes before anything
// runs: a misspelt option must never let a program run on other data than the one meant. Used by
// every program (the window, the command line and its commands, skemaup).
struct ProgramArguments
{
    // An option: "--name VALUE" when it has a value name, "--name" alone otherwise.
    struct Option
    {
        QString name; // without the leading dashes
        QString valueName = {};
    };

    // The program's name, for --version.
    QString program;
    QList<Option> options;
    // The usage lines, shown after a refusal and for --help.
    QString usage;
    // Whether arguments that are not options are taken (a command's CARs, files).
    bool takesPositional = true;
    // "-name" read as "--name" (the window program, whose toolkit takes options such as -platform).
    bool singleDashLong = false;

    enum Outcome { Run = -1, Done = 0, Refused = 2 };
    // Checks `arguments` (the program's name not included). An unknown option, a missing value or
    // an argument not taken: an Indonesian line and the usage on standard error, Refused. --help
    // prints the usage on standard output, Done; so does --version (the program and its version)
    // where the options have it as a flag. Otherwise Run.
    Outcome check(const QStringList& arguments) const;
};
