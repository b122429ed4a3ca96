#pragma once
#include "core/SlipOutcome.h"
#include "maintenance/WorkProgress.h"

#include <QString>
#include <QStringList>

struct Session;

// Backup of chosen slips, with the responses received for them, into a new .DAT file (see
// BackupFileWriter) in a folder of the user's choosing.
class SlipBackup
{
public:
    struct Result
    {
        QString file;                // the file written; empty when none was
        QList<SlipOutcome> outcomes; // one per slip asked for, in that order
        bool stopped = false;        // the progress asked to stop: no file was made
        QString error;               // why no file was made
    };

    explicit SlipBackup(Session& session) : m_session(session) {}

    // Writes the slips `cars` (in that order, each followed by its responses, newest first).
    // A slip that cannot be written so that it reads back the same (a "|" in a value, a character
    // Windows-1252 lacks) is left out with the reason; a slip that is not stored is reported too.
    // The file is made only when at least one slip was written.
    Result write(const QStringList& cars, const QString& folder, const WorkProgress& progress = {});

    // The window's "&Backup": refuses an empty selection, asks, writes, and says how it went.
    // `writtenFile`, when given, receives the file's path (empty when none was made).
    bool backupChecked(const QStringList& cars, const QString& folder, const WorkProgress& progress = {},
                       QString* writtenFile = nullptr);

private:
    Session& m_session;
};
