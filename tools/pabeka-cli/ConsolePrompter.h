#pragma once
#include "core/Prompter.h"

// Prompter of the command line: prints every message to stderr as "title: text" and answers
// questions with the answer chosen on the command line (--yes), never waiting for input. With
// --quiet only warnings and failures are printed.
class ConsolePrompter : public Prompter
{
public:
    explicit ConsolePrompter(bool answerYes = false) : m_yes(answerYes) {}
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;

private:
    bool m_yes;
};
