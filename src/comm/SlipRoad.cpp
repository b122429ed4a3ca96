/*
 * Hands EdifactRoad a callback that applies a given message-status log to the slips.
 */
#include "comm/SlipRoad.h"

#include "comm/StatusLogReader.h"

SlipRoad::SlipRoad(Session& session)
    : EdifactRoad(session, [&session](const QString& path) { StatusLogReader(session).ReadStatusLog(path); })
{
}
