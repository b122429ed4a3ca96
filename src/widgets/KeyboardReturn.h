#pragma once

class QWidget;

// A window of its own (a progress dialog, a report preview) takes the keyboard while it is up;
// when it goes, the window that was active before it opened gets the keyboard back. A window
// manager does that for some windows and not for others, and without one nothing does.
struct KeyboardReturn
{
    // Remembers the window active now and activates it again when `opened` is destroyed (if it
    // still exists then). Call it before `opened` is shown.
    static void whenGone(QWidget* opened);
};
