#pragma once
#include "core/Outcome.h"

#include <QString>

struct Session;
class FlatFileWriter;
class TranslatorRunner;

// Building and cancelling slips the way the EDIFACT commands do it, without a window: the checks
// before a batch of builds or cancels, one build, one cancel with its status change. Windows and
// the command line both call these and only show the results.
class EdifactWorkflow
{
public:
    // Outcome code of a build or cancel that the database refused (locked by another process
    // past the busy timeout, disk full, read-only): every further slip would be refused too, so
    // callers working through a list stop there and say it once.
    static constexpr int kDatabaseUnavailable = -2;

    EdifactWorkflow(Session& session, FlatFileWriter& writer, TranslatorRunner& runner)
        : m_session(session), m_writer(writer), m_runner(runner)
    {
    }

    // Settings, build script and translator present; otherwise the first missing one is shown
    // (title "Pabeka") and the result is false.
    bool checkBuildReady();
    // Network name, cancel script and translator present; otherwise shown, false.
    bool checkCancelReady();

    // Builds one slip quietly. A slip still in EDIT, already QUEUED, DELIVERED or COMPLETED is not
    // built ("Status dokumen <TRA> tidak bisa dibentuk EDIFACT").
    // Success carries "Berhasil"; a failure says why (and what to do, where anything can be done).
    Outcome buildSlip(const QString& car);

    // Takes a QUEUED slip's message back from the translator and puts the slip back to READY when
    // the translator answers 0 (taken back) or 2 (no message queued under that reference, so
    // nothing can go out). Any other answer keeps it QUEUED, with what to do in the message: a
    // missing status file (kCancelNoStatus) leaves it unknown whether the message left the queue.
    // SNRF keeps its value either way, and the audit row of the cancel is written with the status. A slip in any other
    // status is not touched, so a refused cancel can never turn a READY slip into a QUEUED one. The database's write
    // lock is taken before the translator is asked, so a cancel the translator made is always recorded.
    //
    // Another workstation may work on the same slip: when its status or message reference is no
    // longer what was read at the start, the cancel is refused before the translator is asked
    // (a build likewise, see FlatFileWriter::WriteSingleFlat).
    //
    // A code 2 is not trusted while the translator folder holds a message-status log that no
    // communication run has read yet: the message may have been sent rather than taken back.
    Outcome cancelSlip(const QString& car);

private:
    Session& m_session;
    FlatFileWriter& m_writer;
    TranslatorRunner& m_runner;
};
