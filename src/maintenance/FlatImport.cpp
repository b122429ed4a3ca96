/*
 * Reads a flat file into the staging table, then copies the slips the user chose into SSPCP.
 * read() picks the reader by version and passes every slip through stage(). stage() drops repeated
 * CARs and values that SlipValueRule refuses, and fills in the office names from KODK through a
 * per-read cache. The transaction is committed only when the whole file was taken. plan() decides
 * for each CAR whether a stored slip may be replaced, importChecked() confirms with a summary, and
 * import() runs StagingArea::copy with the audit recorder.
 */
#include "maintenance/FlatImport.h"

#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/SlipStatus.h"
#include "core/SlipValueRule.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "maintenance/CopyReport.h"
#include "maintenance/Flat55Reader.h"
#include "maintenance/Flat60Reader.h"
#include "maintenance/StagedSlip.h"

namespace {
const QString kTitle = QStringLiteral("Pabeka");
const QString kCrLf = QStringLiteral("\r\n");
// A summary question longer than this many slips names the first ones and counts the rest.
constexpr int kSummaryLines = 30;
} // namespace

std::optional<FlatImport::Version> FlatImport::versionNamed(const QString& name)
{
    // "6" is taken as well as "6.0"; any other text, "5" included, gives nullopt.
    if (name == QLatin1String("6.0") || name == QLatin1String("6"))
        return Version::V60;
    if (name == QLatin1String("5.5"))
        return Version::V55;
    return std::nullopt;
}

bool FlatImport::stage(StagingArea& staging, StagedSlip slip, QHash<QString, int>& seen, QList<LineProblem>& problems)
{
    const QString car = slip.text(QStringLiteral("CAR"));
    if (const auto earlier = seen.constFind(car); earlier != seen.constEnd()) {
        problems.append(
            {slip.firstLine,
             QStringLiteral("SSPCP %1 sudah ada di baris %2; yang ini tidak dibaca").arg(car).arg(earlier.value()),
             true});
        return true;
    }
    seen.insert(car, slip.firstLine);
    // The first refused column ends the check, so the slip's other values are not reported.
    for (qsizetype i = 0; i < slip.columns().size(); ++i) {
        if (const QString refused = SlipValueRule::refusal(slip.columns().at(i), slip.values().at(i));
            !refused.isEmpty()) {
            problems.append({slip.firstLine, refused + QStringLiteral("; SSPCP ini tidak dibaca"), true});
            return true;
        }
    }
    const QString office = slip.text(QStringLiteral("KOD_KPBC"));
    // The cache is keyed by office code and emptied at each read, so KODK is queried three times
    // per distinct office rather than per slip.
    auto names = m_offices.constFind(office);
    if (names == m_offices.constEnd()) {
        QStringList found;
        for (const char* column : {"NAM_KPBC", "NOM_KPBC", "KET_KPBC"})
            found << m_session.db.lookup(
                QStringLiteral("select %1 as value_1 from KODK where KOD_KPBC = ? order by rowid limit 1")
                    .arg(QLatin1String(column)),
                {office});
        names = m_offices.insert(office, found);
    }
    // The entry always holds three names, one per column of the loop above, so indexes 0 to 2 are
    // in range.
    slip.set(QStringLiteral("NAM_KPBC"), names->at(0));
    slip.set(QStringLiteral("NOM_KPBC"), names->at(1));
    slip.set(QStringLiteral("KET_KPBC"), names->at(2));
    return staging.insertSlip(slip.columns(), slip.values());
}

