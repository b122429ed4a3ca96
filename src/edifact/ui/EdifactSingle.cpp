/*
 * Handles the build-or-cancel command for one slip, choosing the action from the slip's TRA
 * status. READY builds the EDIFACT flat file after a question, QUEUED cancels it after a question,
 * and EDIT, COMPLETED and DELIVERED are refused with a message. run returns a FormAction that
 * tells the caller what to do next: ShowFields after a build, Reload after a cancel, and None
 * otherwise. The build path hooks status-log reading into its TranslatorRunner before the
 * FlatFileWriter is made from it; the cancel path builds its own runner, writer and workflow
 * without that hook.
 */
#include "edifact/ui/EdifactSingle.h"

#include "comm/StatusLogReader.h"
#include "db/Database.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "edifact/EdifactLog.h"
#include "edifact/EdifactWorkflow.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

namespace {
const QString kQuestionTitle = QStringLiteral("EDIFACT");
}

void EdifactSingle::readStatusLogs(Session& session, TranslatorRunner& runner)
{
    // The lambda holds the session by reference, so the runner must not outlive it; each reported
    // path gets a fresh StatusLogReader.
    runner.setStatusLogReader([&session](const QString& path) { StatusLogReader(session).ReadStatusLog(path); });
}

EdifactSingle::FormAction EdifactSingle::run(Session& session, const QString& car)
{
    // The slip is found by its CAR in SSPCP; a status matching none of the branches below falls
    // through to None.
    const QString status = session.db.lookup(QStringLiteral("select TRA as value_1 from SSPCP where CAR = ?"), {car});
    if (status == QLatin1String("EDIT") || status == QLatin1String("COMPLETED") ||
        status == QLatin1String("DELIVERED")) {
        session.prompter.message(QStringLiteral("Pabeka"), QStringLiteral("Status dokumen ") + status +
                                                               QStringLiteral(" tidak bisa dibentuk EDIFACT"));
        return FormAction::None;
    }
    if (status == QLatin1String("READY")) {
        if (!session.prompter.question(kQuestionTitle,
                                       QStringLiteral("Dokumen Bersetatus READY,Bentuk EDIFACT dokumen ini?")))
            return FormAction::None;
        TranslatorRunner runner(session);
        // Hooked before the writer is constructed from this runner, so any status log the build
        // reports is read.
        readStatusLogs(session, runner);
        FlatFileWriter writer(session, runner);
        QString message;
        // Not quiet: the writer shows its own failures.
        if (!writer.WriteSingleFlat(car, false, message))
            return FormAction::None;
        session.prompter.info(kQuestionTitle, QStringLiteral("Pembetukan dokumen EDIFACT selesai"));
        return FormAction::ShowFields;
    }
    if (status == QLatin1String("QUEUED")) {
        if (!session.prompter.question(kQuestionTitle,
                                       QStringLiteral("Dokumen Bersetatus QUEUED,Batal EDIFACT dokumen ini?")))
            return FormAction::None;
        // Cancel reports nothing back: Reload is returned even when the workflow was not ready or
        // the cancel failed.
        cancel(session, car);
        return FormAction::Reload;
    }
    return FormAction::None;
}

void EdifactSingle::cancel(Session& session, const QString& car)
{
    TranslatorRunner runner(session);
    FlatFileWriter writer(session, runner);
    EdifactWorkflow workflow(session, writer, runner);
    if (!workflow.checkCancelReady())
        return;
    // A CAR of only spaces counts as empty, so nothing is cancelled for it.
    if (car.trimmed().isEmpty())
        return;
    const EdifactWorkflow::Result r = workflow.cancelSlip(car);
    // A failed cancel is only logged under lcEdifact; the user sees no message.
    if (!r.ok)
        qCWarning(lcEdifact).noquote() << "single cancel of" << car << ":" << r.text;
}
