#pragma once
#include <QString>

// Fixed-width fields of the flat files: every value takes exactly its field's width.
struct FixedWidth
{
    // Exactly n characters: blanks after the value, a longer value keeps its first n characters.
    static QString leftJustify(const QString& value, int n);
    // Exactly n characters: blanks before the value, a longer value keeps its last n characters.
    static QString rightJustify(const QString& value, int n);
    // Same results as leftJustify / rightJustify; the flat file layouts call them by these names.
    static QString fitLeft(const QString& text, int n);
    static QString fitRight(const QString& value, int n);
    // The trimmed value with zeros in front, exactly n characters (a longer value keeps its last n).
    static QString zeroFill(const QString& value, int n);
};
