/*
 * Implements the shared text helpers. Amounts become Indonesian words by splitting the digit
 * string into scale groups from the right. anyLength peels off trillions, then upToTwelve,
 * upToNine and upToSix go through scaled() down to upToThree and twoDigits. Each word carries one
 * leading blank, which amountInWords strips once at the end. Amount reading first normalises the
 * separators and then takes the longest leading number. The typed-text filters return an Edit
 * whose caret is clamped to the kept text's length.
 */
#include "core/TextHelpers.h"

#include "core/Clock.h"

#include <QLocale>
#include <cmath>

namespace {

// Every word carries one leading blank; the caller drops the first character of the whole.
QString digitWord(QChar digit)
{
    static const char* const words[] = {"",      " Satu", " Dua",   " Tiga",    " Empat",
                                        " Lima", " Enam", " Tujuh", " Delapan", " Sembilan"};
    // A non-digit yields no word. amountInWords filters its input to digits first, so only digits
    // reach here from it.
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return QString();
    return QString::fromLatin1(words[digit.unicode() - '0']);
}

bool allZeros(QStringView digits)
{
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString twoDigits(QStringView d)
{
    const QChar a = d[0];
    const QChar b = d[1];
    // Ten to nineteen: 10 and 11 have their own words; the rest are the unit plus "Belas" ("17" ->
    // " Tujuh Belas").
    if (a == QLatin1Char('1')) {
        if (b == QLatin1Char('0'))
            return QStringLiteral(" Sepuluh");
        if (b == QLatin1Char('1'))
            return QStringLiteral(" Sebelas");
        return digitWord(b) + QStringLiteral(" Belas");
    }
    // A leading zero reads as the unit alone ("05" -> " Lima"); "00" gives nothing, because the
    // word for 0 is empty.
    if (a == QLatin1Char('0'))
        return digitWord(b);
    return digitWord(a) + QStringLiteral(" Puluh") + digitWord(b);
}

QString upToThree(QStringView d)
{
    switch (d.size()) {
    case 0:
        return QString();
    case 1:
        return digitWord(d[0]);
    case 2:
        return twoDigits(d);
    default:
        break;
    }
    const QChar a = d[0];
    // One hundred is "Seratus", not "Satu Ratus". A zero hundreds digit leaves only the last two
    // digits ("050" -> " Lima Puluh").
    if (a == QLatin1Char('1'))
        return QStringLiteral(" Seratus") + twoDigits(d.mid(1));
    if (a == QLatin1Char('0'))
        return twoDigits(d.mid(1));
    return digitWord(a) + QStringLiteral(" Ratus") + twoDigits(d.mid(1));
}

// One scale step: the leading group (all but the last `tail` digits) named with `scale`, then the
// tail in words. A group of zeros says nothing, so 1.000.500 is not "Satu Juta Ribu Lima Ratus".
template <typename Tail> QString scaled(QStringView d, qsizetype tail, const char* scale, Tail tailWords)
{
    // Example, 1000500 with tail 6: the group "1" is not all zeros, giving " Satu Juta".
    // upToSix("000500") then sees the all-zero group "000" and gives only " Lima Ratus".
    const QStringView group = d.left(d.size() - tail);
    const QStringView rest = d.right(tail);
    if (allZeros(group))
        return tailWords(rest);
    return upToThree(group) + QLatin1String(scale) + tailWords(rest);
}

QString upToSix(QStringView d)
{
    if (d.size() <= 3)
        return upToThree(d);
    // "Seribu", not "Satu Ribu", only when the thousand is the amount's own leading digit.
    if (d.size() == 4 && d[0] == QLatin1Char('1'))
        return QStringLiteral(" Seribu") + upToThree(d.mid(1));
    // Inside a larger amount the thousands group is the first three of six digits, so 1.001.500
    // reads "Satu Juta Satu Ribu Lima Ratus".
    return scaled(d, 3, " Ribu", upToThree);
}

QString upToNine(QStringView d)
{
    if (d.size() <= 6)
        return upToSix(d);
    return scaled(d, 6, " Juta", upToSix);
}

QString upToTwelve(QStringView d)
{
    if (d.size() <= 9)
        return upToNine(d);
    return scaled(d, 9, " Milyar", upToNine);
}

QString anyLength(QStringView d)
{
    if (d.size() <= 12)
        return upToTwelve(d);
    // Beyond fifteen digits the leading group is itself read as an amount ("Seribu Triliyun").
    return anyLength(d.left(d.size() - 12)) + QStringLiteral(" Triliyun") + upToTwelve(d.right(12));
}

// The filters below pass captureless lambdas, which convert to this function pointer.
QString keepOnly(const QString& text, bool (*keep)(QChar))
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (keep(c))
            out.append(c);
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString TextHelpers::amountInWords(const QString& amount)
{
    // amountDigits turns an empty text into "0". Only ASCII digits survive keepOnly, so signs and
    // letters vanish.
    QString digits = keepOnly(amountDigits(amount), isAsciiDigit);
    qsizetype firstSignificant = 0;
    while (firstSignificant < digits.size() && digits[firstSignificant] == QLatin1Char('0'))
        ++firstSignificant;
    // Stripping every leading zero turns "0" or "000" into an empty string. anyLength of that says
    // nothing, so the result is just "Rupiah".
    digits.remove(0, firstSignificant);
    // mid(1) drops the one leading blank that the first word always carries (here possibly the
    // blank of " Rupiah" itself).
    return (anyLength(digits) + QStringLiteral(" Rupiah")).mid(1);
}

QString TextHelpers::amountDigits(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    QString out = text;
    // Both marks are treated as grouping, since amounts here are whole rupiah.
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char(','));
    return out;
}

QString TextHelpers::amountDisplay(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    return formatAmount(parseAmount(text));
}

QString TextHelpers::formatAmount(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Rounding happens before the sign is taken, so -0.4 rounds to -0.0, which is not below zero
    // and shows as "0" rather than "-0".
    const double whole = std::round(value);
    QString digits = QString::number(std::fabs(whole), 'f', 0);
    // Points go in from the right every three digits: "1500000" gets one at 4, then one at 1,
    // giving "1.500.000". With three or fewer digits the loop never runs.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    if (whole < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

QChar TextHelpers::decimalSeparator()
{
    // Character 1 of the locale's rendering of 2.5 is taken as the separator and cached in the
    // static for the rest of the process.
    static const QChar separator = QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(2.5).at(1);
    return separator;
}

double TextHelpers::parseAmount(const QString& text)
{
    return parseAmount(text, decimalSeparator());
}

double TextHelpers::parseAmount(const QString& text, QChar decimalSeparator)
{
    QString t = text;
    // With "," as separator, "1.500,75" becomes "1500.75"; with "." as separator, "1,500.75" also
    // becomes "1500.75".
    if (decimalSeparator == QLatin1Char(',')) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        t.remove(QLatin1Char(','));
    }

    // The longest leading number: blanks, a sign, digits, one point and its digits.
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    qsizetype digitCount = 0;
    while (i < t.size() && isAsciiDigit(t[i])) {
        ++i;
        ++digitCount;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && isAsciiDigit(t[i])) {
            ++i;
            ++digitCount;
        }
    }
    // A lone sign or point, as in "-" or ".", has no digits and reads as 0.
    if (digitCount == 0)
        return 0.0;
    bool ok = false;
    // Only the scanned prefix is converted, so "12abc" reads as 12 and "-3.5 rb" as -3.5.
    const double value = QStringView(t).mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

TextHelpers::Edit TextHelpers::numericFilter(const QString& text, int caret, int maxLength)
{
    QString out =
        keepOnly(text, [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(','); });
    // A negative maxLength counts as 0 and empties the text; the caret is clamped into whatever
    // remains.
    out.truncate(qMax(0, maxLength));
    return {out, qBound(0, caret, int(out.size()))};
}

TextHelpers::Edit TextHelpers::dateDigitFilter(const QString& text, int caret)
{
    QString out = keepOnly(text, [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('-'); });
    out.truncate(10);
    return {out, qBound(0, caret, int(out.size()))};
}

TextHelpers::Edit TextHelpers::digitsAndPointFilter(const QString& text, int caret)
{
    QString out;
    out.reserve(text.size());
    int newCaret = caret;
    // Example: "1a2b" with the caret at 3. The "a" at 1 lies before the caret and moves it back to
    // 2; the "b" at 3 does not. The result is "12" with the caret at 2.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c) || c == QLatin1Char('.'))
            out.append(c);
        else if (i < caret)
            --newCaret;
    }
    return {out, qBound(0, newCaret, int(out.size()))};
}

