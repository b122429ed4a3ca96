#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class Database;
class Statement;

// One SSPCP row as a map of column -> value, so that fields are bound by column name. Column
// names are matched without regard to case (the engine does the same); they are kept upper-case.
// Values are as the database layer gives and takes them: text, integers, doubles, QDate for the
// date columns being written, null QVariant for Null.
//
// A record knows the rowid it was read from (0 for a row not stored yet). Writing goes through
// insertInto / updateIn, which bind every value and name only columns that SSPCP really has, so a
// record carrying a stray name cannot change the statement's text. Both write the receipt date in
// its stored form and the CAR that follows from the key columns (SlipKey), as the table demands.
class SlipRecord
{
public:
    bool isEmpty() const { return m_values.isEmpty(); }
    bool contains(const QString& column) const { return m_values.contains(column.toUpper()); }
    QVariant value(const QString& column) const { return m_values.value(column.toUpper()); }
    // The value as the single-value lookups show it ("" for Null, "150000" for 150000.0).
    QString text(const QString& column) const;
    void setValue(const QString& column, const QVariant& value) { m_values.insert(column.toUpper(), value); }
    void remove(const QString& column) { m_values.remove(column.toUpper()); }
    QStringList columns() const { return m_values.keys(); }

    qint64 rowid() const { return m_rowid; }
    void setRowid(qint64 rowid) { m_rowid = rowid; }

    // Every column of the statement's current row; a column named "rowid" sets rowid().
    static SlipRecord fromStatement(const Statement& row);
    // The whole stored row; an empty record when there is none.
    static SlipRecord read(Database& db, qint64 rowid);

    // Inserts the record as a new row, counts it (SlipCount) and sets its rowid. False with the
    // engine's error in db.lastError(); call it inside a transaction, so that a failure leaves
    // neither row nor count.
    bool insertInto(Database& db);
    // Writes the record's columns into its row (rowid() must be set).
    bool updateIn(Database& db);
    // True when another row already has this record's bank code, location, reference and receipt
    // date -- the four columns no two slips may share.
    bool keyTakenIn(Database& db) const;

private:
    QStringList storableColumns() const;
    void keepKey(Database& db);

    QVariantMap m_values;
    qint64 m_rowid = 0;
};
