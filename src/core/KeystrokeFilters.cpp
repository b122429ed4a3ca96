/*
 * Each filter rebuilds the typed text from the characters it allows. It then clamps the caret into
 * the result, so a caret past a dropped or cut tail lands at the new end. Only
 * digitsAndPointFilter moves the caret back for characters removed before it. The filters share
 * keepOnly and isAsciiDigit and keep no state.
 */
#include "core/KeystrokeFilters.h"

KeystrokeFilters::Edit KeystrokeFilters::numericFilter(const QString& text, int caret, int maxLength)
{
    QString out =
        keepOnly(text, [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(','); });
    // qMax turns a negative maxLength into 0, which empties the text.
    out.truncate(qMax(0, maxLength));
    return {out, qBound(0, caret, int(out.size()))};
}

KeystrokeFilters::Edit KeystrokeFilters::dateDigitFilter(const QString& text, int caret)
{
    QString out = keepOnly(text, [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('-'); });
    out.truncate(10);
    return {out, qBound(0, caret, int(out.size()))};
}

KeystrokeFilters::Edit KeystrokeFilters::digitsAndPointFilter(const QString& text, int caret)
{
    QString out;
    out.reserve(text.size());
    int newCaret = caret;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c) || c == QLatin1Char('.'))
            out.append(c);
        else if (i < caret)
            --newCaret;
    }
    return {out, qBound(0, newCaret, int(out.size()))};
}

KeystrokeFilters::Edit KeystrokeFilters::upperCaseFilter(const QString& text, int caret)
{
    const QString out = text.toUpper();
    return {out, qBound(0, caret, int(out.size()))};
}

KeystrokeFilters::Edit KeystrokeFilters::singleLetterField(const QString& text, int caret)
{
    // Only the first character is checked and the rest is kept as typed. An empty text gives an
    // empty result with caret 0.
    const bool letter = !text.isEmpty() && ((text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z')) ||
                                            (text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')));
    if (letter)
        return {text, qBound(0, caret, int(text.size()))};
    return {QString(), 0};
}

QString KeystrokeFilters::mask(const QString& text)
{
    return QString(text.size(), QLatin1Char('*'));
}

QString KeystrokeFilters::keepOnly(const QString& text, bool (*keep)(QChar))
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (keep(c))
            out.append(c);
    return out;
}

bool KeystrokeFilters::isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
