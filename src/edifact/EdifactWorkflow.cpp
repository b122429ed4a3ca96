/*
 * Checks what a batch of builds or cancels needs, then runs one build or one cancel for the slip
 * with a given CAR. A build is screened by the slip's TRA status and passed to the flat file
 * writer together with that status, so the writer's locked reread compares against what was seen
 * here. A cancel reads the slip, takes the database write lock, reads it again under the lock,
 * asks the translator runner to take the message back, and stores the new TRA and the audit row in
 * the same transaction. Every result is an Outcome; a refusal by the database carries
 * kDatabaseUnavailable.
 */
#include "edifact/EdifactWorkflow.h"

#include "core/AuditTrail.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "edifact/EdifactLog.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/SlipState.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>

namespace {
const QString kTitle = QStringLiteral("Pabeka");

// The full path shown is dataDir plus the script name, with the platform's separators.
QString scriptMissing(const QString& dataDir, const QString& name)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(dataDir + QLatin1Char('/') + name) +
           QStringLiteral(" tidak ada !");
}
} // namespace

// Checks run in this order and stop at the first gap, so the user sees one message at a time.
bool EdifactWorkflow::checkBuildReady()
{
    Prompter& p = m_session.prompter;
    const Settings settings(m_session.db);
    if (settings.value(QStringLiteral("Direktori ENVOX")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Direktory ENVOX tidak ada !"));
        return false;
    }
    if (settings.value(QStringLiteral("Nama Network")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Nama network tidak ada !"));
        return false;
    }
    if (TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWQ.ESP")).isEmpty()) {
        p.message(kTitle, scriptMissing(m_session.dataDir, QStringLiteral("PKGWQ.esp")));
        return false;
    }
    // Refreshed from the setting before the executable is looked for, so later steps of the batch
    // use the same folder.
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        p.message(kTitle, QStringLiteral("Harap check folder ENVOX terlebih dahulu"));
        return false;
    }
    return true;
}

// Unlike the build check, the ENVOX directory setting is not looked at, and a missing translator
// is shown as an error under the session's own title.
bool EdifactWorkflow::checkCancelReady()
{
    Prompter& p = m_session.prompter;
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    if (Settings(m_session.db).value(QStringLiteral("Nama Network")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Nama network tidak ada !"));
        return false;
    }
    if (TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWUNQ.ESP")).isEmpty()) {
        p.message(kTitle, scriptMissing(m_session.dataDir, QStringLiteral("PKGWUNQ.esp")));
        return false;
    }
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        p.error(m_session.messageTitle, QStringLiteral("EDI Enabler Tidak Ditemukan\nHubungin Administrator Anda !"));
        return false;
    }
    return true;
}

Outcome EdifactWorkflow::buildSlip(const QString& car)
{
    const QString status = m_session.db.lookup(QStringLiteral("select TRA as value_1 from SSPCP where CAR = ?"), {car});
    static const QList<SlipStatus> notBuildable{SlipStatus::Edit, SlipStatus::Queued, SlipStatus::Delivered,
                                                SlipStatus::Completed};
    // A status text that SlipStatuses does not know is not refused here; the writer decides about
    // it.
    if (const std::optional<SlipStatus> known = SlipStatuses::fromText(status); known && notBuildable.contains(*known))
        return Outcome::failure(QStringLiteral("Status dokumen ") + status +
                                QStringLiteral(" tidak bisa dibentuk EDIFACT"));
    QString message;
    // Quiet, so the writer puts its refusal into `message` instead of showing it.
    if (m_writer.WriteSingleFlat(car, true, message, status))
        return Outcome::success(QStringLiteral("Berhasil"));
    // An empty message falls back to the writer's last error: a translator refusal with no text
    // leaves `message` empty while lastError() holds "Proses Construct Data gagal".
    return Outcome::failure(message.isEmpty() ? m_writer.lastError() : message,
                            m_writer.databaseUnavailable() ? kDatabaseUnavailable : -1);
}

Outcome EdifactWorkflow::cancelSlip(const QString& car)
{
    Database& db = m_session.db;
    // Read without a lock; SNRF and TRA are kept to compare with the locked reread and to name the
    // message.
    const SlipState seen = SlipState::of(db, car);
    if (!seen.found)
        return Outcome::failure(QStringLiteral("Data SSPCP %1 tidak ditemukan").arg(car));
    const QString snrf = seen.snrf;
    const QString status = seen.status;
    if (!SlipStatuses::is(status, SlipStatus::Queued))
        return Outcome::failure(QStringLiteral("Status dokumen ") + status +
                                QStringLiteral(" tidak bisa dibatalkan EDIFACT"));

    // Refreshed so the cancel and the PKCCOM.LOG lookup use the folder currently set.
    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    // Taken before the translator is asked: a message it takes back must reach the slip.
    Transaction lock(db, Transaction::Lock::Now);
    if (!lock.ok())
        return Outcome::failure(db.lastFailureText() +
                                    QStringLiteral(" Batal EDIFACT SSPCP %1 tidak dijalankan.").arg(car),
                                kDatabaseUnavailable);
    // Still as seen here, or another workstation cancelled, rebuilt or answered it meanwhile: then
    // the translator is not asked about a message that may no longer be this slip's.
    const SlipState now = SlipState::lockedIn(db, car);
    if (!now.error.isEmpty()) {
        const QString why = db.lastFailureText();
        lock.rollback();
        return Outcome::failure(why + QStringLiteral(" Batal EDIFACT SSPCP %1 tidak dijalankan.").arg(car),
                                kDatabaseUnavailable);
    }
    if (!now.sameAs(seen))
        return Outcome::failure(
            SlipState::changedMessage(car, QStringLiteral("Batal EDIFACT tidak dijalankan dan translator tidak diminta "
                                                          "membatalkan apa pun.")));
    const int code = m_runner.CancelEdifact(snrf);
    const bool unreadSendLog = !TranslatorFiles::find(m_session.translatorDir, QStringLiteral("PKCCOM.LOG")).isEmpty();
    // Code 0 gives READY; code 2 gives READY only without an unread PKCCOM.LOG; code 2 with the
    // log, and every other code, keep QUEUED.
    const bool backToReady = code == 0 || (code == 2 && !unreadSendLog);
    const QString newStatus = SlipStatuses::text(backToReady ? SlipStatus::Ready : SlipStatus::Queued);
    // The update runs even when TRA stays QUEUED, so every cancel the translator answered gets its
    // audit row; update, audit row and commit succeed together or are all rolled back.
    if (!db.exec(QStringLiteral("update SSPCP set TRA=? where SNRF=? and CAR=?"), {newStatus, snrf, car}) ||
        !AuditTrail::record(m_session, AuditTrail::Action::CancelSlip, car) || !lock.commit()) {
        const QString why = db.lastFailureText();
        lock.rollback();
        return Outcome::failure(
            QStringLiteral("Status SSPCP %1 tidak dapat disimpan. %2 Ulangi Batal EDIFACT: bila pesan sudah tidak ada "
                           "dalam antrian, SSPCP kembali READY.")
                .arg(car, why),
            kDatabaseUnavailable);
    }
    if (code == 0)
        return Outcome::success(QStringLiteral("Berhasil"));
    // Only code 2 with no unread log reaches here.
    if (backToReady)
        return Outcome::success(
            QStringLiteral("Berhasil: pesan SNRF %1 sudah tidak ada dalam antrian translator; SSPCP kembali READY.")
                .arg(snrf));
    // Every path from here on left the slip QUEUED.
    qCWarning(lcEdifact).noquote() << "translator kept" << snrf << "queued, code" << code;
    if (code == 2)
        return Outcome::failure(
            QStringLiteral("Pesan SNRF %1 tidak ada dalam antrian translator, tetapi hasil "
                           "komunikasi sebelumnya belum dibaca; pesan mungkin sudah terkirim. SSPCP "
                           "tetap QUEUED: jalankan Komunikasi lebih dulu.")
                .arg(snrf),
            code);
    if (code == TranslatorRunner::kCancelNoStatus)
        return Outcome::failure(QStringLiteral("Batal EDIFACT gagal, kode %1: translator tidak menulis PKGWUNQ.STA, "
                                               "sehingga tidak diketahui apakah pesan sudah dibatalkan. SSPCP tetap "
                                               "QUEUED; ulangi Batal EDIFACT untuk memastikan.")
                                    .arg(code),
                                code);
    return Outcome::failure(
        QStringLiteral("Batal EDIFACT gagal, kode %1: translator menolak pembatalan. SSPCP tetap QUEUED.").arg(code),
        code);
}
