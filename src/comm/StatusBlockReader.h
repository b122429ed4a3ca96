#pragma once
#include <QList>
#include <QString>
#include <optional>

// The block form of the translator's logs, without the database: a message-status log (PKGWQ.LOG,
// PKCCOM.LOG, marker "SSPCP") or the receipt log (PKCXTC.LOG, marker "RSSPCP").
//
// A block starts at a line that is exactly the marker word; the file's first line also starts
// one. Counted from its first line as 1, line 2 is the message reference, line 4 the status word
// and line 5 completes the block: only then is it handed over, whatever its first line is
// (callers act only on blocks whose first line, trimmed, is the marker). Lines after the fifth
// and before the next marker are ignored.
struct StatusBlock
{
    QString firstLine; // trimmed
    QString reference;
    QString status;
};

class StatusBlockReader
{
public:
    explicit StatusBlockReader(QString marker) : m_marker(std::move(marker)) {}

    // Takes the next line of the log; the block it completes, if any.
    std::optional<StatusBlock> addLine(const QString& line);

    // The blocks of a whole log text that reach their fifth line, in file order.
    static QList<StatusBlock> completedBlocks(const QString& text, const QString& marker);

    static const QString& statusMarker();
    static const QString& receiptMarker();

private:
    QString m_marker;
    StatusBlock m_current;
    int m_number = 0;
};
