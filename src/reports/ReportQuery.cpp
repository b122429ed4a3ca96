/*
 * Finds a report's rows once, as a list of row ids, and reads each record only when a page asks
 * for it. findRows runs the find statement over the selection chunk by chunk, sorts the hits by
 * selection position, order text and id, and replaces the id list. record() then passes one id to
 * the subclass's fetch, which can go through fetchWith and its one kept prepared statement. The
 * last fetched record is cached by index, so drawing the same page twice reads it once. fail()
 * logs each database failure and keeps its message for error().
 */
#include "reports/ReportQuery.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "reports/RecordRow.h"
#include "reports/ReportsLog.h"
#include "reports/SelectionKeys.h"

#include <algorithm>

ReportQuery::ReportQuery(Database& db) : m_db(db) {}

ReportQuery::~ReportQuery() = default;

bool ReportQuery::filtersStatus(const QString& status)
{
    const QString s = status.trimmed();
    // The text is trimmed and compared case-insensitively, so " all " filters nothing, like "".
    return !s.isEmpty() && s.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0;
}

ReportQuery::Fields ReportQuery::record(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    // Repeated calls for the same index reuse m_cached. findRows sets m_cachedIndex back to -1, so
    // a new row list never serves a record read for the old one.
    if (index != m_cachedIndex) {
        m_cached = fetch(m_rows.at(index));
        m_cachedIndex = index;
    }
    return m_cached;
}

void ReportQuery::findSlips(const QString& from, const QStringList& selection, const QString& status,
                            const Progress& progress, const QString& extra)
{
    // The third column is an empty order text, so slips of one key sort by rowid. `from` must end
    // inside a where clause, because the key filter is appended with "and".
    QString sql =
        QStringLiteral("select distinct A.rowid, A.CAR, ''") + extra + from + QStringLiteral(" and A.CAR in (%1)");
    QVariantList params;
    if (filtersStatus(status)) {
        sql += QStringLiteral(" and A.TRA = ?");
        params << statusValue(status);
    }
    findRows(sql, SelectionKeys(selection), params, progress);
}

void ReportQuery::findRows(const QString& sql, const SelectionKeys& selection, const QVariantList& params,
                           const Progress& progress)
{
    // One hit: where its key stands in the selection, its order text, and its rowid.
    struct Found
    {
        int position;
        QString order;
        qint64 id;
    };
    QList<Found> found;
    const int chunks = selection.chunkCount();
    for (int c = 0; c < chunks; ++c) {
        const QStringList keys = selection.chunk(c);
        // Each chunk gets its own statement, with one "?" per key of the chunk put in place of the
        // %1 of `sql`.
        Statement st(m_db, sql.arg(SelectionKeys::placeholders(keys.size())));
        int position = 1;
        for (const QString& key : keys)
            st.bind(position++, key);
        for (const QVariant& p : params)
            st.bind(position++, p);
        while (st.next()) {
            // Column 0 is the rowid, column 1 the selection key and column 2 the order text.
            found.append({selection.position(st.text(1)), st.text(2), st.value(0).toLongLong()});
            noteFound(st);
        }
        // An error ends the search, but the rows from earlier chunks are still sorted and kept.
        if (!st.error().isEmpty()) {
            fail(QStringLiteral("rows of %1").arg(reportName()), st.error());
            break;
        }
        // Counts the keys looked at so far, capped at the selection size. With chunk size k and
        // 2.5k keys, the last call reports 2.5k, not 3k.
        const int done = int(std::min<qsizetype>(qsizetype(c + 1) * SelectionKeys::kChunk, selection.size()));
        // A stop returned after the last chunk is ignored because nothing is left to skip; only an
        // earlier stop sets stopped().
        if (progress && !progress(done, int(selection.size())) && c + 1 < chunks) {
            m_stopped = true;
            break;
        }
    }
    // Puts back the selection order across chunks. Rows of one key follow their order text, and
    // ties fall to rowid.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.position != b.position)
            return a.position < b.position;
        if (a.order != b.order)
            return a.order < b.order;
        return a.id < b.id;
    });
    m_rows.clear();
    m_rows.reserve(found.size());
    for (const Found& f : found)
        m_rows.append(f.id);
    // The cached record belongs to an index of the old list, so the cache is marked empty.
    m_cachedIndex = -1;
}

ReportQuery::Fields ReportQuery::fetchWith(const QString& sql, qint64 id,
                                           const std::function<Fields(const RecordRow&)>& bind) const
{
    // A new statement text means a fresh prepare and a fresh column map. The same text only resets
    // the kept statement before binding the next id.
    if (!m_fetch || m_fetchSql != sql) {
        m_fetch = std::make_unique<Statement>(m_db, sql);
        m_fetchSql = sql;
        m_fetchColumns.clear();
    } else {
        m_fetch->reset();
    }
    m_fetch->bind(1, id);
    // No row gives empty fields; only a statement error is also logged and kept.
    if (!m_fetch->next()) {
        if (!m_fetch->error().isEmpty())
            fail(QStringLiteral("record %1 of %2").arg(id).arg(reportName()), m_fetch->error());
        return {};
    }
    // The server names a statement's columns once it has run, the file as soon as it is prepared.
    if (m_fetchColumns.isEmpty())
        m_fetchColumns = RecordRow::columnIndex(*m_fetch);
    return bind(RecordRow(*m_fetch, m_fetchColumns));
}

QString ReportQuery::setting(const QString& id) const
{
    return m_db.lookup(QStringLiteral("select setting_value as value_1 from setting where setting_id = ?"), {id});
}

void ReportQuery::fail(const QString& what, const QString& error) const
{
    // Only the latest failure is kept; each call replaces the previous message.
    m_error = error;
    qCWarning(lcReports).noquote() << what << "cannot be read:" << error;
}
