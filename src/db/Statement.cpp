/*
 * Wraps a cursor prepared by the open database's driver and records every failure in m_error,
 * passing prepare and step failures to the Database as well. Calls run in order: construct, bind,
 * next() or exec(), then reset() to run again. Column readers return an empty, null or -1 result
 * when there is no cursor or the column is out of range.
 */
#include "db/Statement.h"

#include "db/DbDriver.h"

Statement::Statement(Database& db, const QString& sql) : m_db(db)
{
    // With no driver the cursor stays null, so ok() is false and every later call returns its
    // empty result.
    if (!db.driver()) {
        m_error = QStringLiteral("database tidak terbuka");
        return;
    }
    DbError why;
    m_cursor = db.driver()->prepare(sql, &why);
    if (!m_cursor) {
        m_error = why.message;
        db.setError(why.message, why.failure);
    }
}

Statement::~Statement() = default;

// It always returns false so that callers can end with "return failed()".
bool Statement::failed()
{
    const DbError why = m_cursor->error();
    m_error = why.message;
    m_db.setError(why.message, why.failure);
    return false;
}

Statement& Statement::bind(int position, const QVariant& v)
{
    // A bind error makes ok() false, so next() and exec() refuse until reset() clears it; it is
    // not passed to the Database.
    if (m_cursor && !m_cursor->bind(position, v))
        m_error = m_cursor->error().message;
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    // Positions are 1-based, so values.at(0) fills the first "?".
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::next()
{
    if (!ok())
        return false;
    switch (m_cursor->step()) {
    case DbCursor::Step::Row:
        return true;
    case DbCursor::Step::Done:
        return false;
    case DbCursor::Step::Failed:
        break;
    }
    return failed();
}

bool Statement::exec()
{
    if (!ok())
        return false;
    DbCursor::Step step;
    // Any rows are stepped past and dropped.
    while ((step = m_cursor->step()) == DbCursor::Step::Row) {
    }
    // "||" calls failed() only when stepping did not end in Done.
    return step == DbCursor::Step::Done || failed();
}

void Statement::reset()
{
    if (m_cursor) {
        m_cursor->reset();
        m_error.clear();
    }
}

int Statement::columnCount() const
{
    return m_cursor ? m_cursor->columnCount() : 0;
}

QString Statement::columnName(int column) const
{
    return m_cursor ? m_cursor->columnName(column) : QString();
}

// A linear, case-insensitive search that returns the first match; the -1 for no match makes
// value(name) return an empty QVariant.
int Statement::columnIndex(const QString& name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Statement::value(int column) const
{
    if (!m_cursor || column < 0 || column >= columnCount())
        return {};
    return m_cursor->value(column);
}

QString Statement::text(int column) const
{
    if (!m_cursor || column < 0 || column >= columnCount())
        return {};
    return m_cursor->text(column);
}

bool Statement::isNull(int column) const
{
    if (!m_cursor || column < 0 || column >= columnCount())
        return true;
    return m_cursor->isNull(column);
}

bool Statement::utf8(int column, QByteArrayView* bytes) const
{
    if (!m_cursor || column < 0 || column >= columnCount())
        return false;
    return m_cursor->utf8(column, bytes);
}

QVariant Statement::value(const QString& name) const
{
    return value(columnIndex(name));
}
