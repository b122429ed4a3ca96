#include "comm/ui/ResponseReportPrint.h"

#include "comm/CommLog.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace ResponseReportPrint {

void show(Session& session, const QStringList& cars, const QString& label, const QString& historyKey)
{
    // The response report is not part of this build yet: say so rather than do nothing.
    qCInfo(lcComm).noquote() << "response report asked for" << cars.join(u',') << label << historyKey;
    session.prompter.info(QStringLiteral("Pabeka"),
                          QStringLiteral("Pencetakan laporan respon belum tersedia pada versi ini."));
}

} // namespace ResponseReportPrint
