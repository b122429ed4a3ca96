#pragma once
#include <QByteArray>
#include <QStringList>

// A translator status file (.STA) as Pabeka reads it: lines of text (CR LF, CR or LF; a final
// line break does not open another line), line 1 a result code, line 2 "SUCCESS" when a script
// succeeded, every line together the text shown when it did not.
struct StatusFile
{
    static QStringList lines(const QByteArray& bytes);

    // True unless line 2 exists and is not exactly "SUCCESS" (a file of fewer lines is a success).
    static bool isSuccess(const QStringList& lines);

    // The leading number of line 1, rounded: blanks anywhere are passed over, then an optional
    // sign, digits and a decimal fraction ("12 tidak ada" gives 12; an empty or non-numeric line 0).
    // `outOfRange` when the number does not fit an int.
    static int resultCode(const QStringList& lines, int outOfRange);
};
