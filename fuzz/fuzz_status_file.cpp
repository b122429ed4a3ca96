// The translator's status files (PKGWQ.STA, PKGWUNQ.STA, PKCCOM.STA, PKCXTC.STA): the verdict is
// line 2 alone, the cancel code the leading number of line 1, checked against a plain reading of
// the same rule.
#include "FuzzSupport.h"
#include "edifact/StatusFile.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
constexpr int kOutOfRange = -98765;

int expectedCode(const QString& firstLine)
{
    QString s = firstLine;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch m = number.match(s);
    if (!m.hasMatch() || m.captured(1) == QLatin1String("."))
        return 0;
    const double value = std::round(m.captured(0).toDouble());
    if (!std::isfinite(value) || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return kOutOfRange;
    return int(value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = StatusFile::lines(bytes);
    for (const QString& line : lines)
        FUZZ_REQUIRE(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    // The same lines as the file read through the line reader.
    LineReader::Encoding encoding;
    FUZZ_REQUIRE(Fuzz::readLines({qsizetype(1 + size % 7), qsizetype(size) + 8, bytes}, &encoding) == lines);

    FUZZ_REQUIRE(StatusFile::isSuccess(lines) == (lines.size() < 2 || lines[1] == QLatin1String("SUCCESS")));
    FUZZ_REQUIRE(StatusFile::resultCode(lines, kOutOfRange) == expectedCode(lines.value(0)));
    return 0;
}
