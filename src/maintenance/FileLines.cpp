#include "maintenance/FileLines.h"

#include "core/Windows1252.h"

#include <QFile>

namespace {
// Progress is reported about every this many lines, so a large file costs no time in callbacks.
constexpr int kProgressLines = 256;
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
        if (!bytes.trimmed().isEmpty() && !onLine(number, Windows1252::decode(bytes))) {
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
