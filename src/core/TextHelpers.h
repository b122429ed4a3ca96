#pragma once
#include <QString>

class Clock;

// Text, amount and fixed-width helpers shared by the forms, the flat files and the reports.
// Everything here is a pure function of its arguments (randomDigits draws from the Clock it is given).
//
// Amounts are whole rupiah. They are shown Indonesian style: "#,##0" with "." grouping thousands
// ("1.500.000"). Reading a typed or shown amount follows the program's decimal separator, which is
// the one of the Indonesian locale (","), so that an amount the program itself displayed always
// reads back as the same number whatever the workstation's regional settings are. Callers that read
// text written in another convention pass the decimal separator explicitly.
struct TextHelpers
{
    // The result of a typed-text filter: the text the box should hold and where its caret goes.
    struct Edit
    {
        QString text;
        int caret = 0;

        bool operator==(const Edit&) const = default;
    };

    // --- amounts and numbers ---

    // Indonesian words for a whole amount, ending in "Rupiah": "1.500" -> "Seribu Lima Ratus Rupiah",
    // "" or "0" -> "Rupiah". Grouping points and commas are ignored, as are leading zeros and any
    // other character that is not a digit.
    static QString amountInWords(const QString& amount);
    // "0" for an empty text, else the text without any "." or ",".
    static QString amountDigits(const QString& text);
    // "0" for a blank text, else the amount read by parseAmount and shown "#,##0".
    static QString amountDisplay(const QString& text);
    // A number shown "#,##0": rounded half away from zero to whole rupiah, "." between thousands.
    static QString formatAmount(double value);
    // The program's decimal separator for amounts (see above), taken as the second character of
    // 2.5 written in the program's locale.
    static QChar decimalSeparator();
    // Reads a typed or shown amount with the program's decimal separator.
    static double parseAmount(const QString& text);
    // Reads an amount in the given convention: with "," as decimal separator every "." is dropped
    // and "," is the decimal point; otherwise every "," is dropped. The number is then read from
    // the leading characters (blanks, an optional sign, digits, one point); anything after them is
    // ignored and a text without leading digits reads as 0.
    static double parseAmount(const QString& text, QChar decimalSeparator);

    // --- typed-text filters: (text, caret) -> what the box shows next ---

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

    // --- codes, identity numbers, fixed-width fields ---

    // For list entries "code- name": the trimmed code before the first "-"; the text itself when
    // it has no "-".
    static QString codePart(const QString& text);
    // The trimmed name after the first "-"; the whole trimmed text when it has no "-".
    static QString namePart(const QString& text);
    // Taxpayer number shown in groups: "123456789012345" -> "12.345.678.9-012.345"; a text of at
    // most 10 characters gets no last group. "" stays "".
    static QString npwpDisplay(const QString& digits);
    // The text without its "." and "-".
    static QString npwpDigits(const QString& text);
    // Exactly n characters: zeros in front, a longer text keeps its last n characters.
    static QString zeroPad(const QString& text, int n);
    // Zeros in front up to n characters; a text of n or more characters is returned unchanged.
    static QString zeroPadAtLeast(const QString& text, int n);
    // Exactly n characters: blanks after the value, a longer value keeps its first n characters.
    static QString leftJustify(const QString& value, int n);
    // Exactly n characters: blanks before the value, a longer value keeps its last n characters.
    static QString rightJustify(const QString& value, int n);
    // Same results as leftJustify / rightJustify; the flat file layouts call them by these names.
    static QString fitLeft(const QString& text, int n);
    static QString fitRight(const QString& value, int n);
    // The trimmed value with zeros in front, exactly n characters (a longer value keeps its last n).
    static QString zeroFill(const QString& value, int n);
    // One "*" per character.
    static QString mask(const QString& text);
    // Eight digits from one draw of the clock's generator: floor(draw * 99999999), zero-filled.
    static QString randomDigits(Clock& clock);
};
