#pragma once
// Pabeka's programs as real child processes, the way an operator's bad day meets them: killed
// without warning at a known step, run by a user who may not write a file, or with a limit on
// the size of the files they write (a disk that fills up, where no small disk can be mounted).
#include "support/TestLogin.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

struct ChildRun
{
    int exitCode = -1; // -1 when it did not end normally
    QString out;
    QString err;

    // The lines meant for the user, on either stream: without the program's own log lines
    // ("pabeka.comm: ...").
    QStringList userLines() const
    {
        QStringList lines;
        for (const QString& line : (out + QLatin1Char('\n') + err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("pabeka.")))
                lines << line;
        }
        return lines;
    }
};

class ChildProcess
{
public:
    ChildProcess()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("PABEKA_DATA_DIR"));
        env.remove(QStringLiteral("PABEKA_TOKEN_FILE"));
        // Logged in as the test's Administrator, as a branch's script would be.
        env.insert(QStringLiteral("PABEKA_USER"), TestLogin::user());
        env.insert(QStringLiteral("PABEKA_PASSWORD"), TestLogin::password());
        m_process.setProcessEnvironment(env);
    }
    ~ChildProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void setEnv(const QString& name, const QString& value)
    {
        QProcessEnvironment env = m_process.processEnvironment();
        env.insert(name, value);
        m_process.setProcessEnvironment(env);
    }
    void unsetEnv(const QString& name)
    {
        QProcessEnvironment env = m_process.processEnvironment();
        env.remove(name);
        m_process.setProcessEnvironment(env);
    }

    // The user the process runs as cannot write what its owner-only files forbid. Root can write
    // anything, so a test run as root hands the child to "nobody" (the files it needs must belong
    // to that user: see nobody()).
    static bool runningAsRoot() { return ::geteuid() == 0; }
    static uid_t nobody() { return 65534; }
    void runAsNobody() { m_asNobody = true; }

    // Files the process (and the translator it starts) write may grow to `bytes` at most; a write
    // past it fails the way a full disk fails it.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }

    void start(const QString& tool, const QStringList& args, const QByteArray& input = {})
    {
        const bool asNobody = m_asNobody;
        const qint64 limit = m_fileSizeLimit;
        m_process.setChildProcessModifier([asNobody, limit] {
            if (limit > 0) {
                // Ignored, the signal leaves the failing write to report the error itself.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit size{rlim_t(limit), rlim_t(limit)};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            if (asNobody && ::geteuid() == 0) {
                if (::setgid(nobody()) != 0 || ::setuid(nobody()) != 0)
                    ::_exit(126);
            }
        });
        m_process.start(QStringLiteral(PABEKA_BIN_DIR "/") + tool, args);
        m_process.waitForStarted();
        if (!input.isEmpty())
            m_process.write(input);
        m_process.closeWriteChannel();
    }

    ChildRun finish(int milliseconds = 120000)
    {
        m_process.waitForFinished(milliseconds);
        const bool normal = m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit;
        return {normal ? m_process.exitCode() : -1, QString::fromUtf8(m_process.readAllStandardOutput()),
                QString::fromUtf8(m_process.readAllStandardError())};
    }

    // SIGKILL: no chance to tidy up, as with a power cut or a killed task.
    void killNow()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

    static ChildRun run(const QString& tool, const QStringList& args, const QByteArray& input = {})
    {
        ChildProcess p;
        p.start(tool, args, input);
        return p.finish();
    }

private:
    QProcess m_process;
    bool m_asNobody = false;
    qint64 m_fileSizeLimit = 0;
};
