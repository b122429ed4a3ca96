#pragma once
#include <QMdiArea>

// The main window's work area. Its child windows are opened centred and closed by their own
// keys; the area does not cycle through them on Ctrl+Tab, which would bring the status panel up
// over the window the user works in and take the keyboard from it. Ctrl+Tab and Ctrl+Shift+Tab
// go to the window in front instead, where they turn its tabs.
class WorkArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit WorkArea(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
