#include "maintenance/FileLines.h"

#include "core/Windows1252.h"

#include <QFile>

namespace {
// Progress is reported about every this many lines, so a large file costs no time in callbacks.
constexpr int kProgressLines = 256;

// True when the whole file is valid UTF-8 with at least one character beyond ASCII. Read in
// pieces, so a large file costs no more memory than one piece.
bool utf8BeyondAscii(QFile& file)
{
    int need = 0; // continuation bytes the character begun still needs
    bool beyondAscii = false;
    QByteArray piece;
    while (!file.atEnd()) {
        piece = file.read(1 << 20);
        if (piece.isEmpty())
            return false;
        for (const char c : std::as_const(piece)) {
            const auto b = static_cast<unsigned char>(c);
            if (need > 0) {
                if ((b & 0xC0) != 0x80)
                    return false;
                --need;
            } else if (b >= 0x80) {
                beyondAscii = true;
                if (b >= 0xC2 && b <= 0xDF)
                    need = 1;
                else if ((b & 0xF0) == 0xE0)
                    need = 2;
                else if (b >= 0xF0 && b <= 0xF4)
                    need = 3;
                else
                    return false;
            }
        }
    }
    return beyondAscii && need == 0;
}
} // namespace

bool FileLines::read(const QString& path, const LineHandler& onLine, const WorkProgress& progress)
{
    m_stopped = false;
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    m_utf8 = m_acceptUtf8 && utf8BeyondAscii(file);
    if (m_acceptUtf8 && !file.seek(0)) {
        m_error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    int number = 0;
    QByteArray bytes;
    while (!file.atEnd()) {
        // One line into the same buffer, however long it is.
        bytes.resize(0);
        do {
            constexpr qsizetype kChunk = 4096;
            const qsizetype at = bytes.size();
            bytes.resize(at + kChunk);
            const qint64 got = file.readLine(bytes.data() + at, kChunk);
            if (got < 0) {
                m_error = file.errorString();
                return false;
            }
            bytes.resize(at + got);
            if (got == 0)
                break;
        } while (!bytes.endsWith('\n') && !file.atEnd());
        ++number;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        while (bytes.endsWith('\r'))
            bytes.chop(1);
        if (!bytes.trimmed().isEmpty() &&
            !onLine(number, m_utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes))) {
            m_stopped = true;
            return false;
        }
        if (number % kProgressLines == 0 && !Progress::carryOn(progress, file.pos(), size)) {
            m_stopped = true;
            return false;
        }
    }
    Progress::carryOn(progress, size, size);
    return true;
}

QString FileLines::strayCarriageReturn(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('\r'));
    if (at < 0)
        return {};
    return QStringLiteral("memuat tanda ganti baris (CR) di posisi %1").arg(at + 1);
}
