/*
 * Answers a Prompter question without reading input. Ok-only messages answer Ok, while OkCancel
 * and YesNo answer by m_yes, and the chosen button is appended to the printed line.
 */
#include "ConsolePrompter.h"

#include "CliCommand.h"

Prompter::Answer ConsolePrompter::ask(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    Answer answer = Answer::Ok;
    QString shownAnswer;
    switch (buttons) {
    case Buttons::Ok:
        break;
    case Buttons::OkCancel:
        answer = m_yes ? Answer::Ok : Answer::Cancel;
        shownAnswer = m_yes ? QStringLiteral(" [OK]") : QStringLiteral(" [Batal]");
        break;
    case Buttons::YesNo:
        answer = m_yes ? Answer::Yes : Answer::No;
        shownAnswer = m_yes ? QStringLiteral(" [Ya]") : QStringLiteral(" [Tidak]");
        break;
    }
    // Quiet, only what went wrong is said; questions are still answered as chosen.
    if (Cli::quiet() && icon != Icon::Warning && icon != Icon::Critical)
        return answer;
    QString shown = text;
    // CRLF line breaks are reduced to \n so the message prints without stray carriage returns.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Cli::err() << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) << shown << shownAnswer << Qt::endl;
    return answer;
}
