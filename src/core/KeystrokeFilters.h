#pragma once
#include <QString>

// What a box shows after a keystroke: each filter takes the text as typed and the caret, and
// returns the text the box should hold and where its caret goes. Pure functions.
struct KeystrokeFilters
{
    // The result of a typed-text filter: the text the box should hold and where its caret goes.
    struct Edit
    {
        QString text;
        int caret = 0;

        bool operator==(const Edit&) const = default;
    };

    // Keeps digits, "." and ","; then the first maxLength characters. The caret keeps its place.
    static Edit numericFilter(const QString& text, int caret, int maxLength);
    // Keeps digits and "-"; then the first 10 characters. The caret keeps its place.
    static Edit dateDigitFilter(const QString& text, int caret);
    // Keeps digits and "."; the caret moves back one place for each character dropped before it.
    static Edit digitsAndPointFilter(const QString& text, int caret);
    // The upper-case form of the text. The caret keeps its place.
    static Edit upperCaseFilter(const QString& text, int caret);
    // Clears the text unless it starts with a letter A-Z or a-z.
    static Edit singleLetterField(const QString& text, int caret);
    // One "*" per character.
    static QString mask(const QString& text);

    // The characters of `text` that `keep` accepts, in order.
    static QString keepOnly(const QString& text, bool (*keep)(QChar));
    // '0' to '9' only (no other scripts' digits).
    static bool isAsciiDigit(QChar c);
};
