#include "core/PagedSlipQuery.h"

#include "core/Log.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>

namespace {
// Rowids read by one statement: the first chunk covers a few screens; well below the engine's
// limit of bound values.
constexpr int kChunk = 500;

const QString kKnownCode = QStringLiteral(" AND a.KOD_P IN (SELECT KDDOK FROM kode_pembayaran)");
} // namespace

template <typename Read> void PagedSlipQuery::readByRowid(const QString& select, const QList<qint64>& ids, Read read)
{
    for (qsizetype from = 0; from < ids.size(); from += kChunk) {
        const QList<qint64> chunk = ids.mid(from, kChunk);
        QStringList marks;
        QVariantList values;
        for (const qint64 id : chunk) {
            if (id == 0)
                continue;
            marks << QStringLiteral("?");
            values << id;
        }
        if (values.isEmpty())
            continue;
        Statement st(m_db, select + QStringLiteral(" where a.rowid in (") + marks.join(u',') + QLatin1Char(')'));
        st.bindAll(values);
        while (st.next())
            read(st);
        if (!st.error().isEmpty())
            failed(QStringLiteral("slips cannot be read:"), st.error());
    }
}

QString PagedSlipQuery::compactDate(const QString& column)
{
    return QStringLiteral("replace(substr(%1, 1, 10), '-', '')").arg(column);
}

QString PagedSlipQuery::showsDocumentNumber()
{
    QStringList codes;
    for (const QString& code : PaymentCodes::documentNumberCodes().split(u',', Qt::SkipEmptyParts))
        if (const int number = code.trimmed().toInt(); number > 0)
            codes << QString::number(number);
    return QStringLiteral("a.KOD_P IN (") + codes.join(u',') + QLatin1Char(')');
}

void PagedSlipQuery::failed(const QString& what, const QString& error)
{
    m_error = error;
    qCWarning(lcCore).noquote() << what << error;
}

QString PagedSlipQuery::where(QVariantList* params) const
{
    return condition(params) + kKnownCode;
}

QString PagedSlipQuery::countQuery(QVariantList* params) const
{
    return QStringLiteral("SELECT count(*) FROM SSPCP a WHERE ") + where(params);
}

bool PagedSlipQuery::load()
{
    m_count = 0;
    m_error.clear();
    QVariantList params;
    Statement st(m_db, countQuery(&params));
    st.bindAll(params);
    if (st.next())
        m_count = st.value(0).toInt();
    if (!st.error().isEmpty())
        failed(QStringLiteral("slip list cannot be counted:"), st.error());
    m_sorted = false;
    if (!st.error().isEmpty() || !restart(listOrder())) {
        m_count = 0;
        m_ids.clear();
        m_rowOf.clear();
        return false;
    }
    return true;
}

bool PagedSlipQuery::restart(const Order& order)
{
    m_order = order;
    m_ids.clear();
    m_rowOf.clear();
    m_lastValue.clear();
    m_secondPart = false;
    m_begun = false;
    m_complete = false;
    return readIds(qMin(m_count, kChunk));
}

bool PagedSlipQuery::sortBy(int column, bool ascending)
{
    const QString expression = sortExpression(column);
    if (expression.isEmpty())
        return false;
    m_sorted = true;
    if (!restart({expression, ascending, ascending})) {
        // The list stays as long as it was counted; its rows show empty.
        m_complete = true;
    }
    return true;
}

bool PagedSlipQuery::readIds(int rows)
{
    while (m_ids.size() < rows && !m_complete) {
        // A sorted chunk costs the database a pass over the list's slips whatever its length, so
        // a sorted list reads twice as far each time: reading it to the end (every ticked key)
        // takes a few passes, not one per chunk.
        const int limit = std::max({kChunk, rows - int(m_ids.size()), m_sorted ? int(m_ids.size()) : 0});
        const int read = readChunk(limit);
        if (read < 0)
            return false;
        if (read < limit) {
            // This part of the order is read to its end: the other part follows.
            m_complete = m_secondPart;
            m_secondPart = true;
            m_begun = false;
        }
    }
    return true;
}

int PagedSlipQuery::readChunk(int limit)
{
    const QString& value = m_order.expression;
    const QString direction = m_order.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString after = m_order.ascending ? QStringLiteral(" > ") : QStringLiteral(" < ");
    QVariantList params;
    QString sql = QStringLiteral("SELECT a.rowid, ") + value + QStringLiteral(" FROM SSPCP a WHERE ") + where(&params);
    // The first chunk of a part has no slip before it; later ones start after the last read.
    if (inNullPart()) {
        sql += QStringLiteral(" AND ") + value + QStringLiteral(" IS NULL");
        if (m_begun) {
            sql += QStringLiteral(" AND a.rowid") + after + QStringLiteral("?");
            params << m_ids.constLast();
        }
        sql += QStringLiteral(" ORDER BY a.rowid") + direction + QStringLiteral(" LIMIT ?");
    } else {
        // In the list's own order, for one status the status index (TRA, TAN_RB, KOD_P) holds the
        // rows of each day, and only a day's rows are put in rowid order; for many, the
        // receipt-date index holds this order itself.
        sql += QStringLiteral(" AND ") + value + QStringLiteral(" IS NOT NULL");
        if (m_begun) {
            sql += QStringLiteral(" AND (") + value + QStringLiteral(", a.rowid)") + after + QStringLiteral("(?, ?)");
            params << m_lastValue << m_ids.constLast();
        }
        sql += QStringLiteral(" ORDER BY ") + value + direction + QStringLiteral(", a.rowid") + direction +
               QStringLiteral(" LIMIT ?");
    }
    params << limit;
    Statement st(m_db, sql);
    st.bindAll(params);
    int read = 0;
    while (st.next()) {
        remember(st.value(0).toLongLong());
        m_lastValue = st.value(1);
        m_begun = true;
        ++read;
    }
    if (!st.error().isEmpty()) {
        failed(QStringLiteral("slip list cannot be read:"), st.error());
        return -1;
    }
    return read;
}

