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

// Slips read by one statement of a period: a server hands over a statement's rows at once.
constexpr int kPeriodChunk = 1000;

QString folderError(const QString& folder)
{
    const QFileInfo target(folder);
    if (folder.trimmed().isEmpty() || !target.isDir() || !target.isWritable())
        return QStringLiteral("Folder tujuan %1 tidak ada atau tidak dapat ditulis")
            .arg(QDir::toNativeSeparators(folder));
    return QString();
}

// The slips of one backup file, each written with its responses as it is read. The file is made
// with the first slip that can be written.
class SlipGroups
{
public:
    SlipGroups(Session& session, const QString& folder)
        : m_db(session.db), m_slips(BackupLayout::slips(m_db)), m_writer(m_slips, BackupLayout::responses(m_db)),
          m_folder(folder), m_started(session.clock.now()),
          m_answers(m_db, QStringLiteral("select %1 from RESPON where NOM_REF=? order by created_date desc, rowid")
                              .arg(SqlDialect::quotedNames(BackupLayout::responses(m_db).columns).join(u','))),
          m_kodBank(m_slips.indexOf(QStringLiteral("KOD_BANK"))),
          m_lokBank(m_slips.indexOf(QStringLiteral("LOK_BANK"))),
          m_refBank(m_slips.indexOf(QStringLiteral("REF_BANK"))), m_tanRb(m_slips.indexOf(QStringLiteral("TAN_RB")))
    {
    }

    // The columns a slip is read with, in this order, over SSPCP a.
    QString slipColumns() const
    {
        QStringList columns = SqlDialect::quotedNames(m_slips.columns);
        for (QString& c : columns)
            c.prepend(QStringLiteral("a."));
        return columns.join(u',');
    }
    int columnCount() const { return int(m_slips.columns.size()); }
    int receiptColumn() const { return m_tanRb; }
    int carColumn() const { return m_slips.indexOf(QStringLiteral("CAR")); }

    // The slip on the current row of `slip` (read with slipColumns()), written with its responses
    // or left out with the reason in *outcome. False when the file fails (error()).
    bool add(const Statement& slip, Outcome* outcome)
    {
        m_group.clear();
        QString why;
        if (!m_writer.appendSlip(slip, &m_group, &why)) {
            *outcome = Outcome::failure(QStringLiteral("tidak dibackup: ") + why);
            return true;
        }
        const QDate received = QDate::fromString(slip.text(m_tanRb).left(10), Qt::ISODate);
        m_answers.reset();
        m_answers.bind(1, slip.text(m_kodBank) + slip.text(m_lokBank) + slip.text(m_refBank) +
                              received.toString(QStringLiteral("yyyyMMdd")));
        int responses = 0;
        while (m_answers.next()) {
            if (!m_writer.appendResponse(m_answers, &m_group, &why)) {
                *outcome = Outcome::failure(QStringLiteral("tidak dibackup: respon ") + why);
                return true;
            }
            ++responses;
        }
        if (!m_answers.error().isEmpty())
            return fail(m_answers.error());
        if (!m_opened) {
            if (!m_writer.open(m_folder, m_started)) {
                m_error = m_writer.errorString();
                return false;
            }
            m_opened = true;
        }
        if (!m_writer.write(m_group))
            return fail(m_writer.errorString());
        *outcome = Outcome::success(QStringLiteral("dibackup (%1 respon)").arg(responses));
        return true;
    }

    // Makes the file appear under its name; false, with error(), when no slip was written or the
    // file fails.
    bool commit()
    {
        if (!m_opened) {
            m_error = QStringLiteral("Tidak ada SSPCP yang dapat dibackup");
            return false;
        }
        if (!m_writer.commit()) {
            m_error = m_writer.errorString();
            return false;
        }
        return true;
    }
    void discard() { m_writer.discard(); }
    QString path() const { return m_writer.path(); }
    QString error() const { return m_error; }

private:
    bool fail(const QString& error)
    {
        m_writer.discard();
        m_error = error;
        return false;
    }

