#pragma once
#include "edifact/EdifactRoad.h"

// The one place the road of a slip is put together: the translator runner with this
// subsystem's message-status log reader hooked in (a successful build leaves a PKGWQ.LOG whose
// statuses must reach the slips), the flat-file writer and the build/cancel workflow. The
// command line and every window that builds, cancels, exports or resends use it.
class SlipRoad : public EdifactRoad
{
public:
    explicit SlipRoad(Session& session);
};
