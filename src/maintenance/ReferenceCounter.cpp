/*
 * Tracks the highest bank reference of this branch among the incoming slips and moves the No_sspcp
 * setting past it. The constructor reads kode_bank and lokasi_bank once. note() is called for each
 * slip, then advance() runs once, inside the caller's transaction.
 */
#include "maintenance/ReferenceCounter.h"

#include "core/Settings.h"
#include "db/Database.h"
#include "maintenance/MaintenanceLog.h"
#include "slips/SlipNumbering.h"

namespace {
const QString kCounter = QStringLiteral("No_sspcp");
}

ReferenceCounter::ReferenceCounter(Database& db) : m_db(db)
{
    const Settings settings(db);
    m_kodBank = settings.value(QStringLiteral("kode_bank")).trimmed();
    m_lokBank = settings.value(QStringLiteral("lokasi_bank")).trimmed();
}

void ReferenceCounter::note(const QString& kodBank, const QString& lokBank, const QString& refBank)
{
    // Both sides are compared after trimming, so references of another branch never raise the
    // counter.
    if (kodBank.trimmed() != m_kodBank || lokBank.trimmed() != m_lokBank)
        return;
    bool ok = false;
    // A reference that is not a whole number is ignored; "000123" counts as 123.
    const qint64 reference = refBank.trimmed().toLongLong(&ok);
    if (ok && reference > m_highest)
        m_highest = reference;
}

bool ReferenceCounter::advance()
{
    // -1 means nothing was noted, so there is nothing to write.
    if (m_highest < 0)
        return true;
    // Locked like a save's read of it, so a workstation saving meanwhile cannot move it back.
    const qint64 next = SlipNumbering::lockedCounter(m_db);
    if (next < 0) {
        qCWarning(lcMaintenance).noquote() << "reference counter not read:" << m_db.lastError();
        return false;
    }
    // Example: if the highest noted reference is 500, a counter of 501 is left alone, while 500 or
    // lower is set to 501.
    if (next > m_highest)
        return true;
    if (!m_db.exec(QStringLiteral("update setting set setting_value=? where setting_id=?"),
                   {QString::number(m_highest + 1), kCounter})) {
        qCWarning(lcMaintenance).noquote() << "reference counter not advanced:" << m_db.lastError();
        return false;
    }
    return true;
}
