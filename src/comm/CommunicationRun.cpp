#include "comm/CommunicationRun.h"

#include "archive/CGZipFiles.h"
#include "comm/CommLog.h"
#include "comm/StatusLogReader.h"
#include "comm/TextLines.h"
#include "core/Clock.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
const QString kCrLf = QStringLiteral("\r\n");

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
    return started && sendSucceeded && extractStatusWritten && logRecorded && responsesOk;
}

QString CommunicationRun::reportHeading(const QDateTime& start)
{
    const QDate d = start.date();
    return QStringLiteral("Hasil komunikasi : ") + DateHelpers::dayName(d) + QStringLiteral(", ") +
           QString::number(d.day()) + QLatin1Char(' ') + DateHelpers::monthName(d) + QLatin1Char(' ') +
           QString::number(d.year()) + QStringLiteral(" jam ") + start.time().toString(QStringLiteral("HH:mm:ss")) +
           kCrLf;
}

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

void CommunicationRun::removeLeftovers()
{
    const QString translatorDir = TranslatorFiles::folderSetting(m_session.db);
    removeFile(m_session.dataDir + QLatin1Char('/'), QStringLiteral("STS.LOG"));
    // The status files go too: one left by an earlier run would otherwise be judged as this run's
    // when a script dies before writing its own, and a failed send would pass for a good one.
    for (const char* name : {"PKCCOM.LOG", "PKCXTC.LOG", "PKGWQ.LOG", "RSSPCP.FLT", "PKCCOM.STA", "PKCXTC.STA"})
        removeFile(translatorDir, QString::fromLatin1(name));
}

CommunicationRun::Result CommunicationRun::start()
{
    Result result;
    if (!checkBeforeStart())
        return result;
    if (!m_session.prompter.question(QStringLiteral("Connection"), QStringLiteral("Lakukan komunikasi ?"),
                                     Prompter::Icon::Information))
        return result;
    result.started = true;
    status(QStringLiteral("Memulai Koneksi..."));
    removeLeftovers();

    RunCommunication(result);

    if (m_clear)
        m_clear();
    const QDateTime stamp = m_session.clock.now();
    status(QStringLiteral("Memulai Pengiriman File EDIFACT..."));
    status(QStringLiteral("Memulai Penerimaan File respon"));
    const QString responseFile = TranslatorFiles::find(m_session.translatorDir, QStringLiteral("RSSPCP.FLT"));
    if (!responseFile.isEmpty())
        receiveResponses(result, responseFile, stamp);
    status(QStringLiteral("Penerimaan file respon selesai"));
    return result;
}

void CommunicationRun::RunCommunication(Result& result)
{
    Database& db = m_session.db;
    const QString network = Settings(db).value(QStringLiteral("Nama Network"));
    const QString translatorDir = TranslatorFiles::folderSetting(db);
    m_session.translatorDir = translatorDir;

    const QDateTime started = m_session.clock.now();
    result.logId = started.toString(QStringLiteral("ddMMyyyyHHmmss"));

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
         QStringLiteral("-p"), translatorDir + QStringLiteral("RSSPCP.FLT"), QStringLiteral("RSSPCP")},
        translatorDir);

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

    result.extractStatusWritten = !TranslatorFiles::find(translatorDir, QStringLiteral("PKCXTC.STA")).isEmpty();
    if (!result.extractStatusWritten)
        report += kCrLf + QStringLiteral("File ") + translatorDir + QStringLiteral("PKCXTC.STA tidak terbentuk");

    StatusLogReader logs(m_session);
    const QString sendLog = TranslatorFiles::find(translatorDir, QStringLiteral("PKCCOM.LOG"));
    if (!sendLog.isEmpty())
        logs.ReadStatusLog(sendLog);
    const QString receiptLog = TranslatorFiles::find(translatorDir, QStringLiteral("PKCXTC.LOG"));
    if (!receiptLog.isEmpty())
        logs.ReadReceiptLog(receiptLog);

    QString summary;
    if (FileHelpers::fileExists(logs.runSummaryPath()) && !TextLines::readFile(logs.runSummaryPath(), &summary))
        qCWarning(lcComm).noquote() << "run summary not read:" << logs.runSummaryPath();
    report += summary;
    result.report = report;

    const QVariant user = m_session.userId.isEmpty() ? QVariant() : QVariant(m_session.userId.toLongLong());
    result.logRecorded =
        db.exec(QStringLiteral("insert into log_koneksi(id, send_date, send_by, isi) values (?, ?, ?, ?)"),
                {result.logId, m_session.clock.now(), user, report});
    if (!result.logRecorded)
        qCWarning(lcComm).noquote() << "connection log not written:" << db.lastError();

    removeFile(m_session.dataDir + QLatin1Char('/'), QStringLiteral("STS.LOG"));
}

void CommunicationRun::receiveResponses(Result& result, const QString& responseFile, const QDateTime& stamp)
{
    result.responseFileFound = true;
    ResponseProcessor processor(m_session);
    result.responses = processor.ProcessResponseFile(responseFile);
    if (!result.responses.readable)
        status(QStringLiteral("File respon tidak dapat dibaca: ") + QDir::toNativeSeparators(responseFile));
    else if (result.responses.failed > 0)
        status(QStringLiteral("Respon gagal disimpan: %1").arg(result.responses.failed));

    Settings settings(m_session.db);
    const QString base = archiveBaseName(settings.value(QStringLiteral("lokasi_bank")),
                                         settings.value(QStringLiteral("ID_Operator")), stamp);
    const QString translatorDir = m_session.translatorDir;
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

    bool kept = false;
    if (result.archiveResult == 0) {
        const QString target = inbox + QLatin1Char('/') + base + QStringLiteral(".ZIP");
        QFile::remove(target);
        if (QFile::copy(zipPath, target)) {
            result.archivePath = target;
            kept = true;
        } else {
            qCWarning(lcComm).noquote() << "archive not copied to" << target;
        }
    }
    if (!kept) {
        // The response file is the only copy of what the authority sent; without an archive it
        // goes into the inbox as it is rather than being deleted.
        const QString target = inbox + QLatin1Char('/') + base + QStringLiteral(".FLT");
        QFile::remove(target);
        if (QFile::copy(responseFile, target)) {
            result.keptResponseFile = target;
            kept = true;
        } else {
            qCWarning(lcComm).noquote() << "response file could not be kept in" << inbox;
        }
        status(QStringLiteral("File respon tidak dapat diarsipkan") +
               (kept ? QStringLiteral(", disimpan sebagai ") + QDir::toNativeSeparators(target) : QString()));
    }
    if (kept)
        QFile::remove(responseFile);
    QFile::remove(zipPath);
}
