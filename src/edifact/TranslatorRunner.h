#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct Session;

// Pabeka's side of the EDI translator: starting its programs, judging its status files, and the
// two message operations, building (queueing) a flat file and cancelling a queued message.
//
// The translator is an outside program started as a separate process with an argument list
// (never through a shell) in the translator folder; the caller blocks until it ends, with no
// time limit, while an event loop keeps any window painted (user input is held back). The
// process-wide current folder is never changed: the translator folder is the process's working
// folder only.
//
// Paths of the translator folder end with a separator (Session::translatorDir).
class TranslatorRunner
{
public:
    // Result of CancelEdifact when the cancel script is missing in the data folder.
    static constexpr int kCancelScriptMissing = 99;
    // Result of CancelEdifact when the translator wrote no PKGWUNQ.STA: the message may still be
    // queued, so callers keep the slip QUEUED.
    static constexpr int kCancelNoStatus = 98;

    // What the last BuildEdifact came to. Without a status file nobody knows whether the
    // translator queued the message: the caller must find out (a cancel tells) before it lets
    // the slip be built again.
    enum class BuildResult { Queued, Refused, NoStatus };

    // Reads the message-status log a successful build leaves (PKGWQ.LOG), given its path. The
    // reader belongs to the communication subsystem; the program hands it over at start.
    using StatusLogReader = std::function<void(const QString& logPath)>;

    explicit TranslatorRunner(Session& session) : m_session(session) {}

    void setStatusLogReader(StatusLogReader reader) { m_statusLogReader = std::move(reader); }

    // Starts `program` and waits until it has ended. The exit code, or -1 when the program
    // could not be started or crashed; callers judge the run by the files it leaves, not by this.
    static int RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDir);

    // The absolute path of an existing file; "" when there is no such file.
    static QString GetShortPath(const QString& path);

    // True unless line 2 exists and is not exactly "SUCCESS". A relative path names a file of the
    // translator folder; such a file that cannot be read is reported (title "Pabeka") and judged
    // a failure. An absolute path that cannot be read is a failure without a message.
    bool IsStatusSuccess(const QString& path);

    // The whole file, each line followed by CR LF; "File <path> tidak ditemukan" for a missing one.
    QString ReadStatusText(const QString& path);

    // The leading number of a status file's first line, rounded ("12 tidak ada" gives 12, an
    // empty or non-numeric line 0); kCancelNoStatus when the file cannot be read.
    static int readResultCode(const QString& path);

    // Runs the build script on the flat file for the recipient EDI number. True when PKGWQ.STA
    // reports success. On failure, with `quiet` the failure text is put in `message` and nothing
    // is shown; without it the text is shown and `message` stays empty.
    bool BuildEdifact(const QString& translatorDir, const QString& flatFile, const QString& ediNumber, bool quiet,
                      QString& message);
    BuildResult lastBuild() const { return m_lastBuild; }

    // Runs the cancel script for the queued message `snrf` in the session's translator folder.
    // 0 when the translator took the message back; any other value means it is still queued.
    int CancelEdifact(const QString& snrf);

    // Reads the translator folder setting and runs ENVOX.EXE there, waiting until it is closed.
    // False (and nothing happens) when the folder holds no ENVOX.EXE.
    bool openTranslator();

    // The translator's script engine in `translatorDir`; "" when it is not there.
    static QString engine(const QString& translatorDir);

private:
    void fail(bool quiet, QString& message, const QString& text, bool critical);

    Session& m_session;
    StatusLogReader m_statusLogReader;
    BuildResult m_lastBuild = BuildResult::Refused;
};
