/*
 * Builds backup lines into a caller's buffer through line(), gathers them in m_pending, and passes
 * them to a NewFile once at least kPendingBytes have collected. open() must come first; without
 * it, write() and commit() fail with a message. commit() writes what remains and names the file,
 * and discard() drops it.
 */
#include "maintenance/BackupFileWriter.h"

#include "maintenance/BackupField.h"

#include <QDir>

namespace {
// Bytes gathered before they go to the file.
constexpr qsizetype kPendingBytes = 256 * 1024;
} // namespace

BackupFileWriter::BackupFileWriter(const BackupLayout& slips, const BackupLayout& responses)
    : m_slips(slips), m_responses(responses)
{
}

bool BackupFileWriter::open(const QString& folder, const QDateTime& when)
{
    m_file = std::make_unique<NewFile>(
        folder, NewFile::numbered(when.toString(QStringLiteral("ddMMyyyyHHmmss")), QStringLiteral(".dat")));
    if (!m_file->open()) {
        m_error = m_file->error();
        return false;
    }
    return true;
}

bool BackupFileWriter::line(const BackupLayout& layout, const Statement& row, QByteArray* out, QString* why) const
{
    const qsizetype start = out->size();
    for (int i = 0; i < layout.columns.size(); ++i) {
        QString reason;
        if (!BackupField::append(row, i, layout.kinds.at(i), out, &reason)) {
            // On failure the buffer is cut back to its length on entry, so a half line never
            // reaches the file.
            out->truncate(start);
            if (why)
                *why = QStringLiteral("kolom %1 %2").arg(layout.columns.at(i), reason);
            return false;
        }
        out->append('|');
    }
    out->append("\r\n");
    return true;
}

bool BackupFileWriter::write(QByteArrayView lines)
{
    if (!m_file) {
        m_error = QStringLiteral("file belum dibuat");
        return false;
    }
    m_pending.append(lines);
    // Bytes are only buffered until the limit is reached; then the whole buffer is written at
    // once.
    return m_pending.size() < kPendingBytes || flush();
}

bool BackupFileWriter::flush()
{
    if (!m_file->write(m_pending)) {
        m_error = m_file->error();
        return false;
    }
    m_pending.clear();
    return true;
}

bool BackupFileWriter::commit()
{
    // Pending bytes must reach the file before NewFile commits it.
    if (m_file && !m_pending.isEmpty() && !flush())
        return false;
    if (!m_file || !m_file->commit()) {
        m_error = m_file ? m_file->error() : QStringLiteral("file belum dibuat");
        return false;
    }
    return true;
}

void BackupFileWriter::discard()
{
    if (m_file)
        m_file->discard();
}
