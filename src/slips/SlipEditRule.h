#pragma once
#include <QString>

// Whether the slip a form shows may be opened for editing, judged by its status box and its
// response box. A slip on its way to customs (QUEUED, DELIVERED) stays as it is; a COMPLETED one
// only when its response rejected it, and then its queued message is taken back first.
struct SlipEditRule
{
    enum class Verdict { Refused, Editable, CancelFirst };

    // `status` as the form shows it (an unknown slip shows "UNKNOWN").
    static Verdict judge(const QString& status, const QString& responseText);
};
