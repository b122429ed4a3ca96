#include "core/LineReader.h"

#include "core/Windows1252.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QStringDecoder>

namespace {
constexpr qsizetype kChunk = 256 * 1024;
} // namespace

LineReader::LineReader(QIODevice& device, Encoding encoding) : m_device(device), m_encoding(encoding) {}

bool LineReader::fill()
{
    if (m_atEnd)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const qint64 got = m_device.read(m_buffer.data() + old, kChunk);
    m_buffer.resize(old + qMax<qint64>(got, 0));
    if (got < 0)
        m_error = m_device.errorString().isEmpty() ? QStringLiteral("read error") : m_device.errorString();
    if (got <= 0)
        m_atEnd = true;
    return got > 0;
}

QString LineReader::decode(const char* data, qsizetype size)
{
    if (m_encoding == Encoding::Windows1252)
        return Windows1252::decode(QByteArrayView(data, size));
    return QString::fromUtf8(data, size);
}

bool LineReader::next(QString& line)
{
    if (failed())
        return false;
    if (m_first) {
        m_first = false;
        while (m_buffer.size() - m_pos < 3 && fill()) {
        }
        // A byte-order mark starts the text, it is not part of it.
        if (m_encoding == Encoding::Utf8 && m_buffer.size() - m_pos >= 3 &&
            QByteArrayView(m_buffer).sliced(m_pos, 3) == QByteArrayView("\xEF\xBB\xBF"))
            m_pos += 3;
    }
    qsizetype from = 0; // offset from m_pos searched so far
    bool cut = false;   // the head of an overlong line is already in `line`
    for (;;) {
        qsizetype end = -1;
        const char* data = m_buffer.constData();
        for (qsizetype i = m_pos + from, n = m_buffer.size(); i < n; ++i) {
            if (data[i] == '\r' || data[i] == '\n') {
                end = i - m_pos;
                break;
            }
        }
        if (end < 0) {
            from = m_buffer.size() - m_pos;
            if (from > kMaxLine) {
                // Keep the head of an endless line, drop what follows up to its line break.
                if (!cut) {
                    cut = true;
                    ++m_truncated;
                    line = decode(m_buffer.constData() + m_pos, kMaxLine);
                }
                m_buffer.truncate(m_pos);
                from = 0;
            }
            if (fill())
                continue;
            if (failed())
                return false;
            // End of the file: what is left is the last line, without a line break.
            if (from == 0 && !cut)
                return false;
            if (!cut)
                line = decode(m_buffer.constData() + m_pos, from);
            m_pos = m_buffer.size();
            return true;
        }
        // A CR at the end of what has been read may be the first half of CR LF.
        if (m_buffer.at(m_pos + end) == '\r' && m_pos + end + 1 == m_buffer.size() && !m_atEnd) {
            fill(); // keeps the bytes from m_pos on, now at offset 0
            if (failed())
                return false;
        }
        if (!cut) {
            if (end > kMaxLine)
                ++m_truncated;
            line = decode(m_buffer.constData() + m_pos, qMin(end, kMaxLine));
        }
        const bool crlf = m_buffer.at(m_pos + end) == '\r' && m_pos + end + 1 < m_buffer.size() &&
                          m_buffer.at(m_pos + end + 1) == '\n';
        m_pos += end + (crlf ? 2 : 1);
        return true;
    }
}

bool LineReader::scan(QIODevice& device, Encoding* encoding, QCryptographicHash* hash, QString* error)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    bool valid = true;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), kChunk);
        if (got < 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        if (got == 0)
            break;
        const QByteArrayView part(chunk.constData(), got);
        if (hash)
            hash->addData(part);
        if (valid) {
            (void)utf8.decode(part);
            valid = !utf8.hasError();
        }
    }
    // A multi-byte sequence cut off by the end of the file is not valid either.
    if (valid) {
        (void)utf8.decode(QByteArrayView());
        valid = !utf8.hasError() && utf8.isValid();
    }
    *encoding = valid ? Encoding::Utf8 : Encoding::Windows1252;
    if (!device.isSequential() && !device.seek(0)) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}
