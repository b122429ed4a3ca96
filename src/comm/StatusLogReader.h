#pragma once
#include "comm/StatusBlockReader.h"

#include <QList>
#include <QString>
#include <functional>

struct Session;
class QIODevice;

// Reads the translator's plain-text logs and folds them into the database.
//
// A log is read in status blocks (StatusBlockReader); a block acts only when its first line,
// trimmed, is the marker ("SSPCP" in a message-status log, "RSSPCP" in the receipt log): lines
// before the first marker and blocks that end early do nothing.
//
// A message-status log sets TRA of the first slip (in storage order) that carries the reference
// to "DELIVERED", "COMPLETED" (also TGL_KIRIM = today) or "ERRORS"; other words change nothing.
// A receipt log changes nothing in the database. Both give one run-summary line per acted-on
// block; ReadStatusLog and ReadReceiptLog append them to STS.LOG of the data folder.
//
// Logs are read line by line, in constant memory. A message-status log is applied whole or not
// at all, in one transaction that takes the write lock first: a database that refuses a block
// (locked by another process past the busy timeout, disk full, read-only) ends the log with that
// one reason and none of its statuses stays. A missing or unreadable log changes nothing.
class StatusLogReader
{
public:
    using Block = StatusBlock;

    struct Result
    {
        bool readable = false;
        int applied = 0; // blocks that changed a slip (status log) or were received (receipt log)
        QString error;   // why nothing was applied (one sentence for the user), "" when applied
        bool ok() const { return readable && error.isEmpty(); }
    };
    using SummaryLine = std::function<void(const QString& line)>;

    explicit StatusLogReader(Session& session) : m_session(session) {}

    bool ReadStatusLog(const QString& path);
    bool ReadReceiptLog(const QString& path);

    // As ReadStatusLog / ReadReceiptLog, handing each run-summary line to `summary`.
    Result applyStatusLog(const QString& path, const SummaryLine& summary);
    Result readReceiptLog(const QString& path, const SummaryLine& summary);

    QString runSummaryPath() const;

    // The blocks of a log text that reach their fifth line, in file order.
    static QList<Block> completedBlocks(const QString& text, const QString& marker)
    {
        return StatusBlockReader::completedBlocks(text, marker);
    }
    // The same, streamed from a device; false when it cannot be read to its end.
    static bool readBlocks(QIODevice& device, const QString& marker, const std::function<bool(const Block&)>& onBlock,
                           QString* error = nullptr);

private:
    SummaryLine appendToRunSummary();

    Session& m_session;
};
