#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Enter (or the keypad's Enter) in a criterion box of a search -- a date, a number, a text --
// presses the search's button, so a clerk changes a date and sees the slips of that day without
// leaving the box. The key goes no further: nothing else in the window acts on the same Enter. A
// hidden or disabled button is not pressed, and Enter is then left to the box.
//
// The object belongs to the button; it watches the boxes (and the text boxes inside them) for as
// long as the button lives.
class EnterSearches : public QObject
{
    Q_OBJECT

public:
    static void bind(QAbstractButton* search, const QList<QWidget*>& criteria);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterSearches(QAbstractButton* search);

    QPointer<QAbstractButton> m_search;
};
