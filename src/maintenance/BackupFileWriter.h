#pragma once
#include "maintenance/BackupLayout.h"

#include <QDateTime>
#include <QSaveFile>
#include <QString>
#include <QVariantList>

// Writes a backup (.DAT) file: one line per slip with every SSPCP column in table order, each
// value followed by "|", then that slip's response lines the same way (see BackupField for the
// form of each value). Lines end with CR LF; the text is Windows-1252.
//
// The file is written under a temporary name and appears under its own name only at commit(),
// owner-only, so a backup that is stopped or fails leaves no half file behind and never replaces
// an earlier backup.
class BackupFileWriter
{
public:
    BackupFileWriter(const BackupLayout& slips, const BackupLayout& responses);

    // "ddMMyyyyHHmmss.dat" for the moment of the backup.
    static QString fileName(const QDateTime& when);
    // The path of the new file in `folder`: the moment's name, or when a file of that name exists
    // already (two backups within one second) the same name with "_2", "_3", ... before ".dat".
    static QString freePath(const QString& folder, const QDateTime& when);

    bool open(const QString& path);
    // A line for a row read with the layout's columns in order. False, with the reason in
    // *why, when some value cannot be written so that it reads back the same; nothing of the line
    // is written then.
    bool checkSlip(const QVariantList& values, QString* why) const { return line(m_slips, values, nullptr, why); }
    bool checkResponse(const QVariantList& values, QString* why) const
    {
        return line(m_responses, values, nullptr, why);
    }
    // Writes a slip with its responses; the caller checked each line first.
    bool writeGroup(const QVariantList& slip, const QList<QVariantList>& responses);
    bool commit();
    void discard();

    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

private:
    bool line(const BackupLayout& layout, const QVariantList& values, QByteArray* out, QString* why) const;

    BackupLayout m_slips;
    BackupLayout m_responses;
    QSaveFile m_file;
    QString m_path;
    QString m_error;
};
