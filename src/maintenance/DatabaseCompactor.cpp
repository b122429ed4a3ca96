/*
 * Checkpoints, checks, copies, repairs and compacts the local SQLite database, and turns the
 * resulting Report into a message. run() does the steps in order and stops at the first one that
 * fails. A refusal stops before anything changes, and an error after the copy leaves the file as
 * VACUUM found it. compactAsked() asks first, then calls run() and builds the message from the
 * Report. On a server database, both functions return at once with serverMessage().
 */
#include "maintenance/DatabaseCompactor.h"

#include "core/AmountText.h"
#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/DatabaseFileCopy.h"
#include "core/FileHelpers.h"
#include "core/NewFile.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "maintenance/MaintenanceLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
const QString kCrLf = QStringLiteral("\r\n");
// Damage findings shown in a message; the rest is counted.
constexpr int kShownFindings = 10;

qint64 sizeOnDisk(const QString& path)
{
    // The -wal log is counted too, since uncheckpointed pages live there.
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

// False when another connection kept the log from being folded in completely.
bool checkpoint(Database& db, QString* error)
{
    // wal_checkpoint returns one row whose first column is nonzero when busy. The text "busy" is a
    // marker that run() turns into a refusal.
    Statement st(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!st.next()) {
        *error = st.error();
        // With no row and no error, the checkpoint counts as done.
        return st.error().isEmpty();
    }
    if (st.value(0).toInt() != 0) {
        *error = QStringLiteral("busy");
        return false;
    }
    return true;
}

// Removes all but the newest `kept` copies of the database in `folder`, with their logs; returns
// how many went. The names carry the moment of the copy, but a clock set back would mislead: the
// files' own times decide.
int removeOldCopies(const QString& folder, int kept)
{
    // QDir::Time sorts newest first, so every copy after the first `kept` is removed. A log goes
    // only with its removed copy.
    const QFileInfoList copies = QDir(folder).entryInfoList({QStringLiteral("pabeka-*.db")}, QDir::Files, QDir::Time);
    int removed = 0;
    for (qsizetype i = kept; i < copies.size(); ++i) {
        const QString path = copies.at(i).filePath();
        if (QFile::remove(path)) {
            QFile::remove(path + QStringLiteral("-wal"));
            ++removed;
        }
    }
    return removed;
}

QStringList shown(const QStringList& findings)
{
    // At most ten findings are listed. With 14 findings, ten lines are shown and the last line
    // counts the other four.
    QStringList lines = findings.mid(0, kShownFindings);
    if (findings.size() > kShownFindings)
        lines << QStringLiteral("... dan %1 temuan lainnya").arg(findings.size() - kShownFindings);
    return lines;
}
} // namespace

QString DatabaseCompactor::sizeText(qint64 bytes)
{
    // Bytes are divided by 1024, so 1,536 bytes gives 1.5 before formatting.
    return AmountText::formatAmount(static_cast<double>(bytes) / 1024.0) + QStringLiteral(" KB");
}

QStringList DatabaseCompactor::check(Session& session)
{
    if (session.db.isServer())
        return {serverMessage()};
    QStringList findings;
    // integrity_check(100) stops after 100 findings, and a sound file yields the single row "ok",
    // which becomes an empty list.
    Statement st(session.db, QStringLiteral("PRAGMA integrity_check(100)"));
    while (st.next())
        findings << st.text(0);
    if (!st.error().isEmpty())
        findings << st.error();
    if (findings == QStringList{QStringLiteral("ok")})
        findings.clear();
    return findings;
}

QString DatabaseCompactor::serverMessage()
{
    return QStringLiteral("Database ini ada di server PostgreSQL. Memadatkan dan memeriksa database server adalah "
                          "tugas server itu sendiri (autovacuum, atau VACUUM ANALYZE oleh administrator "
                          "server), dan salinannya dibuat dengan alat backup server.") +
           kCrLf + QStringLiteral("Dari komputer ini database tidak diubah.");
}

