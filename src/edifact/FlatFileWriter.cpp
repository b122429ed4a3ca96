#include "edifact/FlatFileWriter.h"

#include "core/Clock.h"
#include "core/FileHelpers.h"
#include "core/NewFile.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "edifact/EdifactLog.h"
#include "edifact/FlatFields.h"
#include "edifact/FlatGroupWriter.h"
#include "edifact/FlatSettings.h"
#include "edifact/FlatSlip.h"
#include "edifact/SlipState.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <memory>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
// Well below the engine's limit of bound values in one statement.
constexpr int kChunk = 500;
// Draws for a file name before giving up on finding a free one.
constexpr int kNameAttempts = 200;
// Bytes of a batch file gathered before they are written.
constexpr qsizetype kWriteChunk = 256 * 1024;
// Slips named in the refusal of a batch; the rest are counted.
constexpr int kRefusalsShown = 10;

// The EDI number of the office whose code is these bytes of the file.
QString ediNumberOf(Database& db, QByteArrayView kodKpbc)
{
    return db.lookup(QStringLiteral("select NOM_KPBC as value_1 from KODK where KOD_KPBC=? order by rowid limit 1"),
                     {QString::fromLatin1(kodKpbc)});
}

// "HHmm", by hand: a batch takes it once per slip.
QByteArray writeTime(const Clock& clock)
{
    const QTime t = clock.now().time();
    const char digits[] = {char('0' + t.hour() / 10), char('0' + t.hour() % 10), char('0' + t.minute() / 10),
                           char('0' + t.minute() % 10)};
    return QByteArray(digits, 4);
}

} // namespace

bool FlatFileWriter::refuse(bool quiet, QString& message, const QString& text, bool critical)
{
    m_lastError = text;
    qCWarning(lcEdifact).noquote() << text;
    if (quiet) {
        message = text;
    } else if (critical) {
        m_session.prompter.error(kTitle, text);
    } else {
        m_session.prompter.message(kTitle, text);
    }
    return false;
}

bool FlatFileWriter::refuseForDatabase(bool quiet, QString& message, const QString& what)
{
    m_databaseUnavailable = true;
    return refuse(quiet, message, m_session.db.lastFailureText() + QLatin1Char(' ') + what, true);
}

bool FlatFileWriter::WriteSingleFlat(const QString& car, bool quiet, QString& message, const QString& seenStatus,
                                     AuditTrail::Action action)
{
    message.clear();
    m_lastError.clear();
    m_databaseUnavailable = false;
    Database& db = m_session.db;
    const QString dataDir = m_session.dataDir;
    SlipState seen = SlipState::of(db, car);
    if (!seenStatus.isNull())
        seen.status = seenStatus;

    if (TranslatorFiles::find(dataDir, QStringLiteral("PKGWQ.ESP")).isEmpty())
        return refuse(quiet, message,
                      QStringLiteral("File ") + QDir::toNativeSeparators(dataDir + QStringLiteral("/PKGWQ.esp")) +
                          QStringLiteral(" tidak ada !"));
    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    const QString translatorDir = m_session.translatorDir;
    if (TranslatorFiles::findExecutable(translatorDir, QStringLiteral("ENVOX")).isEmpty())
        return refuse(quiet, message, QStringLiteral("ENVOX tidak ditemukan"));
    const FlatSettings settings = FlatSettings::load(db);
    if (!settings.bankKindValid())
        return refuse(quiet, message, settings.bankKindRefusal(), true);

    Statement row(db,
                  QStringLiteral("select ") + FlatSlip::selectColumns() + QStringLiteral(" from SSPCP where CAR = ?"));
    row.bind(1, car);
    const bool found = row.next();
    if (!row.error().isEmpty())
        return refuse(quiet, message, QStringLiteral("Data SSPCP tidak dapat dibaca: ") + row.error(), true);
    const FlatSlip slip = found ? FlatSlip::read(row) : FlatSlip{};
    // A statement left open keeps its read snapshot, and a snapshot cannot wait for the write lock.
    row.reset();

    const QString flatPath = dataDir + QStringLiteral("/SSPCP.FLT");
    QString ediNumber;
    QString reference;
    QByteArray bytes;
    if (found) {
        if (const QString why = FlatGroupWriter::refusal(slip); !why.isEmpty())
            return refuse(quiet, message, why, true);
        ediNumber = ediNumberOf(db, slip.kodKpbc);
        // Taken once: the reference stored as SNRF is the one written into ENV00101.
        const QByteArray referenceBytes = FlatGroupWriter::messageReference(slip.car, writeTime(m_session.clock));
        reference = QString::fromLatin1(referenceBytes);
        FlatGroupWriter::group(bytes, slip, settings, FlatFields::codePage(ediNumber), referenceBytes,
                               FlatGroupWriter::Layout::Single);
    }
    // Whole or not at all: the translator must never read half a group.
    QSaveFile file(flatPath);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.setPermissions(FileHelpers::privatePermissions(QFileInfo(file.fileName()).absolutePath())) &&
        file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        return refuse(quiet, message, FileHelpers::writeFailure(flatPath, file.errorString()), true);
    if (!found) {
        m_lastError = QStringLiteral("Data SSPCP %1 tidak ditemukan").arg(car);
        if (quiet)
            message = m_lastError;
        return false;
    }
    if (ediNumber.isEmpty())
        return refuse(quiet, message, QStringLiteral("Kantor KPBC Belum Terdaftar di Pabeka"), true);

    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    if (!TranslatorFiles::removeAll(m_session.translatorDir, QStringLiteral("PKGWQ.STA")) ||
        !TranslatorFiles::removeAll(m_session.translatorDir, QStringLiteral("PKGWQ.LOG")))
        return refuse(quiet, message,
                      QStringLiteral("File status lama di ") + m_session.translatorDir +
                          QStringLiteral(" tidak dapat dihapus"),
                      true);
    return queue(car, seen, flatPath, ediNumber, reference, quiet, message, action);
}

