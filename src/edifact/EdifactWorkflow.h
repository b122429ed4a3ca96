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
    // Success carries "Berhasil"; a failure says why.
    Outcome buildSlip(const QString& car);

    // Takes a QUEUED slip's message back from the translator: READY when the translator answered
    // 0, QUEUED again otherwise; SNRF keeps its value either way. A slip in any other status is
    // not touched, so a refused cancel can never turn a READY slip into a QUEUED one.
    Outcome cancelSlip(const QString& car);

private:
    Session& m_session;
    FlatFileWriter& m_writer;
    TranslatorRunner& m_runner;
};
