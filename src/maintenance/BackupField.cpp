#include "maintenance/BackupField.h"

#include "core/Windows1252.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>

namespace {
// A date, optionally with a time, as one of the two forms a backup field may hold.
struct DateParts
{
    enum class Form { None, Iso, DayFirst };
    Form form = Form::None;
    int year = 0, month = 0, day = 0;
    int hour = -1, minute = 0, second = -1; // hour -1: no time; second -1: no seconds
};

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads min to max digits at position i; -1 when there are fewer than min.
int digitsAt(QStringView t, qsizetype& i, int min, int max)
{
    int value = 0;
    int count = 0;
    while (count < max && i < t.size() && isDigit(t[i])) {
        value = value * 10 + (t[i].unicode() - '0');
        ++i;
        ++count;
    }
    return count >= min ? value : -1;
}

bool oneOf(QStringView t, qsizetype& i, const char* chars)
{
    if (i >= t.size())
        return false;
    for (const char* c = chars; *c; ++c) {
        if (t[i] == QLatin1Char(*c)) {
            ++i;
            return true;
        }
    }
    return false;
}

// "d/M/yyyy[ H:mm[:ss]]" with "/", "." or "-" in the date and ":" or "." in the time (what
// regional settings write), or "yyyy-MM-dd[ HH:mm[:ss]]" (what the database stores).
DateParts parseDate(QStringView t)
{
    DateParts p;
    qsizetype i = 0;
    const int first = digitsAt(t, i, 1, 4);
    const bool iso = i == 4;
    if (first < 0)
        return {};
    if (iso) {
        p.year = first;
        if (!oneOf(t, i, "-") || (p.month = digitsAt(t, i, 2, 2)) < 0 || !oneOf(t, i, "-") ||
            (p.day = digitsAt(t, i, 2, 2)) < 0)
            return {};
    } else {
        p.day = first;
        if (i > 2 || !oneOf(t, i, "/.-") || (p.month = digitsAt(t, i, 1, 2)) < 0 || !oneOf(t, i, "/.-") ||
            (p.year = digitsAt(t, i, 4, 4)) < 0)
            return {};
    }
    if (i < t.size()) {
        const qsizetype gap = i;
        while (i < t.size() && (t[i] == QLatin1Char(' ') || (!iso && t[i].isSpace())))
            ++i;
        if (i == gap && !(iso && oneOf(t, i, "T")))
            return {};
        const char* separator = iso ? ":" : ":.";
        if ((p.hour = digitsAt(t, i, iso ? 2 : 1, 2)) < 0 || !oneOf(t, i, separator) ||
            (p.minute = digitsAt(t, i, 2, 2)) < 0)
            return {};
        if (oneOf(t, i, separator) && (p.second = digitsAt(t, i, 2, 2)) < 0)
            return {};
        if (i != t.size())
            return {};
    }
    p.form = iso ? DateParts::Form::Iso : DateParts::Form::DayFirst;
    return p;
}

enum class Scan { Number, NoNumber, Grouping };

// "1.500.000,50" as the Indonesian regional settings write it: "." between groups of three digits
// is dropped, one "," starts the decimals. The ASCII number for conversion. A "." anywhere else
// ("2500000.5", a decimal point of another setting; "7.50.00.000") is no grouping: dropping it
// would read another number, so the field is refused (Grouping).
Scan scanNumber(QStringView t, QByteArray* ascii, bool* decimals)
{
    ascii->clear();
    *decimals = false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ascii->append(static_cast<char>(t[i++].unicode()));
    int group = 0; // digits since the start or the last "."
    bool grouped = false;
    bool digits = false;
    for (; i < t.size() && t[i] != QLatin1Char(','); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            ascii->append(static_cast<char>(c.unicode()));
            digits = true;
            ++group;
        } else if (c == QLatin1Char('.')) {
            if (group == 0 || group > 3 || (grouped && group != 3))
                return Scan::Grouping;
            grouped = true;
            group = 0;
        } else {
            return Scan::NoNumber;
        }
    }
    if (!digits)
        return Scan::NoNumber;
    if (grouped && group != 3)
        return Scan::Grouping;
    if (i == t.size())
        return Scan::Number;
    ascii->append('.');
    *decimals = true;
    bool fraction = false;
    for (++i; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.'))
            return Scan::Grouping;
        if (!isDigit(c))
            return Scan::NoNumber;
        ascii->append(static_cast<char>(c.unicode()));
        fraction = true;
    }
    return fraction ? Scan::Number : Scan::NoNumber;
}

