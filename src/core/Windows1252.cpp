#include "core/Windows1252.h"

namespace {
// Bytes 0x80-0x9F; 0 marks the unassigned ones.
constexpr char16_t kHighRow[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QChar Windows1252::toUnicode(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0 && kHighRow[byte - 0x80] != 0)
        return QChar(kHighRow[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

QString Windows1252::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = toUnicode(static_cast<uchar>(b));
    return text;
}

uchar Windows1252::fromUnicode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return static_cast<uchar>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighRow[i] != 0 && kHighRow[i] == c)
            return static_cast<uchar>(0x80 + i);
    }
    if (c >= 0x80 && c < 0xA0 && kHighRow[c - 0x80] == 0)
        return static_cast<uchar>(c);
    return 0;
}
