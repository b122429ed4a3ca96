#include "app/WorkArea.h"

#include <QKeyEvent>

WorkArea::WorkArea(QWidget* parent) : QMdiArea(parent) {}

bool WorkArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool windowCycling =
            (key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
        // Releasing Ctrl is where the area would switch to the window it picked; with nothing
        // picked it switches back to the one before.
        if (windowCycling || key->key() == Qt::Key_Control)
            return QObject::eventFilter(watched, event);
    }
    return QMdiArea::eventFilter(watched, event);
}
