// esp: the stand-in translator's script engine. Usage: esp SCRIPT -p ARG...
// Its state and its output files live in the folder of this executable (the translator folder).
#include "SimFolder.h"
#include "SimScripts.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const qsizetype p = args.indexOf(QStringLiteral("-p"));
    const QString script = args.value(0) == QLatin1String("-p") ? QString() : args.value(0);
    const QStringList params = p < 0 ? QStringList() : args.mid(p + 1);

    const SimFolder folder(QCoreApplication::applicationDirPath());
    const SimScripts::Action action = SimScripts::actionOf(script);
    int code = 2;
    switch (action) {
    case SimScripts::Action::Build:
        code = SimScripts::build(folder, params);
        break;
    case SimScripts::Action::Cancel:
        code = SimScripts::cancel(folder, params);
        break;
    case SimScripts::Action::Send:
        code = SimScripts::send(folder, params);
        break;
    case SimScripts::Action::Extract:
        code = SimScripts::extract(folder, params);
        break;
    case SimScripts::Action::Unknown:
        QTextStream(stderr) << "esp: skrip tidak ditemukan atau tidak dikenal: \"" << script << "\"\n";
        return code;
    }
    // Its work is done and its files are written; a test may hold the script here to kill Pabeka
    // at this very step.
    folder.pauseIfAsked(SimScripts::scriptName(action));
    return code;
}