StagedFile FlatImport::read(const QString& path, const WorkProgress& progress)
{
    StagedFile result;
    Database& db = m_session.db;
    StagingArea staging(db);
    Transaction transaction(db);
    if (!result.begin(db, staging, transaction, path, false))
        return result;
    // Emptied so that names changed in KODK since an earlier read are looked up again.
    m_offices.clear();
    QHash<QString, int> seen;
    QList<LineProblem> duplicates;
    bool stagingFailed = false;
    bool complete = false;
    QList<LineProblem> problems;
    bool stopped = false;
    QString readError;

    if (m_version == Version::V60) {
        Flat60Reader reader;
        complete = reader.read(
            path,
            [&](const StagedSlip& slip) {
                // A false from the handler stops the 6.0 reader; stagingFailed tells that case
                // apart from a stop by the user.
                stagingFailed = !stage(staging, slip, seen, duplicates);
                return !stagingFailed;
            },
            progress);
        problems = reader.problems();
        stopped = reader.stopped();
        readError = reader.errorString();
        // Set only when the file was read through and not one slip carried a bank reference.
        result.withoutReference = complete && !reader.anyReference();
    } else {
        const Settings settings(db);
        // The 5.5 reader gets this branch's kode_bank, lokasi_bank and the clock's current time,
        // and yields at most one slip, staged after the read.
        Flat55Reader reader({settings.value(QStringLiteral("kode_bank")), settings.value(QStringLiteral("lokasi_bank")),
                             m_session.clock.now()});
        complete = reader.read(path, progress);
        problems = reader.problems();
        stopped = reader.stopped();
        readError = reader.errorString();
        if (complete && reader.hasSlip()) {
            stagingFailed = !stage(staging, reader.slip(), seen, duplicates);
            // A staging failure makes the read incomplete, so the commit below is never reached.
            complete = !stagingFailed;
        }
    }
    // The duplicates from stage() are merged with the reader's problems and ordered by line.
    // std::sort is not stable, so problems of the same line may come in either order.
    result.problems = problems + duplicates;
    std::sort(result.problems.begin(), result.problems.end(),
              [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    if (!complete) {
        // A staging failure is reported before a stop, and a stop before the reader's own error;
        // in each case the function returns without committing.
        if (stagingFailed)
            result.error = staging.lastError();
        else if (stopped)
            result.stopped = true;
        else
            result.error = readError;
        return result;
    }
    if (!transaction.commit()) {
        result.error = db.lastFailureText();
        return result;
    }
    result.staged = static_cast<int>(seen.size());
    return result;
}

bool FlatImport::readShown(const QString& path, const WorkProgress& progress)
{
    return StagedFile::readShown(m_session, path, [&] { return read(path, progress); });
}

QList<SlipLists::Row> FlatImport::listedRows()
{
    return SlipLists(m_session.db).stagedRows();
}

FlatImport::Plan FlatImport::plan(const QStringList& cars)
{
    Plan plan;
    for (const QString& car : cars) {
        // Version 5.5 takes every CAR without asking and adds no summary line.
        if (m_version == Version::V55) {
            plan.cars << car;
            continue;
        }
        const QString status =
            m_session.db.lookup(QStringLiteral("select tra as value_1 from SSPCP where CAR = ? limit 1"), {car});
        // An empty status is taken as a new slip. EDIT or READY is replaced without asking; any
        // other status asks first, and a "no" leaves the CAR out with a failure outcome.
        const bool early = status.isEmpty() || SlipStatuses::is(status, SlipStatus::Edit) ||
                           SlipStatuses::is(status, SlipStatus::Ready);
        if (!early && !m_session.prompter.question(kTitle, QStringLiteral("Dokumen Nomor ") + car +
                                                               QStringLiteral(" Berstatus ") + status +
                                                               QStringLiteral(" apakah akan di replace ? "))) {
            plan.leftOut.append(
                {car, Outcome::failure(QStringLiteral("tidak diimpor: berstatus %1, tidak diganti").arg(status))});
            continue;
        }
        plan.cars << car;
        plan.summary << (status.isEmpty() ? QStringLiteral("Dokumen ") + car + QStringLiteral(" Insert baru ")
                                          : QStringLiteral("Dokumen ") + car + QStringLiteral(" berstatus ") + status);
    }
    return plan;
}

StagingArea::CopyResult FlatImport::import(const QStringList& cars, const WorkProgress& progress)
{
    StagingArea staging(m_session.db);
    return staging.copy(cars,
                        {false, m_version == Version::V60, QStringLiteral("diimpor"),
                         AuditTrail::recorder(m_session, AuditTrail::Action::ImportSlip)},
                        progress);
}

bool FlatImport::importChecked(const QStringList& cars, const WorkProgress& progress)
{
    Prompter& prompter = m_session.prompter;
    if (cars.isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Data tidak ada"));
        return false;
    }
    if (!prompter.question(kTitle, QStringLiteral("Impor data ?")))
        return false;
    const Plan chosen = plan(cars);
    if (m_version == Version::V60) {
        // Empty when the user declined every stored slip; nothing is imported and no further
        // message is shown.
        if (chosen.cars.isEmpty())
            return false;
        QString summary;
        // Example: with 45 planned slips, 30 lines are listed, followed by "... dan 15 dokumen
        // lainnya".
        for (int i = 0; i < chosen.summary.size() && i < kSummaryLines; ++i)
            summary += chosen.summary.at(i) + kCrLf;
        if (chosen.summary.size() > kSummaryLines)
            summary += QStringLiteral("... dan %1 dokumen lainnya").arg(chosen.summary.size() - kSummaryLines) + kCrLf;
        summary += kCrLf + QStringLiteral("Data yang berstatus Akan di repleace ") + kCrLf +
                   QStringLiteral("dan Data insert baru akan masukkan");
        if (!prompter.question(QStringLiteral("PABEKA"), summary))
            return false;
    }
    const StagingArea::CopyResult result = import(chosen.cars, progress);
    // The report counts the planned CARs, not the whole selection, so slips the user declined to
    // replace are not counted.
    return CopyReport{QStringLiteral("Data sudah diimpor"), QStringLiteral("Impor"), QStringLiteral("diimpor")}.show(
        m_session, result, static_cast<int>(chosen.cars.size()));
}
