#pragma once
#include "core/AuditTrail.h"
#include "core/PagedCheckListModel.h"

#include <QHash>
#include <QList>

class Database;

// The audit rows a filter picks, newest first, for a window's list that reads a page at a time.
// Loading reads only the row ids; the cells of a page are read when the list shows it. A row
// that cannot be read any more shows empty cells (rows are never removed, so only a database
// replaced underneath gives that).
class AuditList : public PagedCheckListModel::Source
{
public:
    AuditList(Database& db, AuditTrail::Filter filter) : m_db(db), m_filter(std::move(filter)) {}

    // False when the query fails (logged); the list is empty then.
    bool load();

    int count() const override { return int(m_ids.size()); }
    qint64 id(int row) override { return m_ids.value(row); }
    int rowOf(qint64 id) override { return m_rowOf.value(id, -1); }
    QList<Row> fetch(int first, int rows) override;
    QStringList keys(int first, int rows) override;
    QStringList column(int column) override;
    void reorder(const QList<int>& newOrder) override;

private:
    // The rows of `ids`, by id.
    QHash<qint64, AuditTrail::Row> read(const QList<qint64>& ids);

    Database& m_db;
    AuditTrail::Filter m_filter;
    QList<qint64> m_ids;
    QHash<qint64, int> m_rowOf;
};
