#pragma once
#include <QString>

// How logic talks to the user. Logic never opens a message box itself: it asks a Prompter.
// The windows give it one that shows message boxes; tests give it a scripted one that records
// every message and answers questions from a queue; the command line prints to stderr.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    virtual Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) = 0;

    void message(const QString& title, const QString& text) { ask(title, text, Icon::None, Buttons::Ok); }
    void info(const QString& title, const QString& text) { ask(title, text, Icon::Information, Buttons::Ok); }
    void warning(const QString& title, const QString& text) { ask(title, text, Icon::Warning, Buttons::Ok); }
    void error(const QString& title, const QString& text) { ask(title, text, Icon::Critical, Buttons::Ok); }
    // Yes/No question; true for Yes.
    bool question(const QString& title, const QString& text, Icon icon = Icon::Question)
    {
        return ask(title, text, icon, Buttons::YesNo) == Answer::Yes;
    }
    // OK/Cancel confirmation; true for OK.
    bool confirm(const QString& title, const QString& text, Icon icon = Icon::Question)
    {
        return ask(title, text, icon, Buttons::OkCancel) == Answer::Ok;
    }
};
