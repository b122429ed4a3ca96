#pragma once
#include "maintenance/LineProblem.h"
#include "core/SlipOutcome.h"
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
// The slips a command works on: every staged one with --all, else the CARs named.
QStringList chosen(const QStringList& args, Session& session);
// Reports a read that failed or stopped; false then.
bool readOk(const StagedFile& staged, const QString& path);
// Prints the copy's outcomes and how it ended; true when every slip asked for went through.
bool copied(const StagingArea::CopyResult& result, const QList<SlipOutcome>& leftOut = {});
} // namespace MaintenanceOutput
