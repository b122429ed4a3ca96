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
        bool logRecorded = false; // the connection-log row is stored
        bool responseFileFound = false;
        ResponseProcessor::Result responses;
        int archiveResult = -1;   // MakeZipFile's result; 0 = written
        QString archivePath;      // the copy in History/Inbox, "" when there is none
        QString keptResponseFile; // where the raw response file was kept when it could not be archived

        // Nothing went wrong: the send succeeded, the run is recorded, and any responses are
        // stored and archived.
        bool ok() const;
    };

    using StatusLine = std::function<void(const QString& line)>;

    explicit CommunicationRun(Session& session) : m_session(session) {}

    void setStatusLineHandler(StatusLine handler) { m_statusLine = std::move(handler); }
    void setClearHandler(std::function<void()> handler) { m_clear = std::move(handler); }

    // The whole run as the "Mulai Komunikasi" button starts it: the start checks, the question,
    // removing what earlier runs left, RunCommunication, the responses and their archive.
    Result start();

    // Runs both translator scripts and records the run (logs read, connection-log row written).
    void RunCommunication(Result& result);

    // "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07" followed by CR LF.
    static QString reportHeading(const QDateTime& start);

    // The archive's name without extension: "RSSPCP" + location + operator + ddMMyyyyHHmmss.
    // Separators in the settings cannot lead the file out of its folder.
    static QString archiveBaseName(const QString& location, const QString& operatorId, const QDateTime& stamp);

private:
    bool checkBeforeStart();
    void removeLeftovers();
    void receiveResponses(Result& result, const QString& responseFile, const QDateTime& stamp);
    void status(const QString& line);

    Session& m_session;
    StatusLine m_statusLine;
    std::function<void()> m_clear;
};
