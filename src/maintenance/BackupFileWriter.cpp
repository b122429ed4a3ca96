#include "maintenance/BackupFileWriter.h"

#include "core/Windows1252.h"
#include "maintenance/BackupField.h"

#include <QDir>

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

bool BackupFileWriter::line(const BackupLayout& layout, const QVariantList& values, QByteArray* out, QString* why) const
{
    QString text;
    for (int i = 0; i < layout.columns.size(); ++i) {
        QString field;
        QString reason;
        if (!BackupField::write(i < values.size() ? values.at(i) : QVariant(), layout.kinds.at(i), &field, &reason)) {
            if (why)
                *why = QStringLiteral("kolom %1 %2").arg(layout.columns.at(i), reason);
            return false;
        }
        text += field;
        text += QLatin1Char('|');
    }
    if (out) {
        out->append(Windows1252::encode(text));
        out->append("\r\n");
    }
    return true;
}

bool BackupFileWriter::writeGroup(const QVariantList& slip, const QList<QVariantList>& responses)
{
    QByteArray bytes;
    bool ok = line(m_slips, slip, &bytes, nullptr);
    for (const QVariantList& response : responses)
        ok = ok && line(m_responses, response, &bytes, nullptr);
    if (!ok) {
        m_error = QStringLiteral("File %1: baris tidak dapat ditulis").arg(QDir::toNativeSeparators(path()));
        return false;
    }
    if (!m_file || !m_file->write(bytes)) {
        m_error = m_file ? m_file->error() : QStringLiteral("file belum dibuat");
        return false;
    }
    return true;
}

bool BackupFileWriter::commit()
{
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
