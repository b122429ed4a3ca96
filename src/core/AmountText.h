#pragma once
#include <QString>

// Amounts are whole rupiah. They are shown Indonesian style: "#,##0" with "." grouping thousands
// ("1.500.000"). Reading a typed or shown amount follows the program's decimal separator, which is
// the one of the Indonesian locale (","), so that an amount the program itself displayed always
// reads back as the same number whatever the workstation's regional settings are. Callers that read
// text written in another convention pass the decimal separator explicitly.
// Everything here is a pure function of its arguments.
struct AmountText
{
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
};
