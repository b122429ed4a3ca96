#include "edifact/EdifactBatch.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "edifact/EdifactRoad.h"
#include "edifact/EdifactWorkflow.h"

#include <QRegularExpression>

namespace {
const QString kTitle = QStringLiteral("Pabeka");

// A status text of the translator may run over several lines; a list cell shows one.
QString oneLine(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts).join(u' ').simplified();
}
} // namespace

EdifactBatch::EdifactBatch(EdifactRoad& road) : m_session(road.session()), m_road(road) {}

bool EdifactBatch::stoppedByDatabase(const Outcome& outcome, const QString& work)
{
    if (outcome.code != EdifactWorkflow::kDatabaseUnavailable)
        return false;
    // Every further slip would meet the same database: one message, and the rest stay as they are.
    m_session.prompter.error(kTitle, outcome.message + QLatin1Char('\n') + work +
                                         QStringLiteral(" dihentikan; SSPCP yang belum diproses tidak berubah."));
    return true;
}

bool EdifactBatch::build(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const OutcomeHandler& each,
                         const Progress& progress)
{
    outcomes.clear();
    EdifactWorkflow& workflow = m_road.workflow();
    if (!workflow.checkBuildReady())
        return false;
    if (checkedCars.isEmpty()) {
        m_session.prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return false;
    }
    if (!m_session.prompter.question(kTitle, QStringLiteral("Bentuk EDIFACT data terpilih ?"),
                                     Prompter::Icon::Information))
        return false;
    for (const QString& car : checkedCars) {
        if (progress && !progress(int(outcomes.size()), int(checkedCars.size())))
            break;
        // The workflow judges by the writer's result, so a slip stopped before the translator
        // (an office without an EDI number) is never reported as built.
        const Outcome r = workflow.buildSlip(car);
        outcomes.append({car, {r.ok, r.ok ? QStringLiteral("Berhasil") : oneLine(r.message), r.code}});
        if (each)
            each(outcomes.last());
        if (stoppedByDatabase(r, QStringLiteral("Pembentukan EDIFACT")))
            break;
    }
    return true;
}

bool EdifactBatch::cancel(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const Progress& progress)
{
    outcomes.clear();
    EdifactWorkflow& workflow = m_road.workflow();
    if (!workflow.checkCancelReady())
        return false;
    if (checkedCars.isEmpty()) {
        m_session.prompter.error(m_session.messageTitle, QStringLiteral("Tidak Ada EDIFACT yang akan dibatalkan"));
        return false;
    }
    for (const QString& car : checkedCars) {
        if (progress && !progress(int(outcomes.size()), int(checkedCars.size())))
            break;
        const Outcome r = workflow.cancelSlip(car);
        outcomes.append({car, {r.ok, oneLine(r.message), r.code}});
        if (stoppedByDatabase(r, QStringLiteral("Batal EDIFACT")))
            break;
    }
    return true;
}
