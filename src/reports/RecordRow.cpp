/*
 * Finds a report statement's columns by name. columnIndex maps upper-cased names to positions
 * once, and each RecordRow looks names up in that map and reads the statement's current row.
 */
#include "reports/RecordRow.h"

#include "db/Database.h"
#include "db/Statement.h"

QHash<QString, int> RecordRow::columnIndex(const Statement& st)
{
    QHash<QString, int> index;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        const QString name = st.columnName(i).toUpper();
        // When a name appears twice, as with A.* beside a joined column, the first position is
        // kept.
        if (!index.contains(name))
            index.insert(name, i);
    }
    return index;
}

QVariant RecordRow::value(const QString& column) const
{
    const auto it = m_columns.constFind(column.toUpper());
    return it == m_columns.constEnd() ? QVariant() : m_st.value(*it);
}

QString RecordRow::text(const QString& column) const
{
    return Database::toText(value(column));
}

bool RecordRow::isBlank(const QString& column) const
{
    return text(column).trimmed().isEmpty();
}
