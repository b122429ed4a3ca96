#pragma once
#include <QObject>
#include <functional>

class QPushButton;
class QTabWidget;
class QWidget;

// The dialog keys for windows that are not dialogs: the child windows of the main window and the
// windows the entry form owns. Enter (or the keypad's Enter) that no control of the window took
// presses the focused push button, or else the window's default button; Escape closes the window
// the way its close button does.
//
// Text boxes, spin boxes and editable lists keep their Enter to themselves: a window may move on
// to the next box or search with it, and a default button pressed behind its back would act twice.
//
// In a window with tabs, Ctrl+Tab and Ctrl+Shift+Tab turn the tabs wherever the focus is inside
// the window: on a button outside the tabs, or in a date box, which would otherwise take the Tab
// for itself. The object belongs to the window it watches.
class WindowKeys : public QObject
{
    Q_OBJECT

public:
    // Watches `window`; `close` is what Escape runs (closing the frame of a child window, say). A
    // window without a close button passes no `close`, and Escape is left to it.
    static WindowKeys* install(QWidget* window, std::function<void()> close = {});

    // The visible, enabled default button of `window`; nullptr when it has none.
    static QPushButton* defaultButton(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowKeys(QWidget* window, std::function<void()> close);
    static bool keepsEnter(const QWidget* focus);
    // The tabs Ctrl+Tab turns: those holding the focus, else the window's first shown ones.
    QTabWidget* tabsToTurn() const;
    void turnTabs(bool forward);

    QWidget* m_window;
    std::function<void()> m_close;
};
