#include "ConsolePrompter.h"

#include "CliCommand.h"

Prompter::Answer ConsolePrompter::ask(const QString& title, const QString& text, Icon, Buttons buttons)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Cli::err() << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) << shown;
    switch (buttons) {
    case Buttons::Ok:
        Cli::err() << Qt::endl;
        return Answer::Ok;
    case Buttons::OkCancel:
        Cli::err() << (m_yes ? " [OK]" : " [Batal]") << Qt::endl;
        return m_yes ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
        Cli::err() << (m_yes ? " [Ya]" : " [Tidak]") << Qt::endl;
        return m_yes ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}
