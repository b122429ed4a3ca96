#pragma once

class QWidget;
struct Session;

// Compact and repair as the main window's command and the maintenance window's tab run it: the
// question, the wait window "Compacting..." with the busy pointer, and the report (see
// DatabaseCompactor). The caller has checked the user's access.
struct CompactCommand
{
    static bool run(Session& session, QWidget* parent);
};
