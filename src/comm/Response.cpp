/*
 * Splits the response's yyyymmddhhmmss text into a date and a time; a short, non-digit or
 * impossible value gives an invalid date or an empty time.
 */
#include "comm/Response.h"

#include <QTime>

namespace {
bool allDigits(QStringView s)
{
    for (QChar c : s) {
        if (!c.isDigit())
            return false;
    }
    return !s.isEmpty();
}
} // namespace

QDate Response::date() const
{
    const QStringView v(dateTime);
    if (v.size() < 8 || !allDigits(v.left(8)))
        return {};
    // Digits alone are not enough: a month of 13 gives an invalid QDate.
    return QDate(v.left(4).toInt(), v.mid(4, 2).toInt(), v.mid(6, 2).toInt());
}

QString Response::time() const
{
    const QStringView v(dateTime);
    if (v.size() < 14 || !allDigits(v.mid(8, 6)))
        return {};
    const QTime t(v.mid(8, 2).toInt(), v.mid(10, 2).toInt(), v.mid(12, 2).toInt());
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}
