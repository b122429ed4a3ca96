#include "core/LineReader.h"

#include "core/Windows1252.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QStringDecoder>

LineReader::LineReader(QIODevice& device, Encoding encoding, qsizetype chunk, qsizetype maxLine)
    : m_device(device), m_encoding(encoding), m_chunk(qMax<qsizetype>(chunk, 1)), m_maxLine(qMax<qsizetype>(maxLine, 1))
{
}

bool LineReader::fill()
{
    if (m_atEnd)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + m_chunk);
    const qint64 got = m_device.read(m_buffer.data() + old, m_chunk);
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
    // Only the file's own byte-order mark is dropped (in next()); one at the start of a later line
    // is a character of it, as in the whole file's text.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(data, size));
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
            if (from > m_maxLine) {
                // Keep the head of an endless line, drop what follows up to its line break.
                if (!cut) {
                    cut = true;
                    ++m_truncated;
                    line = decode(m_buffer.constData() + m_pos, m_maxLine);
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
            if (end > m_maxLine)
                ++m_truncated;
            line = decode(m_buffer.constData() + m_pos, qMin(end, m_maxLine));
        }
        const bool crlf = m_buffer.at(m_pos + end) == '\r' && m_pos + end + 1 < m_buffer.size() &&
                          m_buffer.at(m_pos + end + 1) == '\n';
        m_pos += end + (crlf ? 2 : 1);
        return true;
    }
}

namespace {
// How many bytes at the end of `data` begin a UTF-8 sequence that the next bytes must finish.
qsizetype unfinishedTail(QByteArrayView data)
{
    for (qsizetype k = 1; k <= 3 && k <= data.size(); ++k) {
        const uchar b = uchar(data[data.size() - k]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}
} // namespace

bool LineReader::scan(QIODevice& device, Encoding* encoding, QCryptographicHash* hash, QString* error)
{
    // Judged piece by piece exactly as the whole file would be (FileHelpers::isUtf8): a piece
    // never ends inside a sequence, the unfinished bytes go on to the next one.
    bool valid = true;
    QByteArray carry;
    // A small file needs no large buffer.
    const qint64 left = device.isSequential() ? kChunk : device.size() - device.pos() + 1;
    const qsizetype piece = qsizetype(qBound<qint64>(1, left, kChunk));
    QByteArray chunk(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), piece);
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
        if (!valid)
            continue;
        carry.append(part);
        const qsizetype whole = carry.size() - unfinishedTail(carry);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // decode() is lazy: the text must be made for the decoder to judge the bytes.
        const QString text = utf8.decode(QByteArrayView(carry).first(whole));
        Q_UNUSED(text);
        valid = !utf8.hasError();
        carry.remove(0, whole);
    }
    *encoding = valid && carry.isEmpty() ? Encoding::Utf8 : Encoding::Windows1252;
    if (!device.isSequential() && !device.seek(0)) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}
