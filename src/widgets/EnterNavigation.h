#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

// The entry forms' keyboard preview. Inside the form, Enter (or the keypad's Enter) in a box moves
// the focus to the next control in tab order and selects that control's whole text, so a clerk can
// fill a slip without the mouse; letters typed into a line edit arrive upper-cased.
//
// Push buttons, tool buttons, lists and multi-line text keep their own Enter. Password boxes and
// boxes given to keepCase() keep the case as typed. Owned by the form (its parent); it watches the
// application's key events only for widgets inside that form.
class EnterNavigation : public QObject
{
    Q_OBJECT

public:
    explicit EnterNavigation(QWidget* form);

    void keepCase(QWidget* box);

    // The control that Tab would move to from `from`, staying inside `form`; nullptr when none.
    static QWidget* nextInTabOrder(QWidget* from, QWidget* form);
    // Selects the whole text of a line edit, editable combo box or spin box; others are left alone.
    static void selectWholeText(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keepsEnter(QWidget* w) const;
    bool upperCases(QWidget* w) const;

    QPointer<QWidget> m_form;
    QSet<QObject*> m_keepCase;
};
