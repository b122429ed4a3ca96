/*
 * Serves the audit rows a filter picks to a paged list. load reads only the matching rowids,
 * newest first, into m_ids, and fills m_rowOf, which maps each id back to its row. fetch, keys and
 * column slice m_ids and read the full rows for those ids in chunks. reorder permutes m_ids and
 * rebuilds m_rowOf. The two containers must always describe the same order.
 */
#include "core/AuditList.h"

#include "core/Log.h"
#include "db/Database.h"
#include "db/Statement.h"

namespace {
// Ids per statement, well below either engine's limit of bound values.
constexpr int kChunk = 500;
} // namespace

bool AuditList::load()
{
    // Both are cleared first, so a failed load leaves the list empty, not stale.
    m_ids.clear();
    m_rowOf.clear();
    QVariantList params;
    // where() adds its parameters in the order of its placeholders, so bindAll lines them up.
    const QString condition = AuditTrail::where(m_filter, &params);
    Statement st(m_db,
                 QStringLiteral("SELECT rowid FROM log_audit WHERE %1 ORDER BY waktu DESC, rowid DESC").arg(condition));
    st.bindAll(params);
    while (st.next()) {
        // The map is filled before the append, so the current size is the new row's index.
        m_rowOf.insert(st.value(0).toLongLong(), int(m_ids.size()));
        m_ids << st.value(0).toLongLong();
    }
    // The error is checked after the loop, and any ids read before the failure are dropped.
    if (!st.error().isEmpty()) {
        qCWarning(lcCore).noquote() << "audit list not read:" << st.error();
        m_ids.clear();
        m_rowOf.clear();
        return false;
    }
    return true;
}

QHash<qint64, AuditTrail::Row> AuditList::read(const QList<qint64>& ids)
{
    QHash<qint64, AuditTrail::Row> rows;
    // 1200 ids take three statements of 500, 500 and 200.
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const QList<qint64> chunk = ids.mid(at, kChunk);
        QStringList marks;
        QVariantList params;
        for (const qint64 id : chunk) {
            marks << QStringLiteral("?");
            params << id;
        }
        Statement st(m_db, QStringLiteral("SELECT %1 FROM log_audit WHERE rowid IN (%2)")
                               .arg(AuditTrail::columns(), marks.join(QLatin1Char(','))));
        st.bindAll(params);
        while (st.next())
            rows.insert(st.value(0).toLongLong(), {st.value(0).toLongLong(), st.text(1), st.text(2), st.text(3),
                                                   st.text(4), st.text(5), st.text(6), st.text(7)});
        // A failed chunk is logged and the loop goes on, so the hash may lack that chunk's rows.
        if (!st.error().isEmpty())
            qCWarning(lcCore).noquote() << "audit rows not read:" << st.error();
    }
    return rows;
}

QList<PagedCheckListModel::Source::Row> AuditList::fetch(int first, int rows)
{
    // mid() clamps a range past the end, so a short last page just returns fewer rows.
    const QList<qint64> ids = m_ids.mid(first, rows);
    const QHash<qint64, AuditTrail::Row> read = this->read(ids);
    QList<Row> result;
    result.reserve(ids.size());
    for (const qint64 id : ids) {
        const auto row = read.constFind(id);
        // An id with no row read keeps its key and gets an empty cell list.
        result.append({QString::number(id), row == read.cend() ? QStringList() : AuditTrail::cells(*row)});
    }
    return result;
}

QStringList AuditList::keys(int first, int rows)
{
    QStringList keys;
    for (const qint64 id : m_ids.mid(first, rows))
        keys << QString::number(id);
    return keys;
}

QStringList AuditList::column(int column)
{
    QStringList cells;
    // This reads every row of the list, chunk by chunk, to take one cell from each.
    const QHash<qint64, AuditTrail::Row> read = this->read(m_ids);
    cells.reserve(m_ids.size());
    for (const qint64 id : std::as_const(m_ids)) {
        const auto row = read.constFind(id);
        // value() gives an empty string for a column outside the row's cells.
        cells << (row == read.cend() ? QString() : AuditTrail::cells(*row).value(column));
    }
    return cells;
}

void AuditList::reorder(const QList<int>& newOrder)
{
    QList<qint64> ids;
    ids.reserve(newOrder.size());
    // newOrder[i] is the old row that becomes row i.
    for (const int from : newOrder)
        ids << m_ids.value(from);
    m_ids = ids;
    m_rowOf.clear();
    for (int row = 0; row < m_ids.size(); ++row)
        m_rowOf.insert(m_ids.at(row), row);
}
