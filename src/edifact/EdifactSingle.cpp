/*
 * Carries out the entry form's single-slip EDIFACT action, choosing by the slip's current status
 * read from SSPCP by its CAR. A READY slip is built through the road's writer and a QUEUED one is
 * cancelled through its workflow, each only after the operator agrees. The FormAction returned
 * tells the caller whether to re-show or reload the slip.
 */
#include "edifact/EdifactSingle.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "edifact/EdifactLog.h"
#include "edifact/EdifactRoad.h"

namespace {
const QString kQuestionTitle = QStringLiteral("EDIFACT");
}

EdifactSingle::FormAction EdifactSingle::run(EdifactRoad& road, const QString& car)
{
    Session& session = road.session();
    // A status text that fromText() does not recognise gives an empty optional, which matches none
    // of the cases below and ends at FormAction::None.
    const QString status = session.db.lookup(QStringLiteral("select TRA as value_1 from SSPCP where CAR = ?"), {car});
    const std::optional<SlipStatus> known = SlipStatuses::fromText(status);
    if (known == SlipStatus::Edit || known == SlipStatus::Completed || known == SlipStatus::Delivered) {
        session.prompter.message(QStringLiteral("Pabeka"), QStringLiteral("Status dokumen ") + status +
                                                               QStringLiteral(" tidak bisa dibentuk EDIFACT"));
        return FormAction::None;
    }
    if (known == SlipStatus::Ready) {
        if (!session.prompter.question(kQuestionTitle,
                                       QStringLiteral("Dokumen Bersetatus READY,Bentuk EDIFACT dokumen ini?")))
            return FormAction::None;
        QString message;
        // Not quiet: the writer shows its own failures.
        if (!road.writer().WriteSingleFlat(car, false, message, status))
            return FormAction::None;
        session.prompter.info(kQuestionTitle, QStringLiteral("Pembetukan dokumen EDIFACT selesai"));
        return FormAction::ShowFields;
    }
    if (known == SlipStatus::Queued) {
        if (!session.prompter.question(kQuestionTitle,
                                       QStringLiteral("Dokumen Bersetatus QUEUED,Batal EDIFACT dokumen ini?")))
            return FormAction::None;
        // Reload is returned even when the cancel fails, because cancel() reports its own
        // failures.
        cancel(road, car);
        return FormAction::Reload;
    }
    return FormAction::None;
}

void EdifactSingle::cancel(EdifactRoad& road, const QString& car)
{
    EdifactWorkflow& workflow = road.workflow();
    if (!workflow.checkCancelReady())
        return;
    // A blank CAR does nothing, with no message.
    if (car.trimmed().isEmpty())
        return;
    const Outcome r = workflow.cancelSlip(car);
    if (!r.ok) {
        qCWarning(lcEdifact).noquote() << "single cancel of" << car << ":" << r.message;
        // The slip's status alone cannot tell the operator what to do next.
        road.session().prompter.warning(kQuestionTitle, r.message);
    }
}
