#include "edifact/StatusFile.h"

#include "core/FileHelpers.h"
#include "core/TextLines.h"

#include <cmath>
#include <limits>

namespace {
// Spaces and tabs are removed everywhere first, so "1 2" reads as 12; only ASCII digits count.
// "-3.7" gives -3.7 and ".5" gives 0.5; a line with no digit or point after the sign, such as
// "abc", gives 0.
double leadingNumber(const QString& text)
{
    QString s;
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            s += c;
    }
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 0x80)
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 0x80)
            ++i;
    }
    if (i == digitsStart)
        return 0.0;
    return s.left(i).toDouble();
}
} // namespace

QStringList StatusFile::lines(const QByteArray& bytes)
{
    return TextLines::split(FileHelpers::decodeText(bytes));
}

bool StatusFile::isSuccess(const QStringList& lines)
{
    return lines.size() < 2 || lines.at(1) == QLatin1String("SUCCESS");
}

int StatusFile::resultCode(const QStringList& lines, int outOfRange)
{
    const double value = std::round(leadingNumber(lines.value(0)));
    if (!std::isfinite(value) || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return outOfRange;
    return static_cast<int>(value);
}
