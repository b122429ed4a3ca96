/*
 * Gives the keyboard back to the window that was active before, once a newly opened window is
 * destroyed.
 */
#include "widgets/KeyboardReturn.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void KeyboardReturn::whenGone(QWidget* opened)
{
    QPointer<QWidget> before = QApplication::activeWindow();
    if (!opened || !before || before == opened)
        return;
    QObject::connect(opened, &QObject::destroyed, before, [before] {
        if (before && before->isVisible())
            before->activateWindow();
    });
}
