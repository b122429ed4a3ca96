#include "edifact/FlatFields.h"

#include "core/Windows1252.h"
#include "edifact/FixedWidth.h"

#include <cmath>

QString FlatFields::L(const QString& x, int w)
{
    return FixedWidth::leftJustify(x, w);
}

QString FlatFields::R(const QString& x, int w)
{
    return FixedWidth::rightJustify(x, w);
}

QString FlatFields::Z(const QString& x, int w)
{
    return FixedWidth::zeroFill(x, w);
}

QString FlatFields::D8(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : B(8);
}

QString FlatFields::D6(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : B(6);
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
