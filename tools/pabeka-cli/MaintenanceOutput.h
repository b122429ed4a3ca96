#pragma once
#include "core/SlipOutcome.h"
#include "maintenance/LineProblem.h"
#include "maintenance/SlipLists.h"
#include "maintenance/StagingArea.h"
#include "maintenance/WorkProgress.h"

#include <QStringList>

struct Session;
struct StagedFile;

// What the maintenance commands print: one line per slip on stdout ("CAR: direstore (2 respon)"),
// file problems and progress on stderr.
namespace MaintenanceOutput {
void outcomes(const QList<SlipOutcome>& outcomes);
void problems(const QList<LineProblem>& problems);
// Prints "<what>: N dari M" on stderr now and then, so a long run shows it is moving.
WorkProgress progress(const QString& what);
// The slips a command works on: with --all every slip the list shows (`listed`), else the CARs
// named; in `leftOut` the slips asked for that the list does not show (an unknown payment code),
// with why.
struct Choice
{
    QStringList cars;
    QList<SlipOutcome> leftOut;
};
Choice chosen(const QStringList& args, Session& session, const QList<SlipLists::Row>& listed);
// Reports a read that failed or stopped; false then.
bool readOk(const StagedFile& staged, const QString& path);
// Prints the copy's outcomes and how it ended; true when every slip asked for went through.
bool copied(const StagingArea::CopyResult& result, const QList<SlipOutcome>& leftOut = {});
} // namespace MaintenanceOutput
