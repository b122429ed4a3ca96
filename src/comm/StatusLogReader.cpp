/*
 * Applies the translator's message-status log to SSPCP slips and turns the receipt log into
 * run-summary lines. Both stream the file through readBlocks, which settles the encoding, feeds
 * each line to a StatusBlockReader and calls a callback per completed block until the callback
 * returns false. applyStatusLog runs every update in one transaction and keeps its summary lines
 * back until the commit has succeeded; readReceiptLog touches no table. ReadStatusLog and
 * ReadReceiptLog connect both to a writer that appends to STS.LOG and opens it only when the first
 * line comes.
 */
#include "comm/StatusLogReader.h"

#include "comm/CommLog.h"
#include "core/Clock.h"
#include "core/FileHelpers.h"
#include "core/LineReader.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

QString StatusLogReader::runSummaryPath() const
{
    return m_session.dataPath(QStringLiteral("STS.LOG"));
}

bool StatusLogReader::readBlocks(QIODevice& device, const QString& marker,
                                 const std::function<bool(const Block&)>& onBlock, QString* error)
{
    LineReader::Encoding encoding;
    // A device that cannot be scanned ends the read as unreadable before any block is handed over.
    if (!LineReader::scan(device, &encoding, nullptr, error))
        return false;
    LineReader lines(device, encoding);
    StatusBlockReader blocks(marker);
    QString line;
    while (lines.next(line)) {
        // A false from onBlock stops the read early and still returns true; the caller's own flags
        // tell whether that stop was a failure.
        if (const std::optional<Block> block = blocks.addLine(line); block && !onBlock(*block))
            return true;
    }
    // A read that fails partway returns false with its error, even after some blocks were handed
    // over.
    if (lines.failed() && error)
        *error = lines.errorString();
    return !lines.failed();
}

StatusLogReader::Result StatusLogReader::applyStatusLog(const QString& path, const SummaryLine& summary)
{
    Result result;
    Database& db = m_session.db;
    // Native separators go only into the user's messages; the warnings keep the path as given.
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Log status %1 tidak dapat dibaca: %2").arg(shown, file.errorString());
        qCWarning(lcComm).noquote() << "message-status log not read:" << path << file.errorString();
        return result;
    }
    // Whole or not at all, and only when the lock can be had.
    Transaction tx(db, Transaction::Lock::Now);
    // A transaction that cannot start ends the call before any line is read, with the database's
    // last failure text as the reason.
    if (!tx.ok()) {
        result.error = db.lastFailureText() + QStringLiteral(" Status dari %1 tidak disimpan.").arg(shown);
        return result;
    }
    // With LIMIT 1 in rowid order, only the first stored slip carrying an SNRF is updated when
    // several carry it.
    Statement find(db, QStringLiteral("SELECT rowid, KOD_BANK, LOK_BANK, REF_BANK FROM SSPCP WHERE SNRF=? "
                                      "ORDER BY rowid LIMIT 1"));
    Statement set(db, QStringLiteral("UPDATE SSPCP SET TRA=? WHERE rowid=?"));
    Statement setSent(db, QStringLiteral("UPDATE SSPCP SET TRA=?, TGL_KIRIM=? WHERE rowid=?"));
    // Summary lines wait here, so a log that is rolled back leaves nothing in STS.LOG.
    QStringList lines;
    bool refused = false;
    QString readError;
    const bool read = readBlocks(
        file, StatusBlockReader::statusMarker(),
        [&](const Block& block) {
            // Blocks whose trimmed first line is not the marker, such as lines before the first
            // marker, are skipped and reading goes on.
            if (block.firstLine != StatusBlockReader::statusMarker())
                return true;
            // The translator's log speaks our words for the three statuses a send can end in.
            const std::optional<SlipStatus> status = SlipStatuses::fromText(block.status);
            // Any other word, and any text fromText cannot read, leaves the block without effect.
            if (status != SlipStatus::Delivered && status != SlipStatus::Completed && status != SlipStatus::Errors)
                return true;
            find.reset();
            find.bind(1, block.reference);
            // No row is either an unknown reference, which is skipped, or a failed query, which
            // sets refused and stops the read.
            if (!find.next()) {
                refused = !find.error().isEmpty();
                return !refused;
            }
            const qint64 rowid = find.value(0).toLongLong();
            // The summary's slip number joins the three columns without separators, e.g. "001",
            // "02" and "123" give "00102123".
            const QString slipNumber = find.text(1) + find.text(2) + find.text(3);
            find.reset();
            // COMPLETED also stamps TGL_KIRIM with the session clock's today; TRA gets
            // block.status as the log wrote it.
            Statement& update = status == SlipStatus::Completed ? setSent : set;
            update.reset();
            if (status == SlipStatus::Completed)
                update.bindAll({block.status, m_session.clock.today(), rowid});
            else
                update.bindAll({block.status, rowid});
            if (!update.exec()) {
                refused = true;
                return false;
            }
            // A reference that appears in two blocks is updated and counted twice.
            ++result.applied;
            lines << QStringLiteral("SSPCP : ") + slipNumber + QStringLiteral(" SNRF : ") + block.reference +
                         QStringLiteral(" Status : ") + block.status;
            return true;
        },
        &readError);
    // A refusal, a read failure or a failed commit keeps none of the log's statuses, and applied
    // goes back to 0 so no partial count is reported.
    if (refused || !read || !tx.commit()) {
        // readable stays true when it was the database, not the file, that failed.
        result.readable = read;
        result.applied = 0;
        // An unreadable log is reported as such; otherwise the message starts with the database's
        // own failure text.
        result.error = !read ? QStringLiteral("Log status %1 tidak dapat dibaca: %2").arg(shown, readError)
                             : db.lastFailureText() + QStringLiteral(" Status dari %1 tidak disimpan.").arg(shown);
        qCWarning(lcComm).noquote() << "message-status log not applied:" << path << result.error;
        return result;
    }
    // Summary lines go out only now, after the commit, in the order their blocks were applied.
    result.readable = true;
    for (const QString& line : lines)
        summary(line);
    return result;
}

