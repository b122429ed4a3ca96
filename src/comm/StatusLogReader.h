#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct Session;
class QIODevice;

// Reads the translator's plain-text logs and folds them into the database.
//
// A log is read in status blocks. A block starts at a line that is exactly the marker word
// ("SSPCP" in a message-status log, "RSSPCP" in the receipt log); the file's first line also
// starts one. Counted from its first line as 1, line 2 is the message reference, line 4 the
// status word and line 5 completes the block. A block acts only when its first line, trimmed,
// is the marker: lines before the first marker and blocks that end early do nothing.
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
    struct Block
    {
        QString firstLine; // trimmed
        QString reference;
        QString status;
    };

    // Numbers the lines of a log within their blocks and hands over each block that reaches its
    // fifth line, whatever its first line is (callers compare it with the marker).
    class BlockReader
    {
    public:
        explicit BlockReader(QString marker) : m_marker(std::move(marker)) {}
        std::optional<Block> addLine(const QString& line);

    private:
        QString m_marker;
        Block m_current;
        int m_number = 0;
    };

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
    static QList<Block> completedBlocks(const QString& text, const QString& marker);
    // The same, streamed from a device; false when it cannot be read to its end.
    static bool readBlocks(QIODevice& device, const QString& marker, const std::function<bool(const Block&)>& onBlock,
                           QString* error = nullptr);

    static const QString& statusMarker();
    static const QString& receiptMarker();

private:
    SummaryLine appendToRunSummary();

    Session& m_session;
};