    Database& m_db;
    BackupLayout m_slips;
    BackupFileWriter m_writer;
    QString m_folder;
    QDateTime m_started;
    Statement m_answers;
    int m_kodBank, m_lokBank, m_refBank, m_tanRb;
    QByteArray m_group;
    bool m_opened = false;
    QString m_error;
};
// The audit row of a backup written. The file stands either way; a row the database refuses is
// logged by the trail. The read transaction carries it, or the row would go with the snapshot.
void recordBackup(Session& session, Transaction& snapshot, const QString& file)
{
    if (!AuditTrail::record(session, AuditTrail::Action::Backup, file) || !snapshot.commit())
        qCWarning(lcMaintenance).noquote() << "backup" << file << "has no audit row:" << session.db.lastError();
}
} // namespace

SlipBackup::Result SlipBackup::write(const QStringList& cars, const QString& folder, const WorkProgress& progress)
{
    Result result;
    result.slips = cars.size();
    result.error = folderError(folder);
    if (!result.error.isEmpty())
        return result;
    Database& db = m_session.db;
    SlipGroups groups(m_session, folder);
    // One read transaction: the file shows the slips and responses as they were at one moment.
    Transaction snapshot(db);
    Statement slip(
        db, QStringLiteral("select %1 from SSPCP a where a.CAR=? order by a.rowid limit 1").arg(groups.slipColumns()));
    const qint64 total = cars.size();
    for (qint64 i = 0; i < total; ++i) {
        if (!Progress::carryOn(progress, i, total)) {
            groups.discard();
            result.stopped = true;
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
        Outcome outcome;
        if (!groups.add(slip, &outcome)) {
            result.error = groups.error();
            return result;
        }
        result.outcomes.append({car, outcome});
    }
    if (!groups.commit()) {
        result.error = groups.error();
        return result;
    }
    Progress::carryOn(progress, total, total);
    result.file = groups.path();
    recordBackup(m_session, snapshot, result.file);
    return result;
}

SlipBackup::Result SlipBackup::writePeriod(const QDate& from, const QDate& to, const QString& folder,
                                           const WorkProgress& progress, const Told& told)
{
    Result result;
    Database& db = m_session.db;
    // Half-open, so a receipt date stored with a time of day still counts for its day.
    const QString period = QStringLiteral(" from SSPCP a where a.TAN_RB >= ? and a.TAN_RB < ? and "
                                          "a.KOD_P in (select KDDOK from kode_pembayaran)");
    const QVariantList bounds{from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
    Transaction snapshot(db);
    {
        Statement counted(db, QStringLiteral("select count(*)") + period);
        counted.bindAll(bounds);
        if (counted.next())
            result.slips = counted.value(0).toLongLong();
        if (!counted.error().isEmpty()) {
            result.error = counted.error();
            return result;
        }
    }
    if (result.slips == 0)
        return result;
    result.error = folderError(folder);
    if (!result.error.isEmpty())
        return result;

    SlipGroups groups(m_session, folder);
    const int rowid = groups.columnCount();
    const int receipt = groups.receiptColumn();
    const int car = groups.carColumn();
    // Chunks in the order of the receipt-date index, each after the last slip of the one before:
    // the period from that slip's day on (one lower bound, where the index starts reading),
    // leaving out that day's slips read already.
    QVariantList start = bounds;
    QVariantList readDay;
    qint64 done = 0;
    for (bool more = true; more;) {
        Statement slip(
            db, QStringLiteral("select ") + groups.slipColumns() + QStringLiteral(", a.rowid") + period +
                    (readDay.isEmpty() ? QString() : QStringLiteral(" and not (a.TAN_RB = ? and a.rowid <= ?)")) +
                    QStringLiteral(" order by a.TAN_RB, a.rowid limit ?"));
        slip.bindAll(start + readDay + QVariantList{kPeriodChunk});
        int read = 0;
        while (slip.next()) {
            if (!Progress::carryOn(progress, done, result.slips)) {
                groups.discard();
                result.stopped = true;
                return result;
            }
            Outcome outcome;
            if (!groups.add(slip, &outcome)) {
                result.error = groups.error();
                return result;
            }
            if (told)
                told({slip.text(car), outcome});
            start[0] = slip.text(receipt);
            readDay = {start[0], slip.value(rowid)};
            ++done;
            ++read;
        }
        if (!slip.error().isEmpty()) {
            groups.discard();
            result.error = slip.error();
            return result;
        }
        more = read == kPeriodChunk;
    }
    if (!groups.commit()) {
        result.error = groups.error();
        return result;
    }
    Progress::carryOn(progress, done, done);
    result.file = groups.path();
    recordBackup(m_session, snapshot, result.file);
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
