/*
 * Deletes ticked slips from SSPCP only when every one of them is READY or EDIT, inside one
 * transaction taken with Lock::Now. remove() first reads each slip's TRA and stops at the first
 * refusal, then counts and deletes each slip, writes the counts and one audit entry per CAR, and
 * commits. Any failure returns before commit(), so nothing deleted is kept. deleteChecked() adds
 * the window's empty-selection check, the confirmation question and the closing message.
 */
#include "maintenance/SlipDeletion.h"

#include "core/AuditTrail.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlipCount.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace {
const QString kTitle = QStringLiteral("Pabeka");
}

SlipDeletion::Result SlipDeletion::remove(const QStringList& cars)
{
    Result result;
    Database& db = m_session.db;
    Transaction transaction(db, Transaction::Lock::Now);
    if (!transaction.ok()) {
        result.error = db.lastFailureText();
        return result;
    }
    Statement status(db, QStringLiteral("select TRA from SSPCP where CAR = ? limit 1"));
    Statement remove(db, QStringLiteral("delete from SSPCP where CAR = ?"));
    for (const QString& car : cars) {
        status.reset();
        status.bind(1, car);
        // A CAR with no stored row gives an empty tra, which is neither READY nor EDIT, so it is
        // refused with refusedStatus "".
        const QString tra = status.next() ? status.text(0) : QString();
        if (!status.error().isEmpty()) {
            result.error = status.error();
            return result;
        }
        // Every CAR is checked before any is deleted, so a refusal of the last CAR still leaves
        // all earlier ones stored.
        if (!SlipStatuses::is(tra, SlipStatus::Ready) && !SlipStatuses::is(tra, SlipStatus::Edit)) {
            result.refusedCar = car;
            result.refusedStatus = tra;
            return result;
        }
    }
    SlipCount removed(db);
    for (const QString& car : cars) {
        // Each slip is counted while its row still exists, ahead of its delete.
        if (!removed.count(-1, QStringLiteral("SSPCP a WHERE a.CAR = ?"), {car})) {
            result.error = db.lastFailureText();
            return result;
        }
        remove.reset();
        remove.bind(1, car);
        if (!remove.exec()) {
            result.error = remove.error();
            return result;
        }
        // changes() is the number of rows the last delete touched, so a CAR listed twice adds 1
        // and then 0.
        result.count += db.changes();
    }
    // The counts, the audit entries and the commit succeed or fail together; count is reset
    // because nothing deleted survives a failed commit.
    if (!removed.write() || !AuditTrail::recordEach(m_session, AuditTrail::Action::DeleteSlip, cars) ||
        !transaction.commit()) {
        result.error = db.lastFailureText();
        result.count = 0;
        return result;
    }
    result.deleted = true;
    return result;
}

std::optional<SlipDeletion::Result> SlipDeletion::deleteChecked(const QStringList& cars)
{
    Prompter& prompter = m_session.prompter;
    if (cars.isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return std::nullopt;
    }
    if (!prompter.question(kTitle, QStringLiteral("Hapus data terpilih ?")))
        return std::nullopt;
    const Result result = remove(cars);
    // An error takes precedence over a refusal in the message, and deleted is false in both cases.
    if (!result.error.isEmpty())
        prompter.warning(kTitle, QStringLiteral("Data tidak dapat dihapus: %1").arg(result.error));
    else if (!result.deleted)
        prompter.message(kTitle, QStringLiteral("Data Ada Yang Berstatus ") + result.refusedStatus +
                                     QStringLiteral("  , Tidak dapat dihapus !\r\nSSPCP ") + result.refusedCar);
    else
        prompter.message(kTitle, QStringLiteral("Data sudah dihapus"));
    return result;
}
