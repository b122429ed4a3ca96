/*
 * Makes and stores a new slip from a stored one in a single call. copy reads the source row and
 * strips or resets the fields that belonged to it. It refuses the copy when its key is already
 * taken, and otherwise inserts the result inside a transaction. It returns the new rowid, or 0
 * after a log line or a prompt when anything fails.
 */
#include "slips/SlipCopier.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "slips/SlipRecord.h"
#include "slips/SlipsLog.h"

QString SlipCopier::duplicateMessage()
{
    return QStringLiteral("Nomor SSPCP ada yang Kosong, Copy Data Tidak Bisa dilanjutkan.\n"
                          "Periksa Keseluruan data kembali!");
}

qint64 SlipCopier::copy(qint64 sourceRowid)
{
    Database& db = m_session.db;
    SlipRecord copy = SlipRecord::read(db, sourceRowid);
    if (copy.isEmpty()) {
        qCWarning(lcSlips) << "slip to copy not found:" << sourceRowid;
        return 0;
    }
    // The rowid is reset and CAR dropped so the source's identity is not carried into the insert.
    // The bank reference, NTB and NTPN are emptied below.
    copy.setRowid(0);
    copy.remove(QStringLiteral("CAR"));
    copy.setValue(QStringLiteral("JEN_RES"), QStringLiteral("000"));
    copy.setValue(QStringLiteral("TAN_C"), m_session.clock.today());
    copy.setValue(QStringLiteral("WAK_C"), m_session.clock.now().time().toString(QStringLiteral("hh:mm")));
    copy.setValue(QStringLiteral("TRA"), SlipStatuses::text(SlipStatus::Edit));
    copy.setValue(QStringLiteral("REF_BANK"), QString());
    copy.setValue(QStringLiteral("NTB"), QString());
    copy.setValue(QStringLiteral("NTPN"), QString());

    // A copy without its own reference already waiting on the same day blocks this one.
    if (copy.keyTakenIn(db)) {
        m_session.prompter.error(QStringLiteral("Pabeka"), duplicateMessage());
        return 0;
    }
    Transaction tx(db);
    // A failure in any of the three steps ends here. The key is checked again, so a copy whose key
    // turned out to be taken gets the duplicate message rather than the general one.
    if (!tx.ok() || !copy.insertInto(db) || !tx.commit()) {
        qCWarning(lcSlips) << "copy of slip" << sourceRowid << "failed:" << db.lastError();
        m_session.prompter.error(QStringLiteral("Pabeka"), copy.keyTakenIn(db)
                                                               ? duplicateMessage()
                                                               : QStringLiteral("Data SSPCP gagal di Copy, "
                                                                                "Periksa kembali!"));
        return 0;
    }
    return copy.rowid();
}
