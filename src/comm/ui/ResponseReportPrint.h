#pragma once
#include <QString>
#include <QStringList>

struct Session;

// The one way the windows ask for the response report of slips: the sent-slips list of the
// communication window and the response history window both end here when a row is double
// clicked. `cars` are the slips' keys; `label` and `historyKey` narrow the report to one chosen
// response (both empty for every response of the slips).
namespace ResponseReportPrint {
void show(Session& session, const QStringList& cars, const QString& label = {}, const QString& historyKey = {});
}
