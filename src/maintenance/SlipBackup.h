#pragma once
#include "core/SlipOutcome.h"
#include "maintenance/WorkProgress.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct Session;

// Backup of chosen slips, with the responses received for them, into a new .DAT file (see
// BackupFileWriter) in a folder of the user's choosing. Slips are written as they are read, so
// memory stays the same for a day's slips and a year's.
class SlipBackup
{
public:
    struct Result
    {
        QString file;                // the file written; empty when none was
        QList<SlipOutcome> outcomes; // one per slip asked for, in that order (write() only)
        qint64 slips = 0;            // slips asked for: the CARs given, or those of the period
        bool stopped = false;        // the progress asked to stop: no file was made
        QString error;               // why no file was made
    };
    // Hears the outcome of each slip as soon as it is known.
    using Told = std::function<void(const SlipOutcome&)>;

    explicit SlipBackup(Session& session) : m_session(session) {}

    // Writes the slips `cars` (in that order, each followed by its responses, newest first).
    // A slip that cannot be written so that it reads back the same (a "|" in a value, a character
    // Windows-1252 lacks) is left out with the reason; a slip that is not stored is reported too.
    // The file is made only when at least one slip was written.
    Result write(const QStringList& cars, const QString& folder, const WorkProgress& progress = {});

    // Writes every slip of a known payment code received from `from` to `to` (both included), in
    // order of receipt and of entry within a day: the file write() makes of the CARs of
    // SlipLists::backupRows(), read in one ordered pass. Each slip's outcome goes to `told`, not
    // into Result::outcomes. A period without slips makes no file and has Result::slips 0.
    Result writePeriod(const QDate& from, const QDate& to, const QString& folder, const WorkProgress& progress = {},
                       const Told& told = {});

    // The window's "&Backup": refuses an empty selection, asks, writes, and says how it went.
    // `writtenFile`, when given, receives the file's path (empty when none was made).
    bool backupChecked(const QStringList& cars, const QString& folder, const WorkProgress& progress = {},
                       QString* writtenFile = nullptr);

private:
    Session& m_session;
};
