#pragma once
#include <QByteArrayView>
#include <QChar>
#include <QString>

// The single-byte code page of the translator's files and of older installations (Windows-1252):
// Latin-1 with printable characters in 0x80-0x9F (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ).
// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number, as the platform the files come from reads them.
struct Windows1252
{
    static QChar toUnicode(uchar byte);
    static QString decode(QByteArrayView bytes);

    // The byte of a character; 0 when the code page has no such character (0 itself is never
    // asked for by writers, which replace control characters first).
    static uchar fromUnicode(char32_t c);
};