StatusLogReader::Result StatusLogReader::readReceiptLog(const QString& path, const SummaryLine& summary)
{
    Result result;
    QFile file(path);
    QString error;
    // Nothing here can be rolled back, so each block that is exactly RECEIVED gives its summary
    // line as soon as it is read.
    result.readable =
        file.open(QIODevice::ReadOnly) &&
        readBlocks(
            file, StatusBlockReader::receiptMarker(),
            [&](const Block& block) {
                if (block.firstLine == StatusBlockReader::receiptMarker() &&
                    block.status == QLatin1String("RECEIVED")) {
                    ++result.applied;
                    summary(QStringLiteral("SNRF : ") + block.reference + QStringLiteral(" respon : RECEIVED"));
                }
                return true;
            },
            &error);
    // A file that could not be opened never reaches readBlocks, leaving error empty, so the
    // message falls back to the file's own error.
    if (!result.readable) {
        result.error = QStringLiteral("Log penerimaan %1 tidak dapat dibaca: %2")
                           .arg(QDir::toNativeSeparators(path), error.isEmpty() ? file.errorString() : error);
        qCWarning(lcComm).noquote() << result.error;
    }
    return result;
}

StatusLogReader::SummaryLine StatusLogReader::appendToRunSummary()
{
    // Every copy of the returned function shares this file, and it is opened lazily: a log with no
    // acted-on block creates no STS.LOG.
    auto summary = std::make_shared<QFile>(runSummaryPath());
    return [summary](const QString& line) {
        if (!summary->isOpen()) {
            // A failed open is only logged and the line is lost; the next line tries to open the
            // file again.
            if (!summary->open(QIODevice::WriteOnly | QIODevice::Append,
                               FileHelpers::privatePermissions(QFileInfo(summary->fileName()).absolutePath()))) {
                qCWarning(lcComm).noquote()
                    << "run summary not written:" << summary->fileName() << summary->errorString();
                return;
            }
        }
        // Lines end in CRLF and are written as UTF-8 on every platform.
        summary->write((line + QStringLiteral("\r\n")).toUtf8());
    };
}

bool StatusLogReader::ReadStatusLog(const QString& path)
{
    // Only ok() reaches the caller; the user-facing error text is dropped here.
    return applyStatusLog(path, appendToRunSummary()).ok();
}

bool StatusLogReader::ReadReceiptLog(const QString& path)
{
    return readReceiptLog(path, appendToRunSummary()).ok();
}
