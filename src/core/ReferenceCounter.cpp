/*
 * Keeps the branch's reference counter ahead of the references already stored. The constructor
 * reads the branch's bank code and location from the settings. note() and noteStoredSlips() raise
 * a running maximum from references of that branch only. advance() then compares the maximum with
 * the locked counter and writes the maximum plus one when the counter has not passed it, so it
 * belongs after all noting and inside the caller's transaction.
 */
#include "core/ReferenceCounter.h"

#include "core/Log.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"

namespace {
const QString kCounter = QStringLiteral("No_sspcp");
}

ReferenceCounter::ReferenceCounter(Database& db) : m_db(db)
{
    const Settings settings(db);
    m_kodBank = settings.value(QStringLiteral("kode_bank")).trimmed();
    m_lokBank = settings.value(QStringLiteral("lokasi_bank")).trimmed();
}

qint64 ReferenceCounter::locked(Database& db)
{
    Statement st(db, QStringLiteral("SELECT setting_value FROM setting WHERE setting_id=?") + db.dialect().lockRows());
    st.bind(1, kCounter);
    // A missing row with no error reads as 0; a failed query gives -1, which advance() reports as
    // a failure.
    if (!st.next())
        return st.error().isEmpty() ? 0 : -1;
    // An empty or garbled counter starts again at 1 (wrapped), as a missing one does.
    return st.text(0).trimmed().toLongLong();
}

bool ReferenceCounter::noteStoredSlips()
{
    Statement st(m_db, QStringLiteral("SELECT REF_BANK FROM SSPCP WHERE trim(KOD_BANK) = ? AND trim(LOK_BANK) = ?"));
    st.bindAll({m_kodBank, m_lokBank});
    while (st.next())
        note(m_kodBank, m_lokBank, st.text(0));
    return st.error().isEmpty();
}

void ReferenceCounter::note(const QString& kodBank, const QString& lokBank, const QString& refBank)
{
    if (kodBank.trimmed() != m_kodBank || lokBank.trimmed() != m_lokBank)
        return;
    bool ok = false;
    const qint64 reference = refBank.trimmed().toLongLong(&ok);
    // A reference that is not a whole number is passed over; m_highest stays -1 until one is
    // noted, and advance() then writes nothing.
    if (ok && reference > m_highest)
        m_highest = reference;
}

bool ReferenceCounter::advance()
{
    if (m_highest < 0)
        return true;
    // Locked like a save's read of it, so a workstation saving meanwhile cannot move it back.
    const qint64 next = locked(m_db);
    if (next < 0) {
        qCWarning(lcCore).noquote() << "reference counter not read:" << m_db.lastError();
        return false;
    }
    // Example: a highest noted reference of 120 with a counter of 100 or 120 writes 121; a counter
    // of 121 is left as it is.
    if (next > m_highest)
        return true;
    if (!m_db.exec(QStringLiteral("update setting set setting_value=? where setting_id=?"),
                   {QString::number(m_highest + 1), kCounter})) {
        qCWarning(lcCore).noquote() << "reference counter not advanced:" << m_db.lastError();
        return false;
    }
    return true;
}