DatabaseCompactor::Report DatabaseCompactor::run(const WorkProgress& progress)
{
    Report report;
    if (m_session.db.isServer()) {
        // The server path still ends the progress at Steps so any wait window closes.
        Progress::carryOn(progress, Steps, Steps);
        report.error = serverMessage();
        return report;
    }
    // However the run ends, its last word to the progress is "done", so a wait window can close
    // before the report is shown.
    struct Done
    {
        const WorkProgress& progress;
        ~Done() { Progress::carryOn(progress, Steps, Steps); }
    } done{progress};
    Database& db = m_session.db;
    const QString path = db.path();
    report.sizeBefore = sizeOnDisk(path);

    Progress::carryOn(progress, 0, Steps);
    QString why;
    if (!checkpoint(db, &why)) {
        // Only the busy marker counts as a refusal; any other checkpoint error is reported as an
        // error.
        report.refused = why == QLatin1String("busy");
        report.error = report.refused ? QString() : why;
        return report;
    }

    Progress::carryOn(progress, 1, Steps);
    report.damage = check(m_session);

    Progress::carryOn(progress, 2, Steps);
    const QString folder = m_session.dataPath(QStringLiteral("Backup"));
    FileHelpers::makeFolder(folder);
    const QString stamp = m_session.clock.now().toString(QStringLiteral("ddMMyyyyHHmmss"));
    // Writers of other programs wait while the file is copied, so the copy is one moment's file.
    if (!db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        report.refused = true;
        return report;
    }
    QString copy;
    // The log is empty after the checkpoint unless another program wrote in between; then it
    // belongs to the copy too.
    const bool copied = DatabaseFileCopy::make(
        db, folder, NewFile::numbered(QStringLiteral("pabeka-") + stamp, QStringLiteral(".db")), &copy, &why);
    // The lock is released whether or not the copy succeeded, before the result is examined.
    db.exec(QStringLiteral("COMMIT"));
    if (!copied) {
        report.error =
            QStringLiteral("Salinan database di %1 tidak dapat dibuat: %2").arg(QDir::toNativeSeparators(folder), why);
        return report;
    }
    report.copy = copy;
    report.copiesRemoved = removeOldCopies(folder, KeptCopies);

    Progress::carryOn(progress, 3, Steps);
    // REINDEX runs only on damage; its failure is logged and compacting goes on.
    if (!report.damage.isEmpty() && !db.exec(QStringLiteral("REINDEX")))
        qCWarning(lcMaintenance).noquote() << "REINDEX failed:" << db.lastError();
    if (!db.exec(QStringLiteral("VACUUM"))) {
        report.error = QStringLiteral("Compact gagal: %1").arg(db.lastError());
        // After a failed VACUUM, the size is measured again so the report shows the file as it
        // stands.
        report.sizeAfter = sizeOnDisk(path);
        return report;
    }
    report.compacted = true;
    // The file is compacted either way; a row the database refuses is logged by the trail.
    AuditTrail::record(m_session, AuditTrail::Action::Compact, path);

    Progress::carryOn(progress, 4, Steps);
    // A busy final checkpoint leaves logFolded false without making the run fail.
    report.logFolded = checkpoint(db, &why);
    if (!report.damage.isEmpty())
        report.damageAfter = check(m_session);
    report.sizeAfter = sizeOnDisk(path);
    return report;
}

bool DatabaseCompactor::compactAsked(const WorkProgress& progress)
{
    Prompter& prompter = m_session.prompter;
    if (m_session.db.isServer()) {
        Progress::carryOn(progress, Steps, Steps);
        prompter.info(kTitle, serverMessage());
        return false;
    }
    if (!prompter.question(kTitle, QStringLiteral("Compact Data Base ?"), Prompter::Icon::Question))
        return false;
    const Report r = run(progress);
    // A refusal gets its own message and skips the rest of the report.
    if (r.refused) {
        prompter.warning(kTitle, QStringLiteral("Database sedang dipakai program lain. Tutup program Pabeka yang "
                                                "lain, lalu ulangi. Database tidak diubah."));
        return false;
    }
    QStringList lines;
    if (!r.damage.isEmpty())
        lines << QStringLiteral("Pemeriksaan database menemukan kerusakan:") << shown(r.damage);
    if (!r.copy.isEmpty())
        lines << QStringLiteral("Salinan file sebelum compact: %1").arg(QDir::toNativeSeparators(r.copy));
    if (r.copiesRemoved > 0)
        lines << QStringLiteral("%1 salinan lama dihapus; %2 salinan terbaru disimpan.")
                     .arg(r.copiesRemoved)
                     .arg(KeptCopies);
    if (r.compacted && !r.logFolded)
        lines << QStringLiteral("Program lain sedang membaca database, sehingga log database belum dapat "
                                "dikosongkan: ukuran file baru turun setelah program itu selesai membaca.");
    // An error still lists the damage and the copy already made, so the user knows what to restore
    // from.
    if (!r.error.isEmpty()) {
        lines << r.error << QStringLiteral("File database tidak diubah.");
        if (!r.damage.isEmpty())
            lines << QStringLiteral("Pulihkan data dari file backup (.DAT) atau dari salinan di atas.");
        prompter.warning(kTitle, lines.join(kCrLf));
        return false;
    }
    const QString sizes =
        QStringLiteral("Ukuran sebelum: %1, sesudah: %2").arg(sizeText(r.sizeBefore), sizeText(r.sizeAfter));
    // Without damage, a log that could not be emptied turns the success message into a warning.
    if (r.damage.isEmpty()) {
        const QString text = (QStringList{QStringLiteral("Database Sudah di Compact."), sizes} + lines).join(kCrLf);
        if (r.logFolded)
            prompter.info(kTitle, text);
        else
            prompter.warning(kTitle, text);
        return true;
    }
    lines << QStringLiteral("Indeks dibangun ulang dan database dipadatkan.") << sizes;
    // Damage that the repair mended still returns true, but the message stays a warning.
    if (r.damageAfter.isEmpty()) {
        lines << QStringLiteral("Pemeriksaan ulang tidak menemukan kerusakan lagi.");
        prompter.warning(kTitle, lines.join(kCrLf));
        return true;
    }
    lines << QStringLiteral("Pemeriksaan ulang masih menemukan kerusakan:") << shown(r.damageAfter)
          << QStringLiteral("Pulihkan data dari file backup (.DAT) atau dari salinan di atas.");
    prompter.warning(kTitle, lines.join(kCrLf));
    return false;
}
