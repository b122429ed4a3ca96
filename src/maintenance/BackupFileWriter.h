#pragma once
#include "core/NewFile.h"
#include "maintenance/BackupLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class Statement;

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
    // The line of the current row of `row`, read with the layout's columns in order, appended to
    // `out` as the file's bytes. False, with the reason in *why, when some value cannot be written
    // so that it reads back the same; `out` is as it was then.
    bool appendSlip(const Statement& row, QByteArray* out, QString* why) const { return line(m_slips, row, out, why); }
    bool appendResponse(const Statement& row, QByteArray* out, QString* why) const
    {
        return line(m_responses, row, out, why);
    }
    // Writes lines made by appendSlip() and appendResponse(): a slip with its responses.
    bool write(QByteArrayView lines);
    bool commit();
    void discard();

    // The file written; before commit() the name it will take unless that is taken by then.
    QString path() const { return m_file ? m_file->path() : QString(); }
    QString errorString() const { return m_error; }

private:
    bool line(const BackupLayout& layout, const Statement& row, QByteArray* out, QString* why) const;
    bool flush();

    BackupLayout m_slips;
    BackupLayout m_responses;
    std::unique_ptr<NewFile> m_file;
    QByteArray m_pending; // written to the file a few dozen slips at a time
    QString m_error;
};