QString FlatFileWriter::interruptedBuildRefusal(const QString& car, const SlipState& now)
{
    const QString snrf = now.snrf.trimmed();
    if (snrf.isEmpty() || !now.builtOn.isEmpty())
        return QString();
    // A reference without a build date: an earlier build stopped between the translator and the
    // database. Its message may still wait in the queue.
    const int code = m_runner.CancelEdifact(snrf);
    if (code == 0 || code == 2) {
        qCInfo(lcEdifact).noquote() << "message" << snrf << "of an interrupted build of" << car
                                    << (code == 0 ? "taken back" : "was not queued");
        return QString();
    }
    return QStringLiteral("Pembentukan EDIFACT SSPCP %1 sebelumnya terputus, dan pesannya (SNRF %2) mungkin "
                          "masih dalam antrian translator: pembatalannya gagal (kode %3). SSPCP tidak dibentuk "
                          "ulang agar tidak terkirim dua kali. Jalankan Komunikasi, lalu periksa statusnya.")
        .arg(car, snrf)
        .arg(code);
}

bool FlatFileWriter::queue(const QString& car, const SlipState& seen, const QString& flatPath, const QString& ediNumber,
                           const QString& reference, bool quiet, QString& message, AuditTrail::Action action)
{
    Database& db = m_session.db;
    const QString notBuilt = QStringLiteral("SSPCP %1 tidak dibentuk; tidak ada yang dikirim ke translator.").arg(car);
    const QString changed = SlipState::changedMessage(
        car, QStringLiteral("EDIFACT tidak dibentuk dan tidak ada yang dikirim ke translator."));
    QVariantList restore{QVariant(), QVariant(), car};
    {
        // The slip is read again locked: another workstation that built or cancelled it since it
        // was seen here has changed its status or reference, and then nothing is done.
        Transaction mark(db, Transaction::Lock::Now);
        if (!mark.ok())
            return refuseForDatabase(quiet, message, notBuilt);
        const SlipState now = SlipState::lockedIn(db, car);
        if (!now.error.isEmpty())
            return refuseForDatabase(quiet, message, notBuilt);
        // Refusals are shown once the lock is let go.
        if (!now.sameAs(seen)) {
            mark.rollback();
            return refuse(quiet, message, changed, true);
        }
        restore = {now.storedSnrf, now.storedBuiltOn, car};
        if (const QString why = interruptedBuildRefusal(car, now); !why.isEmpty()) {
            mark.rollback();
            return refuse(quiet, message, why, true);
        }
        if (!db.exec(QStringLiteral("update SSPCP set SNRF=?, TGL_EDIFACT=NULL where CAR=?"), {reference, car}) ||
            !mark.commit())
            return refuseForDatabase(quiet, message, notBuilt);
    }
    // Held until the outcome is written, so no other process can keep the QUEUED mark out: the
    // file's write lock, the slip's row on the server. Another workstation may have taken the
    // slip between the two units; then its mark is not this build's and nothing is sent.
    Transaction outcome(db, Transaction::Lock::Now);
    if (!outcome.ok())
        return refuseForDatabase(quiet, message, notBuilt);
    {
        const SlipState now = SlipState::lockedIn(db, car);
        if (!now.error.isEmpty())
            return refuseForDatabase(quiet, message, notBuilt);
        if (!now.found || now.snrf.trimmed() != reference.trimmed() || now.status.trimmed() != seen.status.trimmed()) {
            outcome.rollback();
            return refuse(quiet, message, changed, true);
        }
    }

    QString translatorText;
    m_runner.BuildEdifact(m_session.translatorDir, flatPath, ediNumber, true, translatorText);
    switch (m_runner.lastBuild()) {
    case TranslatorRunner::BuildResult::Queued:
        if (db.exec(QStringLiteral("update SSPCP set TRA=?, SNRF=?, TGL_EDIFACT=? where CAR=?"),
                    {SlipStatuses::text(SlipStatus::Queued), reference, m_session.clock.today(), car}) &&
            AuditTrail::record(m_session, action, car) && outcome.commit())
            return true;
        {
            const QString why = db.lastFailureText();
            outcome.rollback();
            m_databaseUnavailable = true;
            return refuse(quiet, message,
                          QStringLiteral("Status QUEUED SSPCP %1 tidak dapat disimpan. %2 %3")
                              .arg(car, why, takeBack(reference, restore)),
                          true);
        }
    case TranslatorRunner::BuildResult::Refused:
        if (!db.exec(QStringLiteral("update SSPCP set SNRF=?, TGL_EDIFACT=? where CAR=?"), restore) ||
            !outcome.commit())
            qCWarning(lcEdifact).noquote() << "slip" << car << "keeps the mark of a refused build:" << db.lastError();
        m_lastError = translatorText.isEmpty() ? QStringLiteral("Proses Construct Data gagal") : translatorText;
        if (quiet)
            message = translatorText;
        else
            m_session.prompter.error(kTitle, QStringLiteral("Proses Construct Data gagal\n") + translatorText);
        return false;
    case TranslatorRunner::BuildResult::NoStatus:
        break;
    }
    const QString back = takeBack(reference, restore);
    outcome.commit();
    return refuse(quiet, message, translatorText + QStringLiteral(". ") + back);
}

