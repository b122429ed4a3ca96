/*
 * Pads or cuts text to an exact field width; the fit and zero-fill forms go through the same
 * justifiers or CodeText::zeroPad.
 */
#include "edifact/FixedWidth.h"

#include "core/CodeText.h"

QString FixedWidth::leftJustify(const QString& value, int n)
{
    if (n <= 0)
        return QString();
    return value.leftJustified(n, QLatin1Char(' '), true);
}

QString FixedWidth::rightJustify(const QString& value, int n)
{
    if (n <= 0)
        return QString();
    // "ab" at width 4 gives "  ab"; "abcdef" at 4 gives "cdef".
    return (QString(n, QLatin1Char(' ')) + value).right(n);
}

QString FixedWidth::fitLeft(const QString& text, int n)
{
    return leftJustify(text, n);
}

QString FixedWidth::fitRight(const QString& value, int n)
{
    return rightJustify(value, n);
}

QString FixedWidth::zeroFill(const QString& value, int n)
{
    return CodeText::zeroPad(value.trimmed(), n);
}
