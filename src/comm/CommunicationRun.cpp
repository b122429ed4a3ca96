/*
 * Carries out one communication run, which runs the translator's PKCCOM and PKCXTC scripts and
 * stores what they leave behind. start() checks the setup, holds the CommunicationLock and asks
 * the user before anything runs. It then folds files an interrupted run left, clears old status
 * files, and lets RunCommunication run both scripts, judge their status files and call fold. fold
 * reads the send log, the receipt log and the response file in one transaction, skips logs the
 * InboundJournal already holds, and deletes the logs only after its commit. archiveResponses keeps
 * the response file in History/Inbox.
 */
#include "comm/CommunicationRun.h"

#include "archive/CGZipFiles.h"
#include "comm/CommLog.h"
#include "comm/CommunicationLock.h"
#include "comm/InboundJournal.h"
#include "comm/StatusLogReader.h"
#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/NewFile.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
const QString kCrLf = QStringLiteral("\r\n");
// These three files in the translator folder mark a run whose output has not been stored yet.
const QString kSendLog = QStringLiteral("PKCCOM.LOG");
const QString kReceiptLog = QStringLiteral("PKCXTC.LOG");
const QString kResponseFile = QStringLiteral("RSSPCP.FLT");

QString nativeDataPath(const QString& dataDir, const QString& name)
{
    return QDir::toNativeSeparators(dataDir + QLatin1Char('/')) + name;
}

void removeFile(const QString& dir, const QString& name)
{
    if (!TranslatorFiles::removeAll(dir, name))
        qCWarning(lcComm).noquote() << "cannot delete" << dir + name;
}

} // namespace

bool CommunicationRun::Result::ok() const
{
    const bool responsesOk = !responseFileFound || (responses.ok() && archiveResult == 0 && !archivePath.isEmpty());
    return started && error.isEmpty() && sendSucceeded && extractStatusWritten && logRecorded && responsesOk;
}

// Gives "Hasil komunikasi : <day name>, <day> <month name> <year> jam HH:mm:ss" followed by CR LF;
// the report lines are appended after it.
QString CommunicationRun::reportHeading(const QDateTime& start)
{
    const QDate d = start.date();
    return QStringLiteral("Hasil komunikasi : ") + DateHelpers::dayName(d) + QStringLiteral(", ") +
           QString::number(d.day()) + QLatin1Char(' ') + DateHelpers::monthName(d) + QLatin1Char(' ') +
           QString::number(d.year()) + QStringLiteral(" jam ") + start.time().toString(QStringLiteral("HH:mm:ss")) +
           kCrLf;
}