QString FlatFileWriter::takeBack(const QString& reference, const QVariantList& restore)
{
    Database& db = m_session.db;
    const int code = m_runner.CancelEdifact(reference);
    if (code == 0 || code == 2) {
        if (!db.exec(QStringLiteral("update SSPCP set SNRF=?, TGL_EDIFACT=? where CAR=?"), restore))
            qCWarning(lcEdifact).noquote() << "mark of" << reference << "not removed:" << db.lastError();
        return code == 0 ? QStringLiteral("Pesan yang sempat masuk antrian translator sudah dibatalkan; SSPCP tidak "
                                          "berubah. Bentuk ulang EDIFACT.")
                         : QStringLiteral("Pesan tidak ada dalam antrian translator; SSPCP tidak berubah. Bentuk ulang "
                                          "EDIFACT.");
    }
    qCWarning(lcEdifact).noquote() << "message" << reference << "may be queued; cancel answered" << code;
    return QStringLiteral("Pesan mungkin sudah masuk antrian translator dan tidak dapat dibatalkan (kode %1). SSPCP "
                          "ditandai dengan SNRF %2, sehingga statusnya tercatat bila pesan terkirim; jalankan "
                          "Komunikasi, lalu periksa statusnya sebelum membentuk ulang.")
        .arg(code)
        .arg(reference);
}

