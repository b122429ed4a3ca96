/*
 * Reads a backup file into the staging tables and copies ticked slips from there into SSPCP and
 * RESPON. read() empties both staging tables through StagedFile::begin and passes each group the
 * reader yields (one slip and its responses) to staging. It commits only when the whole file was
 * read. readShown() and restoreChecked() add the window's checks and messages around read() and
 * restore().
 */
#include "maintenance/SlipRestore.h"

#include "core/AuditTrail.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "maintenance/BackupFileReader.h"
#include "maintenance/CopyReport.h"

namespace {
const QString kTitle = QStringLiteral("Pabeka");
}

StagedFile SlipRestore::read(const QString& path, const WorkProgress& progress)
{
    StagedFile result;
    Database& db = m_session.db;
    StagingArea staging(db);
    Transaction transaction(db);
    // true makes begin() empty tmpRESPON as well. False means the tables could not be emptied or
    // no file exists, and found and error are already set.
    if (!result.begin(db, staging, transaction, path, true))
        return result;

    const BackupLayout slips = BackupLayout::slips(db);
    const BackupLayout responses = BackupLayout::responses(db);
    BackupFileReader reader(slips, responses);
    bool stagingFailed = false;
    const bool read = reader.read(
        path,
        [&](const BackupFileReader::Group& group) {
            // The slip's values are paired with as many leading layout columns as the group
            // carries, so a shorter slip binds only the first columns.
            bool ok = staging.insertSlip(slips.columns.mid(0, group.slip.size()), group.slip);
            for (const QVariantList& response : group.responses)
                ok = ok && staging.insertResponse(responses.columns, response);
            // Kept so a false from read() can be traced to its cause: a failed staging insert, a
            // stop, or a file error.
            stagingFailed = !ok;
            return ok;
        },
        progress);
    result.problems = reader.problems();
    result.readAsUtf8 = reader.readAsUtf8();
    if (!read) {
        if (stagingFailed)
            result.error = staging.lastError();
        else if (reader.stopped())
            result.stopped = true;
        else
            result.error = reader.errorString();
        return result; // the transaction rolls back
    }
    if (!transaction.commit()) {
        result.error = db.lastFailureText();
        return result;
    }
    // This counts groups, that is slips, not responses.
    result.staged = reader.groupsRead();
    return result;
}

bool SlipRestore::readShown(const QString& path, const WorkProgress& progress)
{
    return StagedFile::readShown(m_session, path, [&] { return read(path, progress); });
}

QList<SlipLists::Row> SlipRestore::listedRows()
{
    return SlipLists(m_session.db).stagedRows();
}

StagingArea::CopyResult SlipRestore::restore(const QStringList& cars, const WorkProgress& progress)
{
    StagingArea staging(m_session.db);
    return staging.copy(
        cars,
        {true, true, QStringLiteral("direstore"), AuditTrail::recorder(m_session, AuditTrail::Action::RestoreSlip)},
        progress);
}

bool SlipRestore::restoreChecked(const QStringList& cars, const WorkProgress& progress)
{
    if (cars.isEmpty()) {
        m_session.prompter.message(kTitle, QStringLiteral("Data tidak ada"));
        return false;
    }
    if (!m_session.prompter.question(kTitle, QStringLiteral("Restore data ?")))
        return false;
    const StagingArea::CopyResult result = restore(cars, progress);
    // The report is given the number of ticked slips along with the copy result.
    return CopyReport{QStringLiteral("Data sudah direstore"), QStringLiteral("Restore"), QStringLiteral("direstore")}
        .show(m_session, result, static_cast<int>(cars.size()));
}
