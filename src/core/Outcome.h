#pragma once
#include <QString>

// What a step of logic that can fail hands back: success, or failure with the reason the user is
// shown (Indonesian, ready for a message box or a result column) and, where the caller must tell
// failures apart, a code (a translator answer, an error number). Logic returns it instead of
// showing messages itself when it runs quietly for many slips.
struct Outcome
{
    bool ok = true;
    QString message;
    int code = 0;

    static Outcome success(const QString& message = {}) { return {true, message, 0}; }
    static Outcome failure(const QString& message, int code = -1) { return {false, message, code}; }

    explicit operator bool() const { return ok; }
};
