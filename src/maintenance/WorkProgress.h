#pragma once
#include <QtGlobal>
#include <functional>

// How long work tells its caller how far it has come: `done` of `total` units (slips, or lines of
// a file being read; a total of 0 means "not known"). The caller answers false to ask the work to
// stop at its next point where nothing is half done. An empty function never stops anything.
using WorkProgress = std::function<bool(qint64 done, qint64 total)>;

namespace Progress {
inline bool carryOn(const WorkProgress& progress, qint64 done, qint64 total)
{
    return !progress || progress(done, total);
}
} // namespace Progress
