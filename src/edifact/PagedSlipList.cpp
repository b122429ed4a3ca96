#include "edifact/PagedSlipList.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"

#include <QHash>

namespace {
// Rows read by one statement; well below the engine's limit of bound values.
constexpr int kChunk = 500;
} // namespace

bool PagedSlipList::load()
{
    m_ids.clear();
    QVariantList params;
    const QString where = SlipListing::condition(m_filter, &params);
    // For one status the status index holds the receipt date, the payment code and the rowid,
    // already in this order.
    Statement st(m_db, QStringLiteral("SELECT a.rowid FROM SSPCP a WHERE ") + where +
                           QStringLiteral(" AND a.KOD_P IN (SELECT KDDOK FROM kode_pembayaran) "
                                          "ORDER BY a.TAN_RB DESC, a.rowid DESC"));
    st.bindAll(params);
    while (st.next())
        m_ids.append(st.value(0).toLongLong());
    if (!st.error().isEmpty()) {
        qCWarning(lcEdifact).noquote() << "slip list cannot be read:" << st.error();
        m_ids.clear();
        return false;
    }
    return true;
}

QList<PagedSlipList::Row> PagedSlipList::fetch(int first, int rows)
{
    QList<Row> result;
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
        QHash<qint64, SlipListing::Row> read;
        while (st.next())
            read.insert(st.value(0).toLongLong(), SlipListing::readRow(st, 1));
        if (!st.error().isEmpty())
            qCWarning(lcEdifact).noquote() << "slips cannot be read:" << st.error();
        // A slip changed or removed since the list was loaded keeps its place with empty cells.
        for (int r = from; r < to; ++r) {
            const SlipListing::Row slip = read.value(m_ids.at(r));
            result.append({slip.car, slip.cells});
        }
    }
    return result;
}

QStringList PagedSlipList::column(int column)
{
    QStringList cells;
    cells.reserve(count());
    for (int from = 0; from < count(); from += kChunk)
        for (const Row& row : fetch(from, kChunk))
            cells.append(row.cells.value(column));
    return cells;
}

void PagedSlipList::reorder(const QList<int>& newOrder)
{
    QList<qint64> ids;
    ids.reserve(newOrder.size());
    for (int old : newOrder)
        ids.append(m_ids.value(old));
    m_ids = std::move(ids);
}
