#include "comm/StatusLogReader.h"

#include "comm/CommLog.h"
#include "comm/TextLines.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFile>

namespace {
const QString kStatusMarker = QStringLiteral("SSPCP");
const QString kReceiptMarker = QStringLiteral("RSSPCP");
} // namespace

QString StatusLogReader::runSummaryPath() const
{
    return m_session.dataPath(QStringLiteral("STS.LOG"));
}

QList<StatusLogReader::Block> StatusLogReader::completedBlocks(const QString& text, const QString& marker)
{
    QList<Block> blocks;
    Block current;
    int number = 0;
    for (const QString& line : TextLines::split(text)) {
        number = (number == 0 || line == marker) ? 1 : number + 1;
        switch (number) {
        case 1:
            current = Block{TextLines::trimBlanks(line), {}, {}};
            break;
        case 2:
            current.reference = line;
            break;
        case 4:
            current.status = line;
            break;
        case 5:
            blocks << current;
            break;
        default:
            break;
        }
    }
    return blocks;
}

bool StatusLogReader::ReadStatusLog(const QString& path)
{
    QString text;
    QString error;
    if (!TextLines::readFile(path, &text, &error)) {
        qCWarning(lcComm).noquote() << "message-status log not read:" << path << error;
        return false;
    }
    QFile summary(runSummaryPath());
    // One transaction for the whole log keeps a long log quick; each block still stands alone.
    Transaction tx(m_session.db);
    for (const Block& block : completedBlocks(text, kStatusMarker)) {
        if (block.firstLine == kStatusMarker)
            applyStatus(block, summary);
    }
    if (!tx.commit())
        qCWarning(lcComm).noquote() << "message-status log not stored:" << m_session.db.lastError();
    return true;
}

bool StatusLogReader::applyStatus(const Block& block, QFile& summary)
{
    // The translator's log speaks our words for the three statuses a send can end in.
    const std::optional<SlipStatus> status = SlipStatuses::fromText(block.status);
    if (status != SlipStatus::Delivered && status != SlipStatus::Completed && status != SlipStatus::Errors)
        return false;
    Database& db = m_session.db;
    Statement find(db, QStringLiteral("SELECT rowid, KOD_BANK, LOK_BANK, REF_BANK FROM SSPCP WHERE SNRF=? "
                                      "ORDER BY rowid LIMIT 1"));
    find.bind(1, block.reference);
    if (!find.next())
        return false;
    const qint64 rowid = find.value(0).toLongLong();
    const QString slipNumber = find.text(1) + find.text(2) + find.text(3);

    bool ok;
    if (status == SlipStatus::Completed)
        ok = db.exec(QStringLiteral("UPDATE SSPCP SET TRA=?, TGL_KIRIM=? WHERE rowid=?"),
                     {block.status, m_session.clock.today(), rowid});
    else
        ok = db.exec(QStringLiteral("UPDATE SSPCP SET TRA=? WHERE rowid=?"), {block.status, rowid});
    if (!ok) {
        qCWarning(lcComm).noquote() << "status" << block.status << "not applied to" << block.reference;
        return false;
    }
    return appendSummary(summary, QStringLiteral("SSPCP : ") + slipNumber + QStringLiteral(" SNRF : ") +
                                      block.reference + QStringLiteral(" Status : ") + block.status);
}

bool StatusLogReader::ReadReceiptLog(const QString& path)
{
    QString text;
    QString error;
    if (!TextLines::readFile(path, &text, &error)) {
        qCWarning(lcComm).noquote() << "receipt log not read:" << path << error;
        return false;
    }
    QFile summary(runSummaryPath());
    for (const Block& block : completedBlocks(text, kReceiptMarker)) {
        if (block.firstLine == kReceiptMarker && block.status == QLatin1String("RECEIVED"))
            appendSummary(summary, QStringLiteral("SNRF : ") + block.reference + QStringLiteral(" respon : RECEIVED"));
    }
    return true;
}

bool StatusLogReader::appendSummary(QFile& summary, const QString& line)
{
    if (!summary.isOpen() && !summary.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcComm).noquote() << "run summary not written:" << summary.fileName() << summary.errorString();
        return false;
    }
    summary.write((line + QStringLiteral("\r\n")).toUtf8());
    return true;
}
