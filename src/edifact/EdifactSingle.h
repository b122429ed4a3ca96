#pragma once
#include <QString>

class EdifactRoad;

// "Batal/Bentuk EDIFACT" on the slip the entry form shows, and the single cancel behind it: one
// slip at a time, with its questions and messages through the session's prompter. The caller
// (the main window, the entry form) only re-shows or reloads the slip as the result says.
class EdifactSingle
{
public:
    enum class FormAction {
        None,       // nothing changed on the slip
        ShowFields, // built: show the slip's fields again
        Reload      // a cancel ran: reload the slip by its CAR
    };

    // Builds a READY slip or cancels a QUEUED one after asking; refuses EDIT, DELIVERED and
    // COMPLETED slips; any other status does nothing.
    static FormAction run(EdifactRoad& road, const QString& car);

    // The single cancel: the checks before a cancel, then the translator takes the slip's message
    // back. A cancel that did not go through is explained in a message (what happened and what to
    // do); a successful one says nothing, the slip's status tells it.
    static void cancel(EdifactRoad& road, const QString& car);
};