// A plain ASCII number ("-0012.50") in its shortest form ("-12.5"), zero as "0".
QString shortestForm(QString t)
{
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    qsizetype zeros = 0;
    while (zeros + 1 < t.size() && t.at(zeros) == QLatin1Char('0') && t.at(zeros + 1) != QLatin1Char('.'))
        ++zeros;
    t.remove(0, zeros);
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("0");
    return negative ? QLatin1Char('-') + t : t;
}

// True when the double names exactly the number written (not when the text has more digits than
// a double keeps, or lies beyond its range).
bool holdsExactly(double d, const QByteArray& ascii)
{
    if (!std::isfinite(d))
        return false;
    // A decimal of at most 15 significant digits always reads back from the nearest double as
    // written (unless it is too small for a double's full precision); only the others need the
    // comparison.
    int significant = 0;
    for (const char c : ascii) {
        if (c >= '1' && c <= '9')
            ++significant;
        else if (c == '0' && significant > 0)
            ++significant;
    }
    if (significant <= 15 && (significant == 0 || std::fabs(d) >= std::numeric_limits<double>::min()))
        return true;
    return shortestForm(QString::number(d, 'f', QLocale::FloatingPointShortest)) ==
           shortestForm(QString::fromLatin1(ascii));
}

QString twoDigits(int n)
{
    if (n >= 0 && n < 100) {
        const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(digits, 2);
    }
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The shortest decimal text that reads back as the same double, with "," before the decimals.
QString decimalText(double d)
{
    QString s = QString::number(d, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool writeNumber(const QVariant& stored, QString* text, QString* why)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        *text = QString::number(stored.toLongLong());
        return true;
    case QMetaType::Double: {
        const double d = stored.toDouble();
        if (!std::isfinite(d)) {
            *why = QStringLiteral("berisi nilai yang bukan angka");
            return false;
        }
        *text = decimalText(d);
        return true;
    }
    default: {
        // A number kept as text (older rows) is written only when it reads back as that number.
        const QString t = Database::toText(stored).trimmed();
        QByteArray ascii;
        bool decimals = false;
        if (t.contains(QLatin1Char(',')) ||
            scanNumber(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')), &ascii, &decimals) != Scan::Number) {
            *why = QStringLiteral("berisi \"%1\", bukan angka").arg(t);
            return false;
        }
        *text = QString(t).replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    }
    }
}

bool writeDate(const QVariant& stored, QString* text, QString* why)
{
    const QString t = Database::toText(stored).trimmed();
    const DateParts p = parseDate(t);
    if (p.form == DateParts::Form::DayFirst) {
        // A day-first text from an older database is written as it is; reading stores it as ISO.
        *text = t;
        return true;
    }
    if (p.form == DateParts::Form::None) {
        *why = QStringLiteral("berisi \"%1\", bukan tanggal").arg(t);
        return false;
    }
    QString out = twoDigits(p.day) + QLatin1Char('/') + twoDigits(p.month) + QLatin1Char('/') + QString::number(p.year);
    if (p.hour >= 0) {
        out += QLatin1Char(' ') + twoDigits(p.hour) + QLatin1Char(':') + twoDigits(p.minute);
        if (p.second >= 0)
            out += QLatin1Char(':') + twoDigits(p.second);
    }
    *text = out;
    return true;
}

bool readNumber(QStringView field, SlipSchema::Kind kind, QVariant* value, QString* why)
{
    const QStringView t = field.trimmed();
    if (kind == SlipSchema::Kind::YesNo && !t.isEmpty() && !isDigit(t.back())) {
        static const QStringList yes{QStringLiteral("true"), QStringLiteral("benar"), QStringLiteral("ya"),
                                     QStringLiteral("yes")};
        static const QStringList no{QStringLiteral("false"), QStringLiteral("salah"), QStringLiteral("tidak"),
                                    QStringLiteral("no")};
        for (const QString& word : yes)
            if (t.compare(word, Qt::CaseInsensitive) == 0) {
                *value = -1;
                return true;
            }
        for (const QString& word : no)
            if (t.compare(word, Qt::CaseInsensitive) == 0) {
                *value = 0;
                return true;
            }
    }
    QByteArray ascii;
    bool decimals = false;
    switch (scanNumber(t, &ascii, &decimals)) {
    case Scan::Number:
        break;
    case Scan::NoNumber:
        *why = QStringLiteral("berisi \"%1\", bukan angka").arg(t);
        return false;
    case Scan::Grouping:
        *why = QStringLiteral("berisi \"%1\", titik tidak memisahkan ribuan per tiga angka (bentuk yang dibaca: "
                              "1.500.000,50 atau 1500000,5)")
                   .arg(t);
        return false;
    }
    if (kind != SlipSchema::Kind::Double && !decimals) {
        bool ok = false;
        const qlonglong n = ascii.toLongLong(&ok);
        if (ok) {
            *value = n;
            return true;
        }
    }
    const double d = ascii.toDouble();
    if (!holdsExactly(d, ascii)) {
        *why = QStringLiteral("berisi \"%1\", angka yang tidak dapat disimpan tanpa diubah").arg(t);
        return false;
    }
    *value = d;
    return true;
}

bool readDate(QStringView field, QVariant* value, QString* why)
{
    const QStringView t = field.trimmed();
    const DateParts p = parseDate(t);
    const bool timeOk = p.hour < 0 || QTime(p.hour, p.minute, qMax(p.second, 0)).isValid();
    if (p.form == DateParts::Form::None || !QDate(p.year, p.month, p.day).isValid() || !timeOk) {
        *why = QStringLiteral("berisi \"%1\", bukan tanggal dd/MM/yyyy").arg(t);
        return false;
    }
    // yyyy-MM-dd[ HH:mm[:ss]] (the year has four digits), written straight into its place.
    QString iso(p.hour < 0 ? 10 : (p.second < 0 ? 16 : 19), Qt::Uninitialized);
    QChar* out = iso.data();
    const auto put = [](QChar* at, int number, int width) {
        for (int i = width - 1; i >= 0; --i, number /= 10)
            at[i] = QChar(u'0' + number % 10);
    };
    put(out, p.year, 4);
    out[4] = out[7] = QLatin1Char('-');
    put(out + 5, p.month, 2);
    put(out + 8, p.day, 2);
    if (p.hour >= 0) {
        out[10] = QLatin1Char(' ');
        put(out + 11, p.hour, 2);
        out[13] = QLatin1Char(':');
        put(out + 14, p.minute, 2);
        if (p.second >= 0) {
            out[16] = QLatin1Char(':');
            put(out + 17, p.second, 2);
        }
    }
    *value = iso;
    return true;
}
bool isAsciiDigits(QByteArrayView t, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

// A date exactly as the database stores it ("yyyy-MM-dd", "yyyy-MM-dd HH:mm" or
// "yyyy-MM-dd HH:mm:ss", a year of four digits not starting with 0) appended day first, as
// writeDate() writes it; false, appending nothing, for any other text.
bool appendStoredDate(QByteArrayView t, QByteArray* out)
{
    const qsizetype n = t.size();
    if ((n != 10 && n != 16 && n != 19) || !isAsciiDigits(t, 0, 4) || t[0] == '0' || t[4] != '-' ||
        !isAsciiDigits(t, 5, 2) || t[7] != '-' || !isAsciiDigits(t, 8, 2))
        return false;
    if (n > 10 && (t[10] != ' ' || !isAsciiDigits(t, 11, 2) || t[13] != ':' || !isAsciiDigits(t, 14, 2)))
        return false;
    if (n == 19 && (t[16] != ':' || !isAsciiDigits(t, 17, 2)))
        return false;
    out->append(t.sliced(8, 2)).append('/').append(t.sliced(5, 2)).append('/').append(t.first(4));
    if (n > 10)
        out->append(t.sliced(10));
    return true;
}

// A text of ASCII characters without "|" or a line break, appended as it is; false, appending
// nothing, for any other.
bool appendPlainText(QByteArrayView t, QByteArray* out)
{
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '|' || c == '\r' || c == '\n')
            return false;
    out->append(t);
    return true;
}
} // namespace

bool BackupField::write(const QVariant& stored, Kind kind, QString* text, QString* why)
{
    text->clear();
    if (!stored.isValid() || stored.isNull())
        return true;
    switch (kind) {
    case Kind::Number:
    case Kind::Double:
    case Kind::YesNo:
        return writeNumber(stored, text, why);
    case Kind::Date:
        return writeDate(stored, text, why);
    case Kind::Text:
        break;
    }
    const QString t = Database::toText(stored);
    if (t.isEmpty()) {
        *text = QStringLiteral(" ");
        return true;
    }
    if (t.contains(QLatin1Char('|')) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
        *why = QStringLiteral("memuat tanda | atau ganti baris");
        return false;
    }
    bool lossless = true;
    Windows1252::encode(t, &lossless);
    if (!lossless) {
        *why = QStringLiteral("memuat huruf di luar kode Windows-1252");
        return false;
    }
    *text = t;
    return true;
}

bool BackupField::read(QStringView field, Kind kind, QVariant* value, QString* why)
{
    if (field.isEmpty()) {
        *value = QVariant();
        return true;
    }
    switch (kind) {
    case Kind::Number:
    case Kind::Double:
    case Kind::YesNo:
        if (field.trimmed().isEmpty()) {
            *value = QVariant();
            return true;
        }
        return readNumber(field, kind, value, why);
    case Kind::Date:
        if (field.trimmed().isEmpty()) {
            *value = QVariant();
            return true;
        }
        return readDate(field, value, why);
    case Kind::Text:
        break;
    }
    *value = field == QLatin1String(" ") ? QStringLiteral("") : field.toString();
    return true;
}

#ifndef PABEKA_READERS_WITHOUT_DATABASE
bool BackupField::append(const Statement& row, int column, Kind kind, QByteArray* out, QString* why)
{
    QVariant stored;
    QByteArrayView bytes;
    if (row.utf8(column, &bytes)) {
        if (bytes.isNull())
            return true;
        if (kind == Kind::Text && bytes.isEmpty()) {
            out->append(' ');
            return true;
        }
        if ((kind == Kind::Text && appendPlainText(bytes, out)) || (kind == Kind::Date && appendStoredDate(bytes, out)))
            return true;
        stored = QString::fromUtf8(bytes);
    } else {
        stored = row.value(column);
        if (kind != Kind::Text && kind != Kind::Date) {
            switch (stored.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::Bool:
                out->append(QByteArray::number(stored.toLongLong()));
                return true;
            case QMetaType::Double:
                if (const double d = stored.toDouble(); std::isfinite(d)) {
                    out->append(QByteArray::number(d, 'f', QLocale::FloatingPointShortest).replace('.', ','));
                    return true;
                }
                break;
            default:
                break;
            }
        }
    }
    QString text;
    if (!write(stored, kind, &text, why))
        return false;
    out->append(Windows1252::encode(text));
    return true;
}
#endif
