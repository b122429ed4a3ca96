#include "edifact/EdifactSlipList.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"

#include <QHash>

namespace {
// Rows read by one statement; well below the engine's limit of bound values.
constexpr int kChunk = 500;
} // namespace

bool EdifactSlipList::load()
{
    m_ids.clear();
    // Served by the status index alone: its entries hold the receipt date, the payment code and
    // the rowid, already in this order.
    Statement st(m_db, QStringLiteral("SELECT rowid FROM SSPCP WHERE TRA = ? AND KOD_P IN (SELECT KDDOK FROM "
                                      "kode_pembayaran) ORDER BY TAN_RB DESC, rowid DESC"));
    st.bind(1, SlipStatuses::text(m_status));
    while (st.next())
        m_ids.append(st.value(0).toLongLong());
    if (!st.error().isEmpty()) {
        qCWarning(lcEdifact).noquote() << "slips in" << SlipStatuses::text(m_status)
                                       << "cannot be listed:" << st.error();
        m_ids.clear();
        return false;
    }
    return true;
}

QList<EdifactBatch::Row> EdifactSlipList::rows(int first, int rows)
{
    QList<EdifactBatch::Row> result;
    const int end = qMin(count(), first + rows);
    for (int from = qMax(0, first); from < end; from += kChunk) {
        const int to = qMin(end, from + kChunk);
        QStringList marks;
        QVariantList ids;
        for (int r = from; r < to; ++r) {
            marks << QStringLiteral("?");
            ids << m_ids.at(r);
        }
        Statement st(m_db, QStringLiteral("select a.rowid, ") + SlipListing::selectedColumns() +
                               QStringLiteral(" where a.rowid in (") + marks.join(u',') + QLatin1Char(')'));
        st.bindAll(ids);
        QHash<qint64, EdifactBatch::Row> read;
        while (st.next())
            read.insert(st.value(0).toLongLong(), SlipListing::readRow(st, 1));
        if (!st.error().isEmpty())
            qCWarning(lcEdifact).noquote() << "slips cannot be read:" << st.error();
        // A slip changed or removed since the list was loaded keeps its place with empty cells.
        for (int r = from; r < to; ++r)
            result.append(read.value(m_ids.at(r)));
    }
    return result;
}

QStringList EdifactSlipList::column(int column)
{
    QStringList cells;
    cells.reserve(count());
    for (int from = 0; from < count(); from += kChunk)
        for (const EdifactBatch::Row& row : rows(from, kChunk))
            cells.append(row.cells.value(column));
    return cells;
}

void EdifactSlipList::reorder(const QList<int>& newOrder)
{
    QList<qint64> ids;
    ids.reserve(newOrder.size());
    for (int old : newOrder)
        ids.append(m_ids.value(old));
    m_ids = std::move(ids);
}
