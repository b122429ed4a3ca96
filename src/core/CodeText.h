#pragma once
#include <QString>

class Clock;

// Codes, list entries and identity numbers as the forms and lists show them. Pure functions
// (randomDigits draws from the Clock it is given).
struct CodeText
{
    // For list entries "code- name": the trimmed code before the first "-"; the text itself when
    // it has no "-".
    static QString codePart(const QString& text);
    // The trimmed name after the first "-"; the whole trimmed text when it has no "-".
    static QString namePart(const QString& text);
    // Taxpayer number shown in groups: "123456789012345" -> "12.345.678.9-012.345"; a text of at
    // most 12 characters gets no last group (and no point before it). "" stays "".
    static QString npwpDisplay(const QString& digits);
    // The text without its "." and "-".
    static QString npwpDigits(const QString& text);
    // Exactly n characters: zeros in front, a longer text keeps its last n characters.
    static QString zeroPad(const QString& text, int n);
    // Zeros in front up to n characters; a text of n or more characters is returned unchanged.
    static QString zeroPadAtLeast(const QString& text, int n);
    // Eight digits from one draw of the clock's generator: floor(draw * 99999999), zero-filled.
    static QString randomDigits(Clock& clock);
};
