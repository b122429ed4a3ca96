#pragma once
#include "comm/ResponseProcessor.h"

#include <QDateTime>
#include <QString>
#include <functional>

struct Session;

// One communication run: the translator sends its queued messages and fetches responses, then
// the run folds what the translator reports back into the database, archives the response file
// in History/Inbox of the data folder and writes one row of the connection log (log_koneksi).
//
// Nothing the authority answered is lost on the way. The message-status log, the receipt log,
// the responses and the connection-log row are stored in one transaction (taking the write lock
// first, waiting the busy timeout for another process): all of it or none. The translator's files
// are deleted only after that, and the response file only once it is also archived. Files an
// earlier run left behind (cut off by a crash, a kill, a locked database or a full disk) are
// folded in, with a connection-log row of their own, before anything is deleted or the scripts
// run again; when that cannot be done the run is refused with one message and touches nothing.
// A file is never applied twice (InboundJournal).
//
// One run at a time on a database (CommunicationLock): while a run goes on, start() on another
// workstation, or another program on the same file, is refused with one message and does nothing.
//
// The run blocks until both translator scripts have ended. Progress lines go to the status-line
// handler (the communication window's list); clearStatus() empties that list. Messages and the
// one question go through the session's Prompter. Nothing is thrown; the result says what
// happened, and the caller refreshes its queue list afterwards.
class CommunicationRun
{
public:
    struct Result
    {
        bool started = false;       // the checks passed and the question was answered Yes
        QString logId;              // ddMMyyyyHHmmss of the start
        QString report;             // the text stored in the connection log
        bool statusWritten = false; // PKCCOM.STA was there after the run
        bool sendSucceeded = false; // ... and said SUCCESS
        bool extractStatusWritten = false;
        bool logRecorded = false; // the connection-log row is stored, with the statuses and responses
        bool responseFileFound = false;
        ResponseProcessor::Result responses;
        int archiveResult = -1;   // MakeZipFile's result; 0 = written
        QString archivePath;      // the copy in History/Inbox, "" when there is none
        QString keptResponseFile; // where the raw response file was kept when it could not be archived

        // Files of an earlier, interrupted run that were folded in before this one started.
        bool recovered = false;
        QString recoveredLogId;
        ResponseProcessor::Result recoveredResponses;

        // Why the run was refused or its results could not be stored (shown once); "" otherwise.
        QString error;

        // Nothing went wrong: the send succeeded, the run is recorded, and any responses are
        // stored and archived.
        bool ok() const;
    };

    using StatusLine = std::function<void(const QString& line)>;

    explicit CommunicationRun(Session& session) : m_session(session) {}

    void setStatusLineHandler(StatusLine handler) { m_statusLine = std::move(handler); }
    void setClearHandler(std::function<void()> handler) { m_clear = std::move(handler); }

    // The whole run as the "Mulai Komunikasi" button starts it: the start checks, the question,
    // folding in what an earlier run left, RunCommunication, and the archive of the responses.
    Result start();

    // Runs both translator scripts and records the run: the logs, the responses and the
    // connection-log row, in one transaction.
    void RunCommunication(Result& result);

    // "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07" followed by CR LF.
    static QString reportHeading(const QDateTime& start);

    // The archive's name without extension: "RSSPCP" + location + operator + ddMMyyyyHHmmss.
    // Separators in the settings cannot lead the file out of its folder.
    static QString archiveBaseName(const QString& location, const QString& operatorId, const QDateTime& stamp);

private:
    bool checkBeforeStart();
    bool recoverLeftovers(Result& result);
    void removeStaleFiles();
    // Stores what the translator's files hold and the connection-log row, all or nothing; then
    // deletes the logs it folded in. False with `folded.error` set when nothing was stored.
    // `leftovers`: files of an earlier run, recorded only when something in them was new.
    bool fold(Result& folded, const QString& logId, const QString& heading, bool leftovers);
    // Archives the stored response file and deletes it; false when no copy could be kept (the
    // file stays where it is).
    bool archiveResponses(Result& result, const QString& responseFile, const QDateTime& stamp);
    void refuse(Result& result, const QString& text);
    void status(const QString& line);

    Session& m_session;
    StatusLine m_statusLine;
    std::function<void()> m_clear;
};
