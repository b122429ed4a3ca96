#pragma once
#include "core/AuditTrail.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct Session;
class TranslatorRunner;
struct SlipState;

// Writes stored slips as SSPCP flat files.
//
// WriteSingleFlat writes one slip to SSPCP.FLT in the data folder, has the translator build and
// queue it, and only then marks the slip QUEUED with its message reference (SNRF) and the build
// date. A refused build leaves the slip's row as it was.
//
// The translator's queue and the database cannot change together, so a build keeps the slip
// findable whatever happens between the two. Before the translator runs, the new reference is
// stored as SNRF with TGL_EDIFACT emptied: a message that gets queued is always known by its
// slip, and the communication run can record what becomes of it. While the translator runs, the
// database's write lock is held, so the QUEUED mark cannot be kept out by another process. If
// the mark still cannot be written, or the translator leaves no status file, the message is taken
// back (cancelled). A slip left with SNRF but no TGL_EDIFACT (a build cut off by a crash) has its
// message taken back before it is built again, so it is never sent twice.
//
// WriteBatchFlat writes many slips into one new file in a folder of the caller's choosing and
// changes nothing in the database.
//
// Messages go through the session's prompter with the title "Pabeka". With the quiet flag the
// single writer shows nothing at all: every failure text comes back in `message`, so callers that
// work through a list can show one result per slip. lastError() holds the reason of the last
// failure of either writer, also where no message is shown; databaseUnavailable() tells that it
// was the database (locked by another process, disk full, read-only), which would refuse every
// further slip too.
//
// A slip whose amounts or identity kind the fixed positions cannot carry is refused, never cut
// (FlatGroupWriter::refusal). Files are created owner-only: they hold taxpayer data.
class FlatFileWriter
{
public:
    FlatFileWriter(Session& session, TranslatorRunner& runner) : m_session(session), m_runner(runner) {}

    // `seenStatus`: the status the caller checked before asking for the build; the slip is built
    // only while it still has it (and the message reference it had when the build began). A null
    // string takes the status the slip has when the build begins. A slip marked QUEUED leaves an
    // audit row of `action` (a build, or a resend of a sent slip) in the same transaction.
    bool WriteSingleFlat(const QString& car, bool quiet, QString& message, const QString& seenStatus = QString(),
                         AuditTrail::Action action = AuditTrail::Action::BuildSlip);

    // `cars` are slip keys; `targetFolder` has no trailing separator. The file is named
    // YYMMDD + four random digits + ".FLT" and never replaces an existing file; it appears under
    // that name only once every group is in it (see NewFile). False when no slip was found (no
    // file is made) or the file could not be written (nothing is left behind). `writtenFile`,
    // when given, receives the file's path. With `quiet` nothing is shown: the caller says
    // lastError() in its own one message.
    bool WriteBatchFlat(const QStringList& cars, const QString& targetFolder, QString* writtenFile = nullptr,
                        bool quiet = false);

    QString lastError() const { return m_lastError; }
    bool databaseUnavailable() const { return m_databaseUnavailable; }

private:
    bool refuse(bool quiet, QString& message, const QString& text, bool critical = false);
    bool refuseForDatabase(bool quiet, QString& message, const QString& what);
    // Takes back the message of a build that stopped between the translator and the database
    // (SNRF without a build date). "" when there is none or it is taken back; else why the slip
    // must not be built again yet.
    QString interruptedBuildRefusal(const QString& car, const SlipState& now);
    bool queue(const QString& car, const SlipState& seen, const QString& flatPath, const QString& ediNumber,
               const QString& reference, bool quiet, QString& message, AuditTrail::Action action);
    QString takeBack(const QString& reference, const QVariantList& restore);

    Session& m_session;
    TranslatorRunner& m_runner;
    QString m_lastError;
    bool m_databaseUnavailable = false;
};
