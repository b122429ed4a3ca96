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
    switch (SimScripts::actionOf(script)) {
    case SimScripts::Action::Build:
        return SimScripts::build(folder, params);
    case SimScripts::Action::Cancel:
        return SimScripts::cancel(folder, params);
    case SimScripts::Action::Send:
        return SimScripts::send(folder, params);
    case SimScripts::Action::Extract:
        return SimScripts::extract(folder, params);
    case SimScripts::Action::Unknown:
        break;
    }
    QTextStream(stderr) << "esp: skrip tidak ditemukan atau tidak dikenal: \"" << script << "\"\n";
    return 2;
}
