#include "edifact/FlatFields.h"

#include "core/Windows1252.h"

#include <algorithm>
#include <cmath>

FlatFields::Field::operator QString() const
{
    QString out(qMax(0, width), Qt::Uninitialized);
    QChar* at = out.data();
    appendTo(at);
    return out;
}

void FlatFields::Field::appendTo(QChar*& out) const
{
    const qsizetype w = qMax(0, width);
    const qsizetype n = qMin(text.size(), w);
    const QChar* from = text.constData() + (alignRight ? text.size() - n : 0);
    if (alignRight)
        out = std::fill_n(out, w - n, fill);
    out = std::copy_n(from, n, out);
    if (!alignRight)
        out = std::fill_n(out, w - n, fill);
}

namespace {
// "yyyyMM" or "yyyyMMdd" by hand: a format string costs more than the rest of a slip's record.
QString digitsOf(const QDate& d, bool withDay)
{
    int year = 0;
    int month = 0;
    int day = 0;
    d.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return d.toString(withDay ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyyMM"));
    const int values[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                          month / 10,  month % 10,      day / 10,       day % 10};
    QString out(withDay ? 8 : 6, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QLatin1Char(char('0' + values[i]));
    return out;
}
} // namespace

QString FlatFields::D8(const QDate& d)
{
    return d.isValid() ? digitsOf(d, true) : B(8);
}

QString FlatFields::D6(const QDate& d)
{
    return d.isValid() ? digitsOf(d, false) : B(6);
}

QDate FlatFields::storedDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString();
    if (s.size() < 10)
        return {};
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QString FlatFields::amountText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return {};
        if (d == std::trunc(d)) {
            if (std::fabs(d) < 9.0e18)
                return QString::number(static_cast<qint64>(d));
            return QString::number(d, 'f', 0);
        }
        QString s = QString::number(d, 'f', 6);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        return value.toString().trimmed();
    }
}

namespace {
QChar toCodePage(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return QLatin1Char(' ');
    const int byte = Windows1252::byteOf(c);
    return byte >= 0 ? QChar(static_cast<char16_t>(byte)) : QLatin1Char('?');
}
} // namespace

QString FlatFields::singleByte(const QString& text)
{
    bool plain = true;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u >= 0x7F) {
            plain = false;
            break;
        }
    }
    // Most fields are plain ASCII: they are shared, not copied.
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    // Whole code points, so a character outside the basic plane is one "?" and not two.
    const QList<uint> points = text.toUcs4();
    for (uint c : points)
        out.append(toCodePage(c));
    return out;
}
