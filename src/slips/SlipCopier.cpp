#include "slips/SlipCopier.h"

#include "core/Clock.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "slips/ResponseHistory.h"
#include "slips/SlipsLog.h"

SlipRecord SlipCopier::copyOf(qint64 sourceRowid) const
{
    SlipRecord copy = SlipRecord::read(m_session.db, sourceRowid);
    if (copy.isEmpty()) {
        qCWarning(lcSlips) << "slip to copy not found:" << sourceRowid;
        return copy;
    }
    const QDateTime now = m_session.clock.now();
    const QString time = now.time().toString(QStringLiteral("hh:mm"));
    copy.setRowid(0);
    copy.remove(QStringLiteral("CAR"));
    copy.setValue(QStringLiteral("JEN_RES"), ResponseHistory::noResponseKind());
    copy.setValue(QStringLiteral("TAN_C"), now.date());
    copy.setValue(QStringLiteral("WAK_C"), time);
    copy.setValue(QStringLiteral("TAN_RB"), now.date());
    copy.setValue(QStringLiteral("WAK_RB"), time);
    copy.setValue(QStringLiteral("TRA"), SlipStatuses::text(SlipStatus::Edit));
    for (const char* column : {"REF_BANK", "NTB", "NTPN"})
        copy.setValue(QString::fromLatin1(column), QString());
    // The old slip's message and its answers are not the copy's.
    for (const char* column : {"SNRF", "TGL_EDIFACT", "TGL_KIRIM", "DATE", "TIME"})
        copy.setValue(QString::fromLatin1(column), QVariant());
    return copy;
}
