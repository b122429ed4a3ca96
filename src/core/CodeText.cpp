/*
 * Text helpers for codes, taxpayer numbers and zero-filled digits. Each works only on the string
 * it is given, except randomDigits, which also draws once from the clock's generator.
 */
#include "core/CodeText.h"

#include "core/Clock.h"

#include <cmath>

QString CodeText::codePart(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return text;
    return text.left(dash).trimmed();
}

QString CodeText::namePart(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // Without a dash, indexOf gives -1, so mid(0) keeps the whole text.
    return text.mid(dash + 1).trimmed();
}

QString CodeText::npwpDisplay(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    QString out = digits.mid(0, 2) + QLatin1Char('.') + digits.mid(2, 3) + QLatin1Char('.') + digits.mid(5, 3) +
                  QLatin1Char('.') + digits.mid(8, 1) + QLatin1Char('-') + digits.mid(9, 3);
    // The last group only follows a complete third one; an 11- or 12-digit text ends at the hyphen's group.
    if (digits.size() > 12)
        out += QLatin1Char('.') + digits.mid(12, 3);
    return out;
}

QString CodeText::npwpDigits(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char('-'));
    return out;
}

QString CodeText::zeroPad(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // Puts n zeros in front, then keeps the right n characters: "42" with 5 gives "00042", and
    // "1234567" with 5 gives "34567".
    return (QString(n, QLatin1Char('0')) + text).right(n);
}

QString CodeText::zeroPadAtLeast(const QString& text, int n)
{
    if (text.size() >= n)
        return text;
    return QString(n - text.size(), QLatin1Char('0')) + text;
}

QString CodeText::randomDigits(Clock& clock)
{
    // The draw is clamped to [0, 1] and the value capped at 99999998, so even a draw of 1 yields
    // eight digits.
    const double draw = qBound(0.0, clock.random(), 1.0);
    const qint64 value = qMin<qint64>(qint64(std::floor(draw * 99999999.0)), 99999998);
    return zeroPad(QString::number(value), 8);
}
