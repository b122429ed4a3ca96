#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The single-byte code page of the branch workstations' files (flat files, backup files). Every
// byte decodes to one character; the five bytes the code page leaves unassigned decode to the
// control characters of the same number, so any byte string reads back to the bytes it came from.
struct Windows1252
{
    // The byte of one character, -1 when the code page has none for it.
    static int byteOf(char32_t c);
    // The character of one byte.
    static char16_t charOf(unsigned char byte);

    static QString decode(QByteArrayView bytes);
    // Characters without a byte become "?"; *lossless (when given) tells whether any did.
    static QByteArray encode(const QString& text, bool* lossless = nullptr);
};
