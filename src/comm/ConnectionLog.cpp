/*
 * Reads, lists and deletes the rows of log_koneksi through one shared select. A read error is only
 * logged, so the caller sees a failed read as a shorter list or a missing entry.
 */
#include "comm/ConnectionLog.h"

#include "comm/CommLog.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QDateTime>

namespace {
// %1 is the fourth column: an empty text for the list, the report isi for one entry. The left join
// keeps rows whose user is gone, and coalesce then shows the stored send_by id as text.
const QString kSelect = QStringLiteral("select l.id, l.send_date, coalesce(u.UserName, cast(l.send_by as text)), %1 "
                                       "from log_koneksi l left join USER_LIST u on u.User_id = l.send_by ");
} // namespace

QList<ConnectionLog::Entry> ConnectionLog::entries()
{
    QList<Entry> list;
    // The stored form "yyyy-MM-dd HH:mm:ss" sorts as text in time order, so descending puts the
    // newest first.
    Statement st(m_db, kSelect.arg(QStringLiteral("''")) + QStringLiteral("order by l.send_date desc"));
    while (st.next())
        list.append({st.text(0), st.text(1), st.text(2), {}});
    // Checked after the loop, so rows read before an error are still returned.
    if (!st.error().isEmpty())
        qCWarning(lcComm).noquote() << "connection log cannot be read:" << st.error();
    return list;
}

std::optional<ConnectionLog::Entry> ConnectionLog::entry(const QString& id)
{
    Statement st(m_db, kSelect.arg(QStringLiteral("l.isi")) + QStringLiteral("where l.id = ?"));
    st.bind(1, id);
    // No row, with or without an error, gives nullopt.
    if (!st.next()) {
        if (!st.error().isEmpty())
            qCWarning(lcComm).noquote() << "connection log entry" << id << "cannot be read:" << st.error();
        return std::nullopt;
    }
    return Entry{st.text(0), st.text(1), st.text(2), st.text(3)};
}

Outcome ConnectionLog::remove(const QString& id)
{
    if (!m_db.exec(QStringLiteral("delete from log_koneksi where id = ?"), {id})) {
        qCWarning(lcComm).noquote() << "connection log entry" << id << "not deleted:" << m_db.lastError();
        return Outcome::failure(QStringLiteral("Log koneksi %1 tidak dapat dihapus: %2").arg(id, m_db.lastError()));
    }
    // The delete can succeed and touch no row; changes() tells an unknown id from a failed delete.
    if (m_db.changes() == 0)
        return Outcome::failure(QStringLiteral("Log koneksi %1 tidak ditemukan").arg(id));
    return Outcome::success();
}

QString ConnectionLog::displayDate(const QString& stored)
{
    // left(19) keeps the date-time and drops anything after it: "2026-03-01 09:05:07.5" shows as
    // "01/03/2026 09:05:07".
    const QDateTime at = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : stored;
}