bool FlatFileWriter::WriteBatchFlat(const QStringList& cars, const QString& targetFolder, QString* writtenFile,
                                    bool quiet)
{
    m_lastError.clear();
    if (writtenFile)
        writtenFile->clear();
    Database& db = m_session.db;
    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        m_lastError = QStringLiteral("ENVOX tidak ditemukan");
        return false;
    }
    const FlatSettings settings = FlatSettings::load(db);
    if (!settings.bankKindValid()) {
        m_lastError = settings.bankKindRefusal();
        if (!quiet)
            m_session.prompter.error(kTitle, m_lastError);
        return false;
    }

    QStringList keys;
    QSet<QString> seen;
    for (const QString& car : cars) {
        if (!seen.contains(car)) {
            seen.insert(car);
            keys << car;
        }
    }

    std::unique_ptr<NewFile> file;
    QHash<QByteArray, QByteArray> ediNumbers; // by office code, in the file's code page
    auto failWrite = [&](const QString& text) {
        m_lastError = text;
        if (!quiet)
            m_session.prompter.message(kTitle, text);
        if (file)
            file->discard();
        return false;
    };
    // Said before a slip is read: a folder that is not there is no run-time surprise.
    if (!QFileInfo(targetFolder).isDir())
        return failWrite(QStringLiteral("Folder tujuan %1 tidak ada").arg(QDir::toNativeSeparators(targetFolder)));
    QStringList refusals;
    int refusedSlips = 0;
    // The file is written beside its name and named only when whole: a run that is killed or
    // fails leaves no file that reads as a complete batch with slips missing. The name is drawn
    // anew while one is taken, and a file that exists is never replaced.
    auto openFile = [&]() {
        const QString stamp = m_session.clock.today().toString(QStringLiteral("yyMMdd"));
        file = std::make_unique<NewFile>(targetFolder, [this, stamp](int attempt) {
            if (attempt >= kNameAttempts)
                return QString();
            const int digits = qBound(0, static_cast<int>(m_session.clock.random() * 10000.0), 9999);
            return stamp + QStringLiteral("%1").arg(digits, 4, 10, QLatin1Char('0')) + QStringLiteral(".FLT");
        });
        return file->open();
    };

    // Groups are written a few hundred at a time.
    QByteArray pending;
    pending.reserve(kWriteChunk + 4096);
    auto writePending = [&]() {
        const bool written = file->write(pending);
        pending.resize(0);
        return written;
    };

    // One statement for every full chunk, another for the last one.
    std::unique_ptr<Statement> rows;
    qsizetype rowsFor = 0;
    for (qsizetype start = 0; start < keys.size(); start += kChunk) {
        const QStringList chunk = keys.mid(start, kChunk);
        if (!rows || rowsFor != chunk.size()) {
            QString marks = QStringLiteral("?");
            for (qsizetype i = 1; i < chunk.size(); ++i)
                marks += QStringLiteral(",?");
            // The rows are picked by their numbers in order, so none is sorted with all its columns.
            rows = std::make_unique<Statement>(
                db, QStringLiteral("select ") + FlatSlip::selectColumns() +
                        QStringLiteral(" from SSPCP where rowid in (select rowid from SSPCP where CAR in (") + marks +
                        QStringLiteral(")) order by rowid"));
            rowsFor = chunk.size();
        } else {
            rows->reset();
        }
        for (qsizetype i = 0; i < chunk.size(); ++i)
            rows->bind(static_cast<int>(i + 1), chunk.at(i));
        while (rows->next()) {
            const FlatSlip slip = FlatSlip::read(*rows);
            // Every slip is looked at, so the refusal names all that need fixing, not just the first.
            if (const QString why = FlatGroupWriter::refusal(slip); !why.isEmpty()) {
                if (++refusedSlips <= kRefusalsShown)
                    refusals << why;
                continue;
            }
            if (refusedSlips > 0)
                continue;
            if (!file && !openFile())
                return failWrite(file->error());
            const QByteArray office = slip.kodKpbc.toByteArray();
            auto edi = ediNumbers.constFind(office);
            if (edi == ediNumbers.constEnd())
                edi = ediNumbers.insert(office, FlatFields::codePage(ediNumberOf(db, office)));
            const QByteArray reference = FlatGroupWriter::messageReference(slip.car, writeTime(m_session.clock));
            FlatGroupWriter::group(pending, slip, settings, *edi, reference, FlatGroupWriter::Layout::Batch);
            if (pending.size() >= kWriteChunk && !writePending())
                return failWrite(file->error());
        }
        if (!rows->error().isEmpty())
            return failWrite(QStringLiteral("Data SSPCP tidak dapat dibaca: ") + rows->error());
    }
    if (refusedSlips > 0) {
        if (refusedSlips > kRefusalsShown)
            refusals << QStringLiteral("... dan %1 SSPCP lain.").arg(refusedSlips - kRefusalsShown);
        return failWrite(QStringLiteral("Flat file tidak dibuat:\n") + refusals.join(QLatin1Char('\n')));
    }
    if (!file) {
        m_lastError = QStringLiteral("Tidak ada data SSPCP yang ditemukan");
        return false;
    }
    if (!writePending() || !file->commit())
        return failWrite(file->error());
    if (writtenFile)
        *writtenFile = file->path();
    // The file stands either way; a row the database refuses is logged by the trail.
    AuditTrail::record(m_session, AuditTrail::Action::ExportFlat, file->path());
    return true;
}
