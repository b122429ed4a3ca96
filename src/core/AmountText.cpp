/*
 * Converts amounts between text, words and numbers. amountInWords keeps only the digits and drops
 * leading zeros. It then passes them through a chain of readers for three, six, nine and twelve
 * digits, with recursion by "Triliyun" beyond that. Each word starts with a blank, which the final
 * mid(1) removes. formatAmount rounds and groups with "." from the right. parseAmount normalises
 * the separators to a "." decimal point, then reads the longest leading number.
 */
#include "core/AmountText.h"

#include "core/KeystrokeFilters.h"

#include <QLocale>
#include <cmath>

namespace {

// Every word carries one leading blank; the caller drops the first character of the whole.
QString digitWord(QChar digit)
{
    static const char* const words[] = {"",      " Satu", " Dua",   " Tiga",    " Empat",
                                        " Lima", " Enam", " Tujuh", " Delapan", " Sembilan"};
    // Any other character gives no word. '0' maps to the empty first entry, so a zero digit adds
    // nothing.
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

// d must hold at least two characters. "15" gives " Lima Belas", "07" gives " Tujuh" and "42"
// gives " Empat Puluh Dua".
QString twoDigits(QStringView d)
{
    const QChar a = d[0];
    const QChar b = d[1];
    if (a == QLatin1Char('1')) {
        if (b == QLatin1Char('0'))
            return QStringLiteral(" Sepuluh");
        if (b == QLatin1Char('1'))
            return QStringLiteral(" Sebelas");
        return digitWord(b) + QStringLiteral(" Belas");
    }
    if (a == QLatin1Char('0'))
        return digitWord(b);
    return digitWord(a) + QStringLiteral(" Puluh") + digitWord(b);
}

// "105" gives " Seratus Lima" and "250" gives " Dua Ratus Lima Puluh". The zero in "250" adds no
// word.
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
    // For "1000500" with a tail of 6, the group is "1" and the rest is "000500". That gives " Satu
    // Juta", then " Lima Ratus", because the rest's thousands group "000" is all zeros.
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
} // namespace

QString AmountText::amountInWords(const QString& amount)
{
    // The digits come from amountDigits, which turns an empty text into "0". keepOnly then leaves
    // only ASCII digits.
    QString digits = KeystrokeFilters::keepOnly(amountDigits(amount), KeystrokeFilters::isAsciiDigit);
    qsizetype firstSignificant = 0;
    while (firstSignificant < digits.size() && digits[firstSignificant] == QLatin1Char('0'))
        ++firstSignificant;
    // An amount of all zeros leaves no digits. Every reader returns empty for that, and the result
    // is "Rupiah".
    digits.remove(0, firstSignificant);
    return (anyLength(digits) + QStringLiteral(" Rupiah")).mid(1);
}

QString AmountText::amountDigits(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    QString out = text;
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char(','));
    return out;
}

QString AmountText::amountDisplay(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    return formatAmount(parseAmount(text));
}

QString AmountText::formatAmount(double value)
{
    // NaN and infinities show as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double whole = std::round(value);
    // The absolute value is grouped so the sign never sits inside a group. "1234567" gets a point
    // at 4, then at 1, giving "1.234.567". Points are inserted from the right, so earlier
    // positions stay valid.
    QString digits = QString::number(std::fabs(whole), 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    // -0.4 rounds to -0.0, which is not below zero, so it shows as "0" with no sign.
    if (whole < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

QChar AmountText::decimalSeparator()
{
    static const QChar separator = QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(2.5).at(1);
    return separator;
}

double AmountText::parseAmount(const QString& text)
{
    return parseAmount(text, decimalSeparator());
}

double AmountText::parseAmount(const QString& text, QChar decimalSeparator)
{
    QString t = text;
    // With ",", "1.234,5" becomes "1234.5". With ".", "1,234.5" becomes "1234.5".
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
    while (i < t.size() && KeystrokeFilters::isAsciiDigit(t[i])) {
        ++i;
        ++digitCount;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && KeystrokeFilters::isAsciiDigit(t[i])) {
            ++i;
            ++digitCount;
        }
    }
    // "-", "abc" or an empty text reads as 0. Fraction digits count too, so ".5" reads as 0.5.
    if (digitCount == 0)
        return 0.0;
    bool ok = false;
    // The slice starts after the leading blanks and includes any sign, so " -12.5kg" reads as
    // -12.5.
    const double value = QStringView(t).mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}
