#pragma once
#include "core/Prompter.h"

#include <QList>
#include <QQueue>

// Records every message and answers questions from a queue. An unscripted question is recorded
// and answered with its negative (No / Cancel), so a test that forgot to script one sees it.
class ScriptedPrompter : public Prompter
{
public:
    struct Message
    {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override
    {
        m_messages.append({title, text, icon, buttons});
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

    void answer(Answer a) { m_answers.enqueue(a); }
    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const
    {
        QStringList t;
        for (const Message& m : m_messages)
            t << m.text;
        return t;
    }
    Message last() const { return m_messages.isEmpty() ? Message{} : m_messages.last(); }
    void clear()
    {
        m_messages.clear();
        m_answers.clear();
    }

private:
    QList<Message> m_messages;
    QQueue<Answer> m_answers;
};
