#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A reference table whose rows are identified by one text column (the offices by local name, the
// importers by name): storing a row replaces every row with the same key. The tables of such rows
// build on it. The table and column
// names are the program's own constants; every value is bound. Failures leave the table as it
// was and keep the engine's message in lastError().
class KeyedTable
{
public:
    // `columns` are the columns an insert fills, in the order of each row's values; the key column
    // must be one of them.
    KeyedTable(Database& db, const QString& table, const QString& keyColumn, const QStringList& columns);

    // Replaces, for each row in turn, the rows of its key by it; all rows in one transaction.
    bool replaceAll(const QList<QVariantList>& rows);
    bool remove(const QString& key);
    bool contains(const QString& key);

    QString lastError() const { return m_error; }

protected:
    Database& db() const { return m_db; }

private:
    Database& m_db;
    QString m_table;
    QString m_keyColumn;
    QStringList m_columns;
    int m_keyIndex;
    QString m_error;
};
