#pragma once
#include <QList>
#include <QString>

struct Session;
class QFile;

// Reads the translator's plain-text logs and folds them into the database.
//
// A log is read in status blocks. A block starts at a line that is exactly the marker word
// ("SSPCP" in a message-status log, "RSSPCP" in the receipt log); the file's first line also
// starts one. Counted from its first line as 1, line 2 is the message reference, line 4 the
// status word and line 5 completes the block. A block acts only when its first line, trimmed,
// is the marker: lines before the first marker and blocks that end early do nothing.
//
// ReadStatusLog sets TRA of the first slip (in storage order) that carries the reference to
// "DELIVERED", "COMPLETED" (also TGL_KIRIM = today) or "ERRORS"; other words change nothing.
// ReadReceiptLog changes nothing in the database. Both append one line per acted-on block to the
// run summary STS.LOG of the data folder, which the communication run copies into its report.
//
// A missing or unreadable log changes nothing and returns false. A block that fails to apply is
// logged and passed over; the others still apply.
class StatusLogReader
{
public:
    struct Block
    {
        QString firstLine; // trimmed
        QString reference;
        QString status;
    };

    explicit StatusLogReader(Session& session) : m_session(session) {}

    bool ReadStatusLog(const QString& path);
    bool ReadReceiptLog(const QString& path);

    QString runSummaryPath() const;

    // The blocks of a log text that reach their fifth line, in file order, whatever their first
    // line is (callers compare it with the marker).
    static QList<Block> completedBlocks(const QString& text, const QString& marker);

private:
    bool applyStatus(const Block& block, QFile& summary);
    bool appendSummary(QFile& summary, const QString& line);

    Session& m_session;
};
