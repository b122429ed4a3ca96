#pragma once
#include "archive/ZipError.h"

#include <QString>
#include <QStringList>

// Gathers file names and writes them into one zip archive.
//
// The list is keyed by the name without regard to letter case, so a file goes in once. It starts
// with a placeholder entry ("querty") that stands for no file: it is never counted, never archived
// and never reported. At most 99 files fit one archive.
//
// MakeZipFile() returns 0 when the archive was written; any other value is an error code (libzip's
// ZIP_ER_* code, or -1 when the wrapper itself refused, see lastError()). The messages of the
// last run, successful or not, are in GetLastMessage(); that text is one for the whole process,
// as the window that shows it does not know which object wrote it.
//
// Errors are returned as ZipError values; nothing is thrown.
class CGZipFiles
{
public:
    static constexpr int MaxNames = 100; // placeholder included
    static constexpr int Failed = -1;

    CGZipFiles();

    QString ZipFileName() const { return m_zipFileName; }
    void setZipFileName(const QString& path) { m_zipFileName = path; }

    // When yes, a file replaces its archived copy only when it is newer; new files are added.
    bool UpdatingZip() const { return m_updatingZip == 1; }
    void setUpdatingZip(bool yes) { m_updatingZip = yes ? 1 : 0; }

    int ZipFileCount() const { return int(m_names.size()) - 1; }
    QStringList files() const { return m_names.mid(1); }

    // Appends the path. A path already listed (in any letter case) gives the DuplicateFile error
    // and leaves the list unchanged.
    ZipError AddFile(const QString& path);

    int MakeZipFile();
    // The error MakeZipFile() raised itself (too many files); empty after any other run.
    ZipError lastError() const { return m_lastError; }

    QString GetLastMessage() const;

private:
    static QString key(const QString& name) { return name.toCaseFolded(); }

    QString m_zipFileName;
    int m_updatingZip = 0;
    QStringList m_names; // placeholder first
    QStringList m_keys;  // case-folded, parallel to m_names
    ZipError m_lastError;
};
