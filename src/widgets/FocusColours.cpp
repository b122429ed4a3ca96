#include "widgets/FocusColours.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {
// The focus selects at most this many characters from the start, as the forms always did.
constexpr int selectLimit = 255;
} // namespace

FocusColours::FocusColours(QObject* parent) : QObject(parent) {}

QColor FocusColours::leaveColour(LeaveColour leave)
{
    switch (leave) {
    case LeaveColour::Lilac:
        return QColor(230, 232, 242);
    case LeaveColour::Grey:
        return QColor(224, 224, 224);
    case LeaveColour::White:
        break;
    }
    return QColor(Qt::white);
}

void FocusColours::watch(QWidget* box, LeaveColour leave)
{
    if (!box || (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)))
        return;
    if (!m_boxes.contains(box)) {
        box->installEventFilter(this);
        connect(box, &QObject::destroyed, this, [this](QObject* gone) { m_boxes.remove(gone); });
    }
    m_boxes.insert(box, leave);
    paint(box, box->hasFocus() ? focusColour() : leaveColour(leave));
}

void FocusColours::watchChildren(QWidget* form, LeaveColour leave)
{
    if (!form)
        return;
    for (QComboBox* combo : form->findChildren<QComboBox*>())
        watch(combo, leave);
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // The line edit inside a combo or spin box is painted and selected with its owner.
        QWidget* owner = edit->parentWidget();
        if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner))
            continue;
        watch(edit, leave);
    }
}

bool FocusColours::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const auto it = m_boxes.constFind(watched);
    if (it == m_boxes.cend())
        return false;
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        paint(box, focusColour());
        // Selecting before the box handles the event: a line edit that already has a selection
        // keeps it instead of selecting all with the caret at the end.
        selectFromStart(box);
    } else {
        paint(box, leaveColour(it.value()));
    }
    return false;
}

void FocusColours::paint(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    auto* combo = qobject_cast<QComboBox*>(box);
    if (combo && !combo->isEditable())
        p.setColor(QPalette::Button, colour);
    box->setPalette(p);
}

void FocusColours::selectFromStart(QWidget* box)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    if (!edit)
        return;
    const int n = qMin(int(edit->text().size()), selectLimit);
    if (n == 0)
        edit->setCursorPosition(0);
    else
        edit->setSelection(n, -n); // from the end back to the start, so the caret rests at 0
}
