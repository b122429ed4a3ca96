#pragma once
#include <QString>
#include <QVariant>

// Whether a value that came from a file (a backup, a flat file) fits its column of the slip table,
// as the table itself would not check it: within the column's width, of the column's kind, no NUL
// characters, no negative amount, and only digits in the bank's code, branch and reference, which
// make the slip's key.
struct SlipValueRule
{
    // "" when `value` fits `column`; otherwise why not, in a few Indonesian words for a line of the
    // file's problems. A null value and a column the table does not have always fit.
    static QString refusal(const QString& column, const QVariant& value);
};
