#pragma once
// What the fuzz targets share: the rule they check every reader by (the line reader against a
// plain model of the same rules) and a way to stop with the input's name on a broken rule.
#include "core/FileHelpers.h"
#include "core/LineReader.h"
#include "core/Windows1252.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

// Stops the run, so libFuzzer keeps the input as a finding.
#define FUZZ_REQUIRE(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "broken rule: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace Fuzz {
// How the line reader meets an input, chosen from its size so that the seed corpus can hold
// plain files: reads of 1 to 64 bytes (a line end falls on every place of the buffer), and for
// one input in four a longest line of 8 to 263 bytes (overlong lines without megabytes of input).
struct Input
{
    qsizetype chunk = 1;
    qsizetype maxLine = 8;
    QByteArray bytes;

    bool linesCut() const { return maxLine < bytes.size(); }

    static Input from(const uint8_t* data, size_t size)
    {
        Input in;
        in.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
        in.chunk = 1 + qsizetype(size * 7 % 64);
        in.maxLine = size % 4 == 0 ? 8 + qsizetype(size % 256) : qsizetype(size) + 8;
        return in;
    }
};

// The lines of `bytes` by the rules LineReader promises, computed the plain way: split at CR LF,
// CR or LF, no line after a final line end, a UTF-8 byte-order mark dropped, each line cut to
// `maxLine` bytes, then decoded.
inline QStringList modelLines(const QByteArray& bytes, LineReader::Encoding encoding, qsizetype maxLine)
{
    QByteArray text = bytes;
    if (encoding == LineReader::Encoding::Utf8 && text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<QByteArray> raw;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        raw << text.mid(start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        raw << text.mid(start);
    QStringList lines;
    for (const QByteArray& line : raw) {
        const QByteArray kept = line.left(maxLine);
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        lines << (encoding == LineReader::Encoding::Utf8 ? QString(utf8.decode(kept)) : Windows1252::decode(kept));
    }
    return lines;
}

// Reads every line of the input through LineReader (after scan() chose the encoding) and checks
// them against the model; returns them with the encoding.
inline QStringList readLines(const Input& in, LineReader::Encoding* encoding)
{
    QBuffer device;
    device.setData(in.bytes);
    device.open(QIODevice::ReadOnly);
    FUZZ_REQUIRE(LineReader::scan(device, encoding));
    FUZZ_REQUIRE(device.pos() == 0);
    // Read in pieces, the encoding is judged as the whole file would be.
    FUZZ_REQUIRE((*encoding == LineReader::Encoding::Utf8) == FileHelpers::isUtf8(in.bytes));
    LineReader reader(device, *encoding, in.chunk, in.maxLine);
    QStringList lines;
    QString line;
    while (reader.next(line)) {
        FUZZ_REQUIRE(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        lines << line;
    }
    FUZZ_REQUIRE(!reader.failed());
    FUZZ_REQUIRE(lines == modelLines(in.bytes, *encoding, in.maxLine));
    return lines;
}

inline bool trimmed(QStringView s)
{
    return s.isEmpty() || (s.front() != QLatin1Char(' ') && s.back() != QLatin1Char(' '));
}

// The input as a file for the readers that take a path: kept in memory (memfd) and named through
// /proc/self/fd, so no disk is touched.
class MemoryFile
{
public:
    MemoryFile() : m_fd(memfd_create("fuzz-input", 0))
    {
        FUZZ_REQUIRE(m_fd >= 0);
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const QString& hold(const QByteArray& bytes)
    {
        FUZZ_REQUIRE(::ftruncate(m_fd, 0) == 0);
        FUZZ_REQUIRE(::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size());
        return m_path;
    }

private:
    int m_fd;
    QString m_path;
};

// The lines of a file as the importing readers must see them, computed the plain way: split at
// LF, the carriage returns before each line end dropped, Windows-1252. Index 0 is line 1; lines
// that hold only white space are null (the readers pass them over).
inline QStringList modelFileLines(const QByteArray& bytes)
{
    QList<QByteArray> raw = bytes.split('\n');
    if (bytes.endsWith('\n'))
        raw.removeLast();
    QStringList lines;
    for (QByteArray line : raw) {
        while (line.endsWith('\r'))
            line.chop(1);
        lines << (line.trimmed().isEmpty() ? QString() : Windows1252::decode(line));
    }
    return lines;
}

// An input for a reader that takes a path: the file that holds it, and its lines as that reader
// must see them.
struct FileInput
{
    QString path;
    QStringList lines;

    static FileInput from(const uint8_t* data, size_t size)
    {
        static MemoryFile file;
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        return {file.hold(bytes), modelFileLines(bytes)};
    }
};

// A decimal number written plainly ("-0012.500") in its shortest form ("-12.5"); "0" for zero.
inline QString plainDecimal(const QString& t)
{
    static const QRegularExpression parts(QStringLiteral("^([-+]?)0*([0-9]+?)(?:\\.([0-9]*?)0*)?$"));
    const QRegularExpressionMatch m = parts.match(t);
    FUZZ_REQUIRE(m.hasMatch());
    const QString digits = m.captured(2) + (m.captured(3).isEmpty() ? QString() : QLatin1Char('.') + m.captured(3));
    static const QRegularExpression zero(QStringLiteral("^[0.]*$"));
    if (zero.match(digits).hasMatch())
        return QStringLiteral("0");
    return (m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()) + digits;
}

// The decimal text that reads back as exactly this double, for comparing with what a file said.
inline QString shortestDecimal(double d)
{
    return plainDecimal(QString::number(d, 'f', QLocale::FloatingPointShortest));
}
} // namespace Fuzz
