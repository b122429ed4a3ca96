/*
 * Lays out the fields of SSPCP flat-file records as bytes and reads stored values for them. Line
 * appends each field to a caller's buffer through append() and grow(), which resize once and copy
 * with memcpy or memset. Texts, amounts and dates become Windows-1252 bytes before they are
 * placed, so every width counts bytes. Where a column's stored UTF-8 bytes can be had and are
 * printable ASCII, they are used as they are, without making a QString.
 */
#include "edifact/FlatFields.h"

#include "core/Windows1252.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>
#include <cmath>

namespace {
// White space as QChar::isSpace() has it for the characters of one byte.
bool isSpace(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // 0x85 and 0xA0 count as space because QChar::isSpace() treats them so.
    return u == 0x20 || (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0xA0;
}

// Printable ASCII: the bytes are the same in UTF-8 and in the code page.
bool plain(QByteArrayView bytes)
{
    // Bytes of 0x80 and above fail the test whether char is signed or not.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

int digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Two or four digits at `from`; -1 when one is not a digit.
int number(QByteArrayView bytes, qsizetype from, qsizetype n)
{
    // No bounds check: the only caller has already seen at least ten bytes.
    int value = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const int d = digit(bytes[i]);
        if (d < 0)
            return -1;
        value = value * 10 + d;
    }
    return value;
}

QDate storedDateOf(const QString& s)
{
    if (s.size() < 10)
        return {};
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QChar toCodePage(char32_t c)
{
    // C0 controls, DEL and C1 controls become blanks; a character byteOf() cannot place becomes
    // "?".
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return QLatin1Char(' ');
    const int byte = Windows1252::byteOf(c);
    return byte >= 0 ? QChar(static_cast<char16_t>(byte)) : QLatin1Char('?');
}
} // namespace

FlatFields::Line& FlatFields::Line::L(std::initializer_list<QByteArrayView> parts, int w)
{
    const qsizetype width = qMax(0, w);
    qsizetype left = width;
    for (QByteArrayView part : parts) {
        // Each part takes what room is left: parts "AB" and "CDE" at width 4 give "ABCD", at width
        // 7 "ABCDE  ".
        const qsizetype n = qMin(part.size(), left);
        append(m_out, part.first(n));
        left -= n;
    }
    append(m_out, left, ' ');
    return *this;
}

FlatFields::Line& FlatFields::Line::right(QByteArrayView x, int w, char fill)
{
    const qsizetype width = qMax(0, w);
    // "12345" at width 3 gives "345"; "7" at width 3 with fill '0' gives "007".
    const qsizetype n = qMin(x.size(), width);
    append(m_out, width - n, fill);
    append(m_out, x.last(n));
    return *this;
}

FlatFields::Line& FlatFields::Line::B(int n)
{
    append(m_out, n, ' ');
    return *this;
}

FlatFields::Line& FlatFields::Line::date(const QDate& d, bool withDay)
{
    const int width = withDay ? 8 : 6;
    int year = 0;
    int month = 0;
    int day = 0;
    d.getDate(&year, &month, &day);
    // An invalid date still writes blanks of its width, so the next field keeps its offset.
    if (!d.isValid())
        return B(width);
    // By hand: a format string costs more than the rest of a slip's record.
    if (year < 0 || year > 9999)
        return put(d.toString(withDay ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyyMM")).toLatin1());
    // 2024-03-05 gives "20240305"; the six-byte form takes the first six, "202403".
    const char digits[] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10),   char('0' + month / 10),      char('0' + month % 10),
                           char('0' + day / 10),    char('0' + day % 10)};
    return put(QByteArrayView(digits, width));
}

QDate FlatFields::storedDate(const Statement& row, int column)
{
    QByteArrayView bytes;
    if (!row.utf8(column, &bytes))
        return storedDateOf(row.text(column));
    // "YYYY-MM-DD" in plain digits is read here, as QDate::fromString() reads it; anything else
    // as the text it is.
    if (bytes.size() >= 10 && bytes[4] == '-' && bytes[7] == '-') {
        const int year = number(bytes, 0, 4);
        const int month = number(bytes, 5, 2);
        const int day = number(bytes, 8, 2);
        // Year 0 gives a null date; a month or day out of range gives an invalid QDate, so
        // "2024-13-01" is unreadable.
        if (year >= 0 && month >= 0 && day >= 0)
            return year > 0 ? QDate(year, month, day) : QDate();
    }
    return storedDateOf(QString::fromUtf8(bytes));
}

QByteArray FlatFields::amountText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return {};
        // 1500000.0 prints as "1500000" through qint64; integral values of 9e18 and above print
        // with no decimals.
        if (d == std::trunc(d)) {
            if (std::fabs(d) < 9.0e18)
                return QByteArray::number(static_cast<qint64>(d));
            return QByteArray::number(d, 'f', 0);
        }
        // 1500.5 gives "1500.500000", then trailing zeros and the point are cut to "1500.5".
        QByteArray s = QByteArray::number(d, 'f', 6);
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
        return s;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QByteArray::number(value.toLongLong());
    default:
        return codePage(value.toString().trimmed());
    }
}

QByteArray FlatFields::codePage(const QString& text)
{
    // Printable ASCII has the same bytes in Latin-1 and the code page.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return text.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    // Whole code points, so a character outside the basic plane is one "?" and not two.
    for (char32_t c : text.toUcs4())
        out.append(static_cast<char>(toCodePage(c).unicode()));
    return out;
}

void FlatFields::appendCodePage(QByteArray& out, const Statement& row, int column, bool upperCase)
{
    QByteArrayView bytes;
    const bool stored = row.utf8(column, &bytes);
    // Most texts are plain ASCII: their stored bytes are the file's.
    if (stored && plain(bytes)) {
        if (!upperCase) {
            append(out, bytes);
            return;
        }
        char* to = grow(out, bytes.size());
        // Only a to z are raised; other plain bytes stay as they are.
        for (char c : bytes)
            *to++ = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        return;
    }
    QString text;
    if (stored) {
        text = QString::fromUtf8(bytes);
    } else {
        // A whole number (a payment code kept as one) has no letters to change.
        const QVariant value = row.value(column);
        if (value.typeId() == QMetaType::LongLong) {
            append(out, QByteArray::number(value.toLongLong()));
            return;
        }
        text = Database::toText(value);
    }
    // Raising case before conversion means a capital missing from the code page becomes "?" once.
    append(out, codePage(upperCase ? text.toUpper() : text));
}

QByteArrayView FlatFields::trimmed(QByteArrayView bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    // "  ab\t" gives "ab"; all white space gives an empty view.
    while (from < to && isSpace(bytes[from]))
        ++from;
    while (to > from && isSpace(bytes[to - 1]))
        --to;
    return bytes.sliced(from, to - from);
}

QByteArrayView FlatFields::part(QByteArrayView bytes, qsizetype from, qsizetype n)
{
    // With five bytes, from 3 and n 4 give the last two bytes.
    if (from >= bytes.size())
        return {};
    return bytes.sliced(from, qMin(n, bytes.size() - from));
}
