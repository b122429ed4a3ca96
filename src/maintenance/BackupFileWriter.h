#pragma once
#include "core/NewFile.h"
#include "maintenance/BackupLayout.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>

// Writes a backup (.DAT) file: one line per slip with every SSPCP column in table order, each
// value followed by "|", then that slip's response lines the same way (see BackupField for the
// form of each value). Lines end with CR LF; the text is Windows-1252.
//
// The file is written beside its name and appears under it only at commit(), owner-only (see
// NewFile), so a backup that is stopped or fails leaves no half file behind. Its name is taken at
// commit() and never replaces a file: when another backup took the moment's name meanwhile, this
// one becomes "_2", "_3", ...
class BackupFileWriter
{
public:
    BackupFileWriter(const BackupLayout& slips, const BackupLayout& responses);

    // Starts the file for the moment `when` in `folder`: it is to be named "ddMMyyyyHHmmss.dat"
    // (or "ddMMyyyyHHmmss_2.dat", ... when that is taken). False, with the reason in errorString()
    // (a text for the user), when it cannot be made.
    bool open(const QString& folder, const QDateTime& when);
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

    // The file written; before commit() the name it will take unless that is taken by then.
    QString path() const { return m_file ? m_file->path() : QString(); }
    QString errorString() const { return m_error; }

private:
    bool line(const BackupLayout& layout, const QVariantList& values, QByteArray* out, QString* why) const;

    BackupLayout m_slips;
    BackupLayout m_responses;
    std::unique_ptr<NewFile> m_file;
    QString m_error;
};