TextHelpers::Edit TextHelpers::upperCaseFilter(const QString& text, int caret)
{
    const QString out = text.toUpper();
    return {out, qBound(0, caret, int(out.size()))};
}

TextHelpers::Edit TextHelpers::singleLetterField(const QString& text, int caret)
{
    // Only the first character is tested; a text starting with an ASCII letter is kept whole,
    // whatever follows.
    const bool letter = !text.isEmpty() && ((text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z')) ||
                                            (text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')));
    if (letter)
        return {text, qBound(0, caret, int(text.size()))};
    return {QString(), 0};
}

QString TextHelpers::codePart(const QString& text)
{
    // Only the first "-" splits, so "12-A - Name" gives the code "12".
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return text;
    return text.left(dash).trimmed();
}

QString TextHelpers::namePart(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // indexOf gives -1 when there is no dash, and mid(0) is then the whole text, so no separate
    // case is needed.
    return text.mid(dash + 1).trimmed();
}

QString TextHelpers::npwpDisplay(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    // Groups are cut at fixed places of 2, 3, 3, 1 and 3 characters. A piece past the end is
    // empty, so "1234" gives "12.34..-".
    QString out = digits.mid(0, 2) + QLatin1Char('.') + digits.mid(2, 3) + QLatin1Char('.') + digits.mid(5, 3) +
                  QLatin1Char('.') + digits.mid(8, 1) + QLatin1Char('-') + digits.mid(9, 3);
    if (digits.size() > 10)
        out += QLatin1Char('.') + digits.mid(12, 3);
    return out;
}

QString TextHelpers::npwpDigits(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char('-'));
    return out;
}

QString TextHelpers::zeroPad(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // "42" with n 5 becomes "0000042", and right(5) gives "00042"; "1234567" with n 5 keeps
    // "34567".
    return (QString(n, QLatin1Char('0')) + text).right(n);
}

QString TextHelpers::zeroPadAtLeast(const QString& text, int n)
{
    if (text.size() >= n)
        return text;
    return QString(n - text.size(), QLatin1Char('0')) + text;
}

QString TextHelpers::leftJustify(const QString& value, int n)
{
    if (n <= 0)
        return QString();
    // The third argument truncates a longer value to its first n characters.
    return value.leftJustified(n, QLatin1Char(' '), true);
}

QString TextHelpers::rightJustify(const QString& value, int n)
{
    if (n <= 0)
        return QString();
    return (QString(n, QLatin1Char(' ')) + value).right(n);
}

QString TextHelpers::fitLeft(const QString& text, int n)
{
    return leftJustify(text, n);
}

QString TextHelpers::fitRight(const QString& value, int n)
{
    return rightJustify(value, n);
}

QString TextHelpers::zeroFill(const QString& value, int n)
{
    return zeroPad(value.trimmed(), n);
}

QString TextHelpers::mask(const QString& text)
{
    return QString(text.size(), QLatin1Char('*'));
}

QString TextHelpers::randomDigits(Clock& clock)
{
    const double draw = qBound(0.0, clock.random(), 1.0);
    // The draw is clamped to [0, 1] and the result capped at 99999998, so a draw of exactly 1
    // gives 99999998 rather than 99999999. A draw of 0.5 gives floor(49999999.5) = 49999999.
    const qint64 value = qMin<qint64>(qint64(std::floor(draw * 99999999.0)), 99999998);
    // Short values get zeros in front: 42 becomes "00000042".
    return zeroPad(QString::number(value), 8);
}