bool PagedSlipQuery::readPast(const QVariant& value, qint64 id) const
{
    // Only the list's own order comes here: the receipt date descending, undated slips last.
    if (!m_begun)
        return m_secondPart && !value.isNull();
    if (m_secondPart)
        return !value.isNull() || m_ids.constLast() < id;
    const QString last = m_lastValue.toString();
    return !value.isNull() && (last < value.toString() || (last == value.toString() && m_ids.constLast() < id));
}

void PagedSlipQuery::remember(qint64 id)
{
    m_rowOf.insert(id, int(m_ids.size()));
    m_ids.append(id);
}

qint64 PagedSlipQuery::id(int row)
{
    if (row < 0 || row >= m_count)
        return 0;
    if (row >= m_ids.size())
        readIds(row + 1);
    return m_ids.value(row);
}

int PagedSlipQuery::rowOf(qint64 id)
{
    if (const auto it = m_rowOf.constFind(id); it != m_rowOf.cend())
        return *it < m_count ? *it : -1;
    if (m_complete)
        return -1;
    // Read on only as far as this slip's place, and only when the list holds it.
    QVariantList params{id};
    Statement st(m_db, QStringLiteral("SELECT ") + m_order.expression +
                           QStringLiteral(" FROM SSPCP a WHERE a.rowid = ? AND ") + where(&params));
    st.bindAll(params);
    if (!st.next())
        return -1;
    const QVariant value = st.value(0);
    while (!m_complete && !m_rowOf.contains(id) && m_ids.size() < m_count) {
        if (!m_sorted && readPast(value, id))
            return -1; // its place is read: it joined the list after the list was loaded
        // A sorted list's places are the database's to compare: it reads on, twice as far each
        // time, to the slip or the end.
        const int further = m_sorted ? qMax(int(m_ids.size()), kChunk) : kChunk;
        if (!readIds(int(m_ids.size()) + further))
            return -1;
    }
    const int row = m_rowOf.value(id, -1);
    return row < m_count ? row : -1;
}

int PagedSlipQuery::rowOfRead(qint64 id) const
{
    const int row = m_rowOf.value(id, -1);
    return row < m_count ? row : -1;
}

QList<qint64> PagedSlipQuery::idsOf(int first, int end)
{
    first = qMax(0, first);
    end = qMin(m_count, end);
    QList<qint64> ids;
    if (first >= end)
        return ids;
    readIds(end);
    ids.reserve(end - first);
    for (int r = first; r < end; ++r)
        ids.append(m_ids.value(r));
    return ids;
}

QList<PagedSlipQuery::Row> PagedSlipQuery::fetch(int first, int rows)
{
    const QList<qint64> ids = idsOf(first, first + rows);
    QHash<qint64, Row> read;
    readByRowid(QStringLiteral("select a.rowid, ") + rowColumns(), ids,
                [&](const Statement& st) { read.insert(st.value(0).toLongLong(), readRow(st, 1)); });
    // A slip changed or removed since the list was loaded keeps its place with empty cells.
    QList<Row> result;
    result.reserve(ids.size());
    for (const qint64 id : ids)
        result.append(read.value(id));
    return result;
}

QStringList PagedSlipQuery::keys(int first, int rows)
{
    const QList<qint64> ids = idsOf(first, first + rows);
    QHash<qint64, QString> read;
    readByRowid(QStringLiteral("select a.rowid, a.CAR from SSPCP a"), ids,
                [&](const Statement& st) { read.insert(st.value(0).toLongLong(), st.text(1)); });
    QStringList result;
    result.reserve(ids.size());
    for (const qint64 id : ids)
        result.append(read.value(id));
    return result;
}

QStringList PagedSlipQuery::column(int column)
{
    QStringList cells;
    cells.reserve(count());
    for (int from = 0; from < count(); from += kChunk)
        for (const Row& row : fetch(from, kChunk))
            cells.append(row.cells.value(column));
    return cells;
}

void PagedSlipQuery::reorder(const QList<int>& newOrder)
{
    readIds(m_count);
    QList<qint64> ids;
    ids.reserve(newOrder.size());
    for (int old : newOrder)
        ids.append(m_ids.value(old));
    m_ids.clear();
    m_rowOf.clear();
    for (const qint64 id : std::as_const(ids))
        remember(id);
    m_complete = true;
}
