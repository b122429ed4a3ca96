/*
 * Runs the translator's programs and judges what they leave behind. RunAndWait starts a process
 * and blocks until it ends. BuildEdifact and CancelEdifact run the PKGWQ and PKGWUNQ scripts from
 * the data folder with the engine of the translator folder, then read the status file through
 * StatusFile. BuildEdifact keeps its outcome in m_lastBuild and, on success, hands PKGWQ.LOG to
 * the status log reader; openTranslator sets the session's translator folder, which CancelEdifact
 * and IsStatusSuccess read.
 */
#include "edifact/TranslatorRunner.h"

#include "core/FileHelpers.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "edifact/EdifactLog.h"
#include "edifact/StatusFile.h"
#include "edifact/TranslatorFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
} // namespace

int TranslatorRunner::RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    // Merged channels let one readAll after the end return both output streams for the debug log.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // -1 waits for the start without a time limit.
    if (!process.waitForStarted(-1)) {
        qCWarning(lcEdifact).noquote() << "cannot start" << program << ":" << process.errorString();
        return -1;
    }
    // With an application object, a local event loop waits for finished and holds back input
    // events; without one, waitForFinished blocks with no time limit.
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // The process may have ended before the connection was made.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        process.waitForFinished(-1);
    }
    // Read only after the end, so it holds the whole output.
    const QByteArray output = process.readAll();
    if (!output.isEmpty())
        qCDebug(lcEdifact).noquote() << QFileInfo(program).fileName() << "said:" << QString::fromLocal8Bit(output);
    // A crash gives -1; a normal exit gives the program's exit code, which callers do not judge.
    if (process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcEdifact).noquote() << program << "crashed";
        return -1;
    }
    return process.exitCode();
}

QString TranslatorRunner::GetShortPath(const QString& path)
{
    // A folder or a missing path gives "", which callers treat as a missing file.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

bool TranslatorRunner::IsStatusSuccess(const QString& path)
{
    const bool relative = QFileInfo(path).isRelative();
    QString file = path;
    // A relative name is looked up ignoring case; when none is found, translatorDir + path is
    // opened so the failure names that file.
    if (relative)
        file = TranslatorFiles::find(m_session.translatorDir, path);
    QFile f(file.isEmpty() ? m_session.translatorDir + path : file);
    if (!f.open(QIODevice::ReadOnly)) {
        // Only a relative path's failure is shown to the user, as the numeric error and its text.
        if (relative)
            m_session.prompter.message(kTitle, QString::number(int(f.error())) + QLatin1Char(' ') + f.errorString());
        qCWarning(lcEdifact).noquote() << "cannot read status file" << f.fileName() << f.errorString();
        return false;
    }
    return StatusFile::isSuccess(StatusFile::lines(f.readAll()));
}

QString TranslatorRunner::ReadStatusText(const QString& path)
{
    return FileHelpers::readTextFile(path, m_session.prompter);
}

int TranslatorRunner::readResultCode(const QString& path)
{
    QFile f(path);
    // The empty check keeps a "" from find from being opened.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return kCancelNoStatus;
    return StatusFile::resultCode(StatusFile::lines(f.readAll()), kCancelNoStatus);
}

QString TranslatorRunner::engine(const QString& translatorDir)
{
    return TranslatorFiles::findExecutable(translatorDir, QStringLiteral("esp"));
}

void TranslatorRunner::fail(bool quiet, QString& message, const QString& text, bool critical)
{
    qCWarning(lcEdifact).noquote() << text;
    if (quiet) {
        message = text;
        return;
    }
    message.clear();
    if (critical)
        m_session.prompter.error(kTitle, QStringLiteral("Proses Construct Data gagal\n") + text);
    else
        m_session.prompter.message(kTitle, text);
}

bool TranslatorRunner::BuildEdifact(const QString& translatorDir, const QString& flatFile, const QString& ediNumber,
                                    bool quiet, QString& message)
{
    message.clear();
    // Refused unless a later step sets NoStatus or Queued, so a missing script and a failing
    // status both leave Refused.
    m_lastBuild = BuildResult::Refused;
    const QString script = TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWQ.ESP"));
    if (script.isEmpty()) {
        fail(quiet, message, QStringLiteral("File untuk proses Construct tidak ada."), false);
        return false;
    }
    // Without the engine there is nothing to start; the missing status file tells the user.
    const QString esp = engine(translatorDir);
    if (!esp.isEmpty()) {
        // The exit code is ignored; the status file decides. A script or flat file that is not a
        // file is passed as "".
        RunAndWait(esp,
                   {GetShortPath(script), QStringLiteral("-p"), GetShortPath(flatFile),
                    QStringLiteral("Dokumen SSPCP 2008"), QStringLiteral("SSPCP"), ediNumber},
                   translatorDir);
    } else {
        qCWarning(lcEdifact).noquote() << "no script engine in" << translatorDir;
    }
    const QString status = TranslatorFiles::find(translatorDir, QStringLiteral("PKGWQ.STA"));
    if (status.isEmpty()) {
        // Without a status file nobody knows whether the message was queued; NoStatus tells the
        // caller to find out.
        m_lastBuild = BuildResult::NoStatus;
        fail(quiet, message,
             QStringLiteral("File ") + translatorDir +
                 QStringLiteral("PKGWQ.STA tidak terbentuk. Proses pembentukan format EDIFACT gagal"),
             false);
        return false;
    }
    if (IsStatusSuccess(status)) {
        m_lastBuild = BuildResult::Queued;
        const QString log = TranslatorFiles::find(translatorDir, QStringLiteral("PKGWQ.LOG"));
        // The log reader runs only when one is set and PKGWQ.LOG exists; `message` stays empty on
        // success.
        if (m_statusLogReader && !log.isEmpty())
            m_statusLogReader(log);
        return true;
    }
    // A failing status is reported as a critical failure with the whole status text.
    fail(quiet, message, ReadStatusText(status), true);
    return false;
}

int TranslatorRunner::CancelEdifact(const QString& snrf)
{
    // GetShortPath also turns a found name that is not a file into "", counted as a missing
    // script.
    const QString script = GetShortPath(TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWUNQ.ESP")));
    if (script.isEmpty())
        return kCancelScriptMissing;
    const QString dir = m_session.translatorDir;
    // A status file left by an earlier cancel must never be read as this one's result.
    if (!TranslatorFiles::removeAll(dir, QStringLiteral("PKGWUNQ.STA")))
        return kCancelNoStatus;
    const QString esp = engine(dir);
    if (esp.isEmpty()) {
        // Without the engine the message may still be queued, so the slip is kept QUEUED.
        qCWarning(lcEdifact).noquote() << "no script engine in" << dir;
        return kCancelNoStatus;
    }
    RunAndWait(esp, {script, QStringLiteral("-p"), QStringLiteral("SSPCP"), snrf, QStringLiteral("SNRF")}, dir);
    // When the run left no PKGWUNQ.STA, find gives "" and readResultCode returns kCancelNoStatus.
    return readResultCode(TranslatorFiles::find(dir, QStringLiteral("PKGWUNQ.STA")));
}

bool TranslatorRunner::openTranslator()
{
    // The session's translatorDir is replaced even when ENVOX is not found.
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    const QString envox = TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX"));
    if (envox.isEmpty())
        return false;
    RunAndWait(envox, {}, m_session.translatorDir);
    return true;
}
