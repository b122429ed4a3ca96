#pragma once
#include <QByteArray>
#include <QString>

class QIODevice;
class QCryptographicHash;

// Reads a text file line by line in constant memory: the translator's files can run to hundreds
// of megabytes. Lines end at CR LF, CR or LF, and a final line break does not open another line
// (as TextLines::split). The bytes are decoded the way FileHelpers::decodeText decodes a whole
// file: UTF-8 when the whole file is valid UTF-8, Windows-1252 otherwise; scan() finds out which
// in one pass.
//
// No record of the formats read this way comes near kMaxLine characters; a longer line keeps
// its first kMaxLine bytes and the rest of it is skipped (counted in truncatedLines()), so no
// input can make a reader hold more than that.
class LineReader
{
public:
    enum class Encoding { Utf8, Windows1252 };
    static constexpr qsizetype kMaxLine = 64 * 1024;
    static constexpr qsizetype kChunk = 256 * 1024;

    // `chunk` is how much is read from the device at a time, `maxLine` the longest line kept
    // (both in bytes); tests and the fuzz targets make them small to meet every boundary.
    LineReader(QIODevice& device, Encoding encoding, qsizetype chunk = kChunk, qsizetype maxLine = kMaxLine);

    // The next line; false at the end of the file or when reading failed (see failed()).
    bool next(QString& line);

    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    qint64 truncatedLines() const { return m_truncated; }

    // Reads the device to its end and back to its start: the encoding of its text, and the
    // bytes fed to `hash` when one is given. False (with `error`) when it cannot be read.
    static bool scan(QIODevice& device, Encoding* encoding, QCryptographicHash* hash = nullptr,
                     QString* error = nullptr);

private:
    bool fill();
    QString decode(const char* data, qsizetype size);

    QIODevice& m_device;
    Encoding m_encoding;
    qsizetype m_chunk;
    qsizetype m_maxLine;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_first = true;
    QString m_error;
    qint64 m_truncated = 0;
};
