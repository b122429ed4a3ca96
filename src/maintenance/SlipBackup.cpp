#include "maintenance/SlipBackup.h"

#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/BackupFileWriter.h"
#include "maintenance/BackupLayout.h"
#include "maintenance/MaintenanceLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Pabeka");

QVariantList rowValues(const Statement& st, int count)
{
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << st.value(i);
    return values;
}
} // namespace

SlipBackup::Result SlipBackup::write(const QStringList& cars, const QString& folder, const WorkProgress& progress)
{
    Result result;
    Database& db = m_session.db;
    const QFileInfo target(folder);
    if (folder.trimmed().isEmpty() || !target.isDir() || !target.isWritable()) {
        result.error =
            QStringLiteral("Folder tujuan %1 tidak ada atau tidak dapat ditulis").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const BackupLayout slips = BackupLayout::slips(db);
    const BackupLayout responses = BackupLayout::responses(db);
    BackupFileWriter writer(slips, responses);
    const QDateTime started = m_session.clock.now();

    // One read transaction: the file shows the slips and responses as they were at one moment.
    Transaction snapshot(db);
    Statement slip(db, QStringLiteral("select %1 from SSPCP where CAR=? order by rowid limit 1")
                           .arg(SqlDialect::quotedNames(slips.columns).join(u',')));
    Statement answers(db, QStringLiteral("select %1 from RESPON where NOM_REF=? order by created_date desc, rowid")
                              .arg(SqlDialect::quotedNames(responses.columns).join(u',')));
    const int kodBank = slips.indexOf(QStringLiteral("KOD_BANK"));
    const int lokBank = slips.indexOf(QStringLiteral("LOK_BANK"));
    const int refBank = slips.indexOf(QStringLiteral("REF_BANK"));
    const int tanRb = slips.indexOf(QStringLiteral("TAN_RB"));

    bool opened = false;
    const qint64 total = cars.size();
    for (qint64 i = 0; i < total; ++i) {
        if (!Progress::carryOn(progress, i, total)) {
            writer.discard();
            result.stopped = true;
            result.file.clear();
            return result;
        }
        const QString& car = cars.at(i);
        slip.reset();
        slip.bind(1, car);
        if (!slip.next()) {
            result.outcomes.append(
                {car,
                 Outcome::failure(slip.error().isEmpty() ? QStringLiteral("tidak ada di database") : slip.error())});
            continue;
        }
        const QVariantList slipValues = rowValues(slip, static_cast<int>(slips.columns.size()));
        const QDate received = QDate::fromString(Database::toText(slipValues.value(tanRb)).left(10), Qt::ISODate);
        const QString nomRef =
            Database::toText(slipValues.value(kodBank)) + Database::toText(slipValues.value(lokBank)) +
            Database::toText(slipValues.value(refBank)) + received.toString(QStringLiteral("yyyyMMdd"));
        QString why;
        bool writable = writer.checkSlip(slipValues, &why);
        QList<QVariantList> responseValues;
        answers.reset();
        answers.bind(1, nomRef);
        while (writable && answers.next()) {
            responseValues << rowValues(answers, static_cast<int>(responses.columns.size()));
            if (!writer.checkResponse(responseValues.last(), &why)) {
                writable = false;
                why = QStringLiteral("respon ") + why;
            }
        }
        if (!writable) {
            result.outcomes.append({car, Outcome::failure(QStringLiteral("tidak dibackup: ") + why)});
            continue;
        }
        if (!opened) {
            if (!writer.open(folder, started)) {
                result.error = writer.errorString();
                return result;
            }
            opened = true;
        }
        if (!writer.writeGroup(slipValues, responseValues)) {
            writer.discard();
            result.error = writer.errorString();
            return result;
        }
        result.outcomes.append(
            {car, Outcome::success(QStringLiteral("dibackup (%1 respon)").arg(responseValues.size()))});
    }
    if (!opened) {
        result.error = QStringLiteral("Tidak ada SSPCP yang dapat dibackup");
        return result;
    }
    if (!writer.commit()) {
        result.error = writer.errorString();
        return result;
    }
    Progress::carryOn(progress, total, total);
    result.file = writer.path();
    // The file stands either way; a row the database refuses is logged by the trail. The read
    // transaction carries it, or the row would go with the snapshot.
    if (!AuditTrail::record(m_session, AuditTrail::Action::Backup, result.file) || !snapshot.commit())
        qCWarning(lcMaintenance).noquote() << "backup" << result.file << "has no audit row:" << db.lastError();
    return result;
}

bool SlipBackup::backupChecked(const QStringList& cars, const QString& folder, const WorkProgress& progress,
                               QString* writtenFile)
{
    Prompter& prompter = m_session.prompter;
    if (cars.isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return false;
    }
    if (!prompter.question(kTitle, QStringLiteral("Backup data terpilih ?")))
        return false;
    const Result result = write(cars, folder, progress);
    if (writtenFile)
        *writtenFile = result.file;
    if (result.stopped) {
        prompter.info(kTitle, QStringLiteral("Backup dihentikan; tidak ada file yang dibuat."));
        return false;
    }
    const QStringList refused = SlipOutcome::failures(result.outcomes);
    if (result.file.isEmpty()) {
        prompter.warning(
            kTitle,
            QStringLiteral("Backup gagal: ") + result.error +
                (refused.isEmpty() ? QString() : QStringLiteral("\r\n") + refused.join(QStringLiteral("\r\n"))));
        return false;
    }
    if (!refused.isEmpty()) {
        prompter.warning(kTitle,
                         QStringLiteral("Proses Backup Selesai\r\nFile: %1\r\nSSPCP berikut tidak dibackup:\r\n%2")
                             .arg(QDir::toNativeSeparators(result.file), refused.join(QStringLiteral("\r\n"))));
        return false;
    }
    prompter.message(kTitle, QStringLiteral("Proses Backup Selesai"));
    return true;
}
