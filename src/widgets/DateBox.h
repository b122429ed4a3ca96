#pragma once
#include <QDate>
#include <QLineEdit>

class Prompter;

// A day-first date box. Typing keeps only digits and "-" (at most 10 characters). Leaving it runs
// the date check: an accepted entry is rebuilt as "dd-mm-yyyy" at once; a refused one is reported
// through the Prompter (OK button) and the box takes the focus back with its text selected. The
// report and the return of the focus come just after the focus change has finished, never in the
// middle of it. A read-only box is never checked: leaving it is just moving on.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // The prompter is not owned and must outlive the box. Without one a refusal is only logged.
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }

    // Runs the date check now, as leaving the box does, but reports a refusal at once. For forms
    // that save without the focus leaving the box. True when the entry was accepted.
    bool checkEntry();
    // The date the box shows; invalid when it is empty or no real day.
    QDate date() const;

signals:
    void dateAccepted();
    void dateRefused(const QString& message);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void filterTyped(const QString& text);
    void refuse(const QString& message);

    Prompter* m_prompter = nullptr;
    QString m_title = QStringLiteral("Pabeka");
};