// Slashes, backslashes and control characters become underscores, so the result stays one file
// name: location "JKT/1" and operator "07" give "RSSPCPJKT_107" followed by the 14-digit stamp.
QString CommunicationRun::archiveBaseName(const QString& location, const QString& operatorId, const QDateTime& stamp)
{
    QString prefix = location + operatorId;
    for (QChar& c : prefix) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return QStringLiteral("RSSPCP") + prefix + stamp.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

void CommunicationRun::status(const QString& line)
{
    if (m_statusLine)
        m_statusLine(line);
}

// Setting result.error is enough to make ok() false; the text is also logged and shown as an
// error.
void CommunicationRun::refuse(Result& result, const QString& text)
{
    result.error = text;
    qCWarning(lcComm).noquote() << text;
    m_session.prompter.error(kTitle, text);
}

// Stops at the first gap, with its own message, in this order: translator folder setting, network
// name, translator engine, PKCCOM script in the data folder. On false no lock is taken and nothing
// runs.
bool CommunicationRun::checkBeforeStart()
{
    Settings settings(m_session.db);
    Prompter& prompter = m_session.prompter;
    const QString translatorDir = TranslatorFiles::folderSetting(m_session.db);
    if (translatorDir.isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Direktory ENVOX tidak ada !"));
        return false;
    }
    if (settings.value(QStringLiteral("Nama Network")).isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Nama network tidak ada !"));
        return false;
    }
    if (TranslatorRunner::engine(translatorDir).isEmpty()) {
        prompter.message(kTitle, QStringLiteral("File ") + translatorDir + QStringLiteral("ESP.EXE tidak ada !"));
        return false;
    }
    if (TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKCCOM.ESP")).isEmpty()) {
        prompter.message(kTitle, QStringLiteral("File ") +
                                     nativeDataPath(m_session.dataDir, QStringLiteral("PKCCOM.esp")) +
                                     QStringLiteral(" tidak ada !"));
        return false;
    }
    return true;
}

// The newest modification time of the three leftover files dates the interrupted run. When none of
// them exists there is nothing to recover.
bool CommunicationRun::recoverLeftovers(Result& result)
{
    const QString translatorDir = m_session.translatorDir;
    QDateTime when;
    for (const QString& name : {kSendLog, kReceiptLog, kResponseFile}) {
        const QString path = TranslatorFiles::find(translatorDir, name);
        if (!path.isEmpty())
            when = qMax(when, QFileInfo(path).lastModified());
    }
    if (!when.isValid())
        return true;
    // The files tell when the interrupted run wrote them; its row is dated so, apart from this run's.
    when = QDateTime(when.date(), QTime(when.time().hour(), when.time().minute(), when.time().second()));
    status(QStringLiteral("Memproses hasil komunikasi sebelumnya yang belum tersimpan..."));
    // A separate Result keeps the interrupted run's log ID, report and error apart from this
    // run's.
    Result leftover;
    const QString note = kCrLf + QStringLiteral("Komunikasi ini terputus sebelum hasilnya tersimpan; diproses pada ") +
                         m_session.clock.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char('.');
    // With leftovers set, fold writes a log row only when something new was applied, and never an
    // audit entry. On failure start() returns before removeStaleFiles, so every translator file
    // stays for the next attempt.
    if (!fold(leftover, when.toString(QStringLiteral("ddMMyyyyHHmmss")), reportHeading(when) + note, true)) {
        refuse(result, QStringLiteral("Hasil komunikasi sebelumnya belum dapat disimpan: %1\nKomunikasi tidak "
                                      "dijalankan dan tidak ada file translator yang dihapus.")
                           .arg(leftover.error));
        return false;
    }
    result.recovered = true;
    result.recoveredLogId = leftover.logId;
    result.recoveredResponses = leftover.responses;
    const QString responseFile = TranslatorFiles::find(translatorDir, kResponseFile);
    // The scripts would write over a response file that is still the only copy of its answers.
    if (!responseFile.isEmpty() && !archiveResponses(leftover, responseFile, when)) {
        refuse(result, QStringLiteral("File respon %1 dari komunikasi sebelumnya sudah tersimpan di database, tetapi "
                                      "tidak dapat diarsipkan ke %2. Komunikasi tidak dijalankan.")
                           .arg(QDir::toNativeSeparators(responseFile),
                                QDir::toNativeSeparators(m_session.dataPath(QStringLiteral("History/Inbox")))));
        return false;
    }
    return true;
}

// The send and receipt logs are left alone; only fold deletes them, after its commit.
void CommunicationRun::removeStaleFiles()
{
    const QString translatorDir = m_session.translatorDir;
    removeFile(m_session.dataDir + QLatin1Char('/'), QStringLiteral("STS.LOG"));
    // The status files go too: one left by an earlier run would otherwise be judged as this run's
    // when a script dies before writing its own, and a failed send would pass for a good one.
    for (const char* name : {"PKGWQ.LOG", "PKCCOM.STA", "PKCXTC.STA"})
        removeFile(translatorDir, QString::fromLatin1(name));
}

CommunicationRun::Result CommunicationRun::start()
{
    Result result;
    if (!checkBeforeStart())
        return result;
    // Held to the end of the run: a second workstation is refused at once, before its question.
    CommunicationLock running(m_session.db);
    if (!running.acquire()) {
        refuse(result, running.refusal());
        return result;
    }
    // The lock is already held while the user decides, so no other workstation can start in
    // between.
    if (!m_session.prompter.question(QStringLiteral("Connection"), QStringLiteral("Lakukan komunikasi ?"),
                                     Prompter::Icon::Information))
        return result;
    result.started = true;
    status(QStringLiteral("Memulai Koneksi..."));
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    // The scripts send and fetch for good: they only run when what they bring can be stored.
    if (!Transaction(m_session.db, Transaction::Lock::Now).ok()) {
        refuse(result, m_session.db.lastFailureText() + QStringLiteral(" Komunikasi tidak dijalankan."));
        return result;
    }
    // Before anything is deleted or written over: what an earlier run could not store.
    if (!recoverLeftovers(result))
        return result;
    // Runs only after any leftovers are stored, so a failed recovery deletes nothing.
    removeStaleFiles();

    // Failures are recorded in result, not returned; the archiving below depends on
    // result.logRecorded.
    RunCommunication(result);

    if (m_clear)
        m_clear();
    // The archive stamp is taken after the scripts, not at the start time that forms the log ID.
    const QDateTime stamp = m_session.clock.now();
    status(QStringLiteral("Memulai Pengiriman File EDIFACT..."));
    status(QStringLiteral("Memulai Penerimaan File respon"));
    const QString responseFile = TranslatorFiles::find(m_session.translatorDir, kResponseFile);
    // Until the answers are in the database the response file stays, and the next run's
    // recoverLeftovers processes it.
    if (!responseFile.isEmpty() && result.logRecorded) {
        // alreadyStored means the answers were in the database before this fold; the file is still
        // archived, and a warning is logged.
        if (result.responses.alreadyStored)
            qCWarning(lcComm).noquote() << "response file" << responseFile << "was stored before";
        archiveResponses(result, responseFile, stamp);
    } else if (!responseFile.isEmpty()) {
        status(QStringLiteral("Respon belum tersimpan; file respon disimpan untuk komunikasi berikutnya"));
    }
    status(QStringLiteral("Penerimaan file respon selesai"));
    return result;
}

// The send script runs first, then the extract script, each waited for; the outcome is judged only
// from the status files they leave.
void CommunicationRun::RunCommunication(Result& result)
{
    Database& db = m_session.db;
    const QString network = Settings(db).value(QStringLiteral("Nama Network"));
    const QString translatorDir = TranslatorFiles::folderSetting(db);
    m_session.translatorDir = translatorDir;

    const QDateTime started = m_session.clock.now();
    // The start time to the second, such as a 14-digit ddMMyyyyHHmmss string; it keys the
    // log_koneksi row and the audit entry.
    const QString logId = started.toString(QStringLiteral("ddMMyyyyHHmmss"));

    TranslatorRunner runner(m_session);
    const QString esp = TranslatorRunner::engine(translatorDir);
    // The network name is one argument, blanks and all: it never splits into further options.
    TranslatorRunner::RunAndWait(
        esp,
        {TranslatorRunner::GetShortPath(TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKCCOM.ESP"))),
         QStringLiteral("-p"), network},
        translatorDir);

    QString report = reportHeading(started);

    // A missing extract script is not checked before the run: its step starts with an empty
    // script path, which the translator refuses, and the run goes on.
    TranslatorRunner::RunAndWait(
        esp,
        {TranslatorRunner::GetShortPath(TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKCXTC.ESP"))),
         QStringLiteral("-p"), translatorDir + kResponseFile, QStringLiteral("RSSPCP")},
        translatorDir);

    // removeStaleFiles deleted any older PKCCOM.STA, so a file found here comes from this run's
    // send script.
    const QString sendStatus = TranslatorFiles::find(translatorDir, QStringLiteral("PKCCOM.STA"));
    result.statusWritten = !sendStatus.isEmpty();
    if (!result.statusWritten) {
        // Without a status file nobody knows whether anything went out; the run is still
        // recorded, with that note, so the connection log shows it happened.
        report += kCrLf + QStringLiteral("File ") + translatorDir + QStringLiteral("PKCCOM.STA tidak terbentuk");
    } else if (runner.IsStatusSuccess(QFileInfo(sendStatus).fileName())) {
        result.sendSucceeded = true;
    } else {
        report += kCrLf + QStringLiteral("Proses Komunikasi Data gagal") + kCrLf + runner.ReadStatusText(sendStatus);
    }

    // For the extract script only the file's presence is checked, not its content.
    result.extractStatusWritten = !TranslatorFiles::find(translatorDir, QStringLiteral("PKCXTC.STA")).isEmpty();
    if (!result.extractStatusWritten)
        report += kCrLf + QStringLiteral("File ") + translatorDir + QStringLiteral("PKCXTC.STA tidak terbentuk");

    // On failure the logs are not deleted, so the next run's recoverLeftovers folds them.
    if (!fold(result, logId, report, false))
        refuse(result, QStringLiteral("Hasil komunikasi belum tersimpan: %1\nFile dari translator tidak dihapus dan "
                                      "akan diproses pada komunikasi berikutnya.")
                           .arg(result.error));
    removeFile(m_session.dataDir + QLatin1Char('/'), QStringLiteral("STS.LOG"));
}

// Everything is folded in one transaction, in this order: send log, receipt log, response file.
// Any failure sets folded.error, clears logRecorded and returns before commit is reached.
bool CommunicationRun::fold(Result& folded, const QString& logId, const QString& heading, bool leftovers)
{
    Database& db = m_session.db;
    const QString translatorDir = m_session.translatorDir;
    folded.logId = logId;
    folded.report = heading;
    QString summary;
    auto addLine = [&summary](const QString& line) { summary += line + kCrLf; };
    auto fail = [&](const QString& why) {
        folded.error = why;
        folded.logRecorded = false;
        return false;
    };

    Transaction tx(db, Transaction::Lock::Now);
    if (!tx.ok())
        return fail(db.lastFailureText());
    InboundJournal journal(db);
    StatusLogReader logs(m_session);
    bool applied = false;
    // A missing log is no failure. A log whose identity the journal already holds was folded
    // earlier and is skipped, so its lines are never applied twice.
    const auto foldLog = [&](const QString& name, bool statuses) {
        const QString path = TranslatorFiles::find(translatorDir, name);
        if (path.isEmpty())
            return true;
        InboundJournal::Identity identity;
        QString error;
        if (!InboundJournal::identify(path, &identity, &error))
            return fail(QStringLiteral("File %1 tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(path), error));
        if (journal.contains(identity))
            return true;
        // Whether anything new was applied decides if a leftover fold writes its log row.
        applied = true;
        const StatusLogReader::Result r =
            statuses ? logs.applyStatusLog(path, addLine) : logs.readReceiptLog(path, addLine);
        if (!r.ok())
            return fail(r.error);
        // The journal entry is committed in the same transaction as the log's effects.
        if (!journal.record(identity, name, m_session.clock.now()))
            return fail(db.lastFailureText());
        return true;
    };
    // The receipt log is read only after the send log has been folded.
    if (!foldLog(kSendLog, true) || !foldLog(kReceiptLog, false))
        return false;

    const QString responseFile = TranslatorFiles::find(translatorDir, kResponseFile);
    folded.responseFileFound = !responseFile.isEmpty();
    if (folded.responseFileFound) {
        ResponseProcessor processor(m_session);
        folded.responses = processor.ProcessResponseFile(responseFile);
        if (!folded.responses.ok())
            return fail(folded.responses.error);
        applied = applied || !folded.responses.alreadyStored;
    }

    folded.report += summary;
    // Leftovers that were all stored before (the run was cut off just after its commit) were
    // recorded then too.
    const bool record = !leftovers || applied;
    // An empty user ID is stored as NULL in send_by.
    const QVariant user = m_session.userId.isEmpty() ? QVariant() : QVariant(m_session.userId.toLongLong());
    // This run's fold always writes its row and an audit entry. A leftover fold writes its row
    // only when something was applied, and no audit entry. A failure in the insert, the audit
    // entry or the commit ends in fail.
    if ((record && !db.exec(QStringLiteral("insert into log_koneksi(id, send_date, send_by, isi) values (?, ?, ?, ?)"),
                            {logId, m_session.clock.now(), user, folded.report})) ||
        (!leftovers && !AuditTrail::record(m_session, AuditTrail::Action::Communicate, logId)) || !tx.commit())
        return fail(db.lastFailureText());
    // Set only after the commit; start() archives the response file only when this is true.
    folded.logRecorded = true;
    // Folded in and recorded: the logs have nothing left to give.
    removeFile(translatorDir, kSendLog);
    removeFile(translatorDir, kReceiptLog);
    return true;
}

bool CommunicationRun::archiveResponses(Result& result, const QString& responseFile, const QDateTime& stamp)
{
    Settings settings(m_session.db);
    const QString base = archiveBaseName(settings.value(QStringLiteral("lokasi_bank")),
                                         settings.value(QStringLiteral("ID_Operator")), stamp);
    const QString translatorDir = m_session.translatorDir;
    // The zip is built in the translator folder and removed at the end in every case; only its
    // inbox copy stays.
    const QString zipPath = translatorDir + base + QStringLiteral(".zip");
    const QString inbox = m_session.dataPath(QStringLiteral("History/Inbox"));
    FileHelpers::makeFolder(inbox);

    CGZipFiles zip;
    zip.setZipFileName(zipPath);
    zip.setUpdatingZip(false);
    zip.AddFile(responseFile);
    result.archiveResult = zip.MakeZipFile();
    if (result.archiveResult != 0)
        m_session.prompter.message(kTitle, zip.GetLastMessage());

    // Two runs within one second share the stamp: the later archive takes "_2", "_3", ... and
    // never replaces the earlier one, the only copy of what the authority sent then.
    bool kept = false;
    QString error;
    if (result.archiveResult == 0) {
        // The path the zip was copied to goes into archivePath, which ok() needs to be non-empty.
        if (NewFile::copy(zipPath, inbox, NewFile::numbered(base, QStringLiteral(".ZIP")), &result.archivePath, &error))
            kept = true;
        else
            qCWarning(lcComm).noquote() << "archive not copied to" << inbox << error;
    }
    if (!kept) {
        // The response file is the only copy of what the authority sent; without an archive it
        // goes into the inbox as it is rather than being deleted.
        if (NewFile::copy(responseFile, inbox, NewFile::numbered(base, QStringLiteral(".FLT")),
                          &result.keptResponseFile, &error))
            kept = true;
        else
            qCWarning(lcComm).noquote() << "response file could not be kept in" << inbox << error;
        status(kept ? QStringLiteral("File respon tidak dapat diarsipkan, disimpan sebagai ") +
                          QDir::toNativeSeparators(result.keptResponseFile)
                    : QStringLiteral("File respon tidak dapat diarsipkan (%1); file tetap di %2")
                          .arg(error, QDir::toNativeSeparators(responseFile)));
    }
    // A response file with no copy in the inbox stays in the translator folder, where the next
    // run's recoverLeftovers archives it again.
    if (kept)
        QFile::remove(responseFile);
    QFile::remove(zipPath);
    return kept;
}
