/*
 * Stores rows of a reference table that is keyed by one text column. Each row's key rows are
 * deleted and the row is inserted, all inside one transaction. Any failure is kept in m_error and
 * written to the reference-data log.
 */
#include "admin/KeyedTable.h"

#include "admin/ReferenceDataLog.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

KeyedTable::KeyedTable(Database& db, const QString& table, const QString& keyColumn, const QStringList& columns)
    : m_db(db), m_table(table), m_keyColumn(keyColumn), m_columns(columns),
      m_keyIndex(static_cast<int>(columns.indexOf(keyColumn)))
{
    Q_ASSERT(m_keyIndex >= 0);
}

bool KeyedTable::replaceAll(const QList<QVariantList>& rows)
{
    m_error.clear();
    Transaction tx(m_db, Transaction::Lock::Now);
    Statement remove(m_db, QStringLiteral("delete from %1 where %2 = ?").arg(m_table, m_keyColumn));
    // One "?" per column, comma-separated: three columns give "?,?,?," and chopping the last
    // character leaves "?,?,?".
    const QString marks = QStringLiteral("?,").repeated(m_columns.size()).chopped(1);
    Statement insert(m_db, QStringLiteral("insert into %1 (%2) values (%3)").arg(m_table, m_columns.join(u','), marks));
    bool ok = tx.ok() && remove.ok() && insert.ok();
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        // Both prepared statements are reused for every row, so each is reset before it is bound
        // again; the loop stops at the first failing row.
        remove.reset();
        insert.reset();
        ok = remove.bind(1, rows[i].value(m_keyIndex)).exec() && insert.bindAll(rows[i]).exec();
    }
    // The commit is only attempted when every delete and insert succeeded.
    ok = ok && tx.commit();
    if (!ok) {
        m_error = m_db.lastFailureText();
        qCWarning(lcReferenceData).noquote() << m_table << "rows not stored:" << m_error;
    }
    return ok;
}

bool KeyedTable::remove(const QString& key)
{
    m_error.clear();
    if (m_db.exec(QStringLiteral("delete from %1 where %2 = ?").arg(m_table, m_keyColumn), {key}))
        return true;
    m_error = m_db.lastFailureText();
    qCWarning(lcReferenceData).noquote() << m_table << key << "not deleted:" << m_error;
    return false;
}

bool KeyedTable::contains(const QString& key)
{
    return !m_db.lookup(QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(m_table, m_keyColumn), {key})
                .isEmpty();
}
