#include "maintenance/BackupFileWriter.h"

#include "core/Windows1252.h"
#include "maintenance/BackupField.h"

#include <QDir>
#include <QFileInfo>

BackupFileWriter::BackupFileWriter(const BackupLayout& slips, const BackupLayout& responses)
    : m_slips(slips), m_responses(responses)
{
}

QString BackupFileWriter::fileName(const QDateTime& when)
{
    return when.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".dat");
}

QString BackupFileWriter::freePath(const QString& folder, const QDateTime& when)
{
    const QDir dir(folder);
    const QString stamp = when.toString(QStringLiteral("ddMMyyyyHHmmss"));
    QString path = dir.filePath(fileName(when));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stamp + QStringLiteral("_%1.dat").arg(n));
    return path;
}

bool BackupFileWriter::open(const QString& path)
{
    m_path = path;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    // Taxpayer data: owner-only from the first byte on.
    if (!m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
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
        m_error = QStringLiteral("baris tidak dapat ditulis");
        return false;
    }
    if (m_file.write(bytes) != bytes.size()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool BackupFileWriter::commit()
{
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

void BackupFileWriter::discard()
{
    if (!m_file.isOpen())
        return;
    // A cancelled save file removes its temporary file on commit and never touches the target.
    m_file.cancelWriting();
    m_file.commit();
}
