#pragma once

class QMdiSubWindow;
class QWidget;

// Child windows live inside a frame of the main window's MDI area. Closing the content widget
// alone would leave that frame behind empty, so a child closes itself through here.
struct ChildWindow
{
    // The MDI frame holding `content`, or nullptr when it is shown on its own.
    static QMdiSubWindow* frameOf(QWidget* content);
    // Closes the frame (or the widget itself when it has none).
    static void close(QWidget* content);
};
