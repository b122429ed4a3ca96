/*
 * Closes a child window through its MDI frame when it has one, so no empty frame stays behind.
 */
#include "widgets/ChildWindow.h"

#include <QMdiSubWindow>

QMdiSubWindow* ChildWindow::frameOf(QWidget* content)
{
    return content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
}

void ChildWindow::close(QWidget* content)
{
    if (QMdiSubWindow* frame = frameOf(content))
        frame->close();
    else if (content)
        content->close();
}
