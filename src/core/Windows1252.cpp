/*
 * Converts between text and the single-byte code page, with kHighRow holding the characters of
 * bytes 0x80 to 0x9F and every other byte standing for the code point of the same number. charOf
 * and decode read bytes; byteOf and encode go back, and encode writes "?" for a character with no
 * byte.
 */
#include "core/Windows1252.h"

#include <QList>

namespace {
// Bytes 0x80-0x9F and the characters they stand for (0 = unassigned).
constexpr char16_t kHighRow[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

int Windows1252::byteOf(char32_t c)
{
    // Below 0x80 and from 0xA0 on, byte and code point are equal.
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        // An unassigned slot maps back to its own control character, so U+0081 gives 0x81 and
        // decoded bytes re-encode unchanged.
        if (kHighRow[i] == c || (kHighRow[i] == 0 && c == char32_t(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

char16_t Windows1252::charOf(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && kHighRow[byte - 0x80] != 0)
        return kHighRow[byte - 0x80];
    return byte;
}

QString Windows1252::decode(QByteArrayView bytes)
{
    // One character per byte, so the size is known before the loop.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = QChar(charOf(static_cast<unsigned char>(b)));
    return text;
}

QByteArray Windows1252::encode(const QString& text, bool* lossless)
{
    bool complete = true;
    QByteArray bytes;
    bytes.reserve(text.size());
    bool plain = true;
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    // All ASCII: toLatin1 gives the same bytes without lookups.
    if (plain) {
        bytes = text.toLatin1();
    } else {
        // Whole code points, so a character outside the basic plane is one "?" and not two.
        const QList<uint> points = text.toUcs4();
        for (const uint c : points) {
            const int b = byteOf(c);
            complete = complete && b >= 0;
            bytes.append(b >= 0 ? static_cast<char>(b) : '?');
        }
    }
    if (lossless)
        *lossless = complete;
    return bytes;
}
