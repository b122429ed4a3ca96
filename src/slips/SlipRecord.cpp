/*
 * Reads and writes SSPCP rows as SlipRecord maps. read fetches a row with its rowid through
 * fromStatement. insertInto and updateIn first call keepKey, which stores the receipt date in its
 * kept form and sets CAR from the four key columns. They then call storableColumns, which keeps
 * only names of the slip schema, so each value is bound by position after its quoted column name.
 * keyTakenIn checks the four key columns against the other rows.
 */
#include "slips/SlipRecord.h"

#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "core/SlipSchema.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipsLog.h"

#include <QSet>

QString SlipRecord::text(const QString& column) const
{
    return Database::toText(value(column));
}

SlipRecord SlipRecord::fromStatement(const Statement& row)
{
    SlipRecord record;
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString name = row.columnName(i);
        // Any spelling of rowid fills m_rowid instead of the values, so storableColumns never sees
        // it and it is never written.
        if (name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            record.m_rowid = row.value(i).toLongLong();
        else
            record.setValue(name, row.value(i));
    }
    return record;
}

SlipRecord SlipRecord::read(Database& db, qint64 rowid)
{
    Statement st(db, QStringLiteral("SELECT rowid, * FROM SSPCP WHERE rowid=?"));
    st.bind(1, rowid);
    if (!st.next())
        return {};
    return fromStatement(st);
}

QStringList SlipRecord::storableColumns() const
{
    // The table's own names are the only ones that reach the statement text: those of the slip's
    // definition, which the table follows (no catalogue query for every save).
    static const QSet<QString> known = [] {
        // Built once, upper-cased like the record's keys, so the lookup below needs no case
        // folding.
        QSet<QString> upper;
        for (const QString& c : SlipSchema::names())
            upper.insert(c.toUpper());
        return upper;
    }();
    QStringList names;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // Unknown names are only logged and left out of the statement; they do not make the write
        // fail.
        if (known.contains(it.key()))
            names << it.key();
        else
            qCDebug(lcSlips) << "no SSPCP column" << it.key();
    }
    return names;
}

void SlipRecord::keepKey(Database& db)
{
    static const QStringList keyColumns{QStringLiteral("KOD_BANK"), QStringLiteral("LOK_BANK"),
                                        QStringLiteral("REF_BANK"), QStringLiteral("TAN_RB")};
    bool touched = false;
    for (const QString& c : keyColumns)
        touched = touched || contains(c);
    // A stored record whose key columns are untouched keeps its CAR and receipt date as they are.
    if (!touched && m_rowid > 0)
        return;
    // A record that carries only some of the key's columns takes the others from its stored row.
    QVariantList parts;
    // A new record has no stored row, so its missing key columns count as null.
    const SlipRecord stored = m_rowid > 0 ? read(db, m_rowid) : SlipRecord();
    for (const QString& c : keyColumns)
        parts << (contains(c) ? value(c) : stored.value(c));
    if (contains(QStringLiteral("TAN_RB")))
        setValue(QStringLiteral("TAN_RB"), SlipKey::storedReceiptDate(value(QStringLiteral("TAN_RB"))));
    // CAR is written on every insert and on every update that touches a key column.
    setValue(QStringLiteral("CAR"), SlipKey::car(parts[0], parts[1], parts[2], parts[3]));
}

bool SlipRecord::insertInto(Database& db)
{
    keepKey(db);
    const QStringList names = storableColumns();
    QStringList quoted, marks;
    QVariantList values;
    // Each value is taken by the same name as its column, so columns and values stay aligned.
    for (const QString& n : names) {
        quoted << QLatin1Char('"') + n + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << m_values.value(n);
    }
    // A record with no storable column inserts a row of default values.
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO SSPCP DEFAULT VALUES")
                                        : QStringLiteral("INSERT INTO SSPCP (%1) VALUES (%2)")
                                              .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!db.exec(sql, values))
        return false;
    m_rowid = db.lastInsertRowId();
    // False when counting fails after the row is in; the caller's transaction then undoes both.
    return SlipCount::counted(db, +1, QStringLiteral("SSPCP a WHERE a.rowid = ?"), {m_rowid});
}

bool SlipRecord::updateIn(Database& db)
{
    if (m_rowid <= 0)
        return false;
    keepKey(db);
    const QStringList names = storableColumns();
    // Nothing to write counts as success and runs no statement.
    if (names.isEmpty())
        return true;
    QStringList sets;
    QVariantList values;
    for (const QString& n : names) {
        sets << QLatin1Char('"') + n + QStringLiteral("\"=?");
        values << m_values.value(n);
    }
    // The rowid is bound last, for the WHERE's placeholder.
    values << m_rowid;
    return db.exec(QStringLiteral("UPDATE SSPCP SET %1 WHERE rowid=?").arg(sets.join(QLatin1Char(','))), values);
}

bool SlipRecord::keyTakenIn(Database& db) const
{
    // rowid<>? leaves out the record's own row, so an update that keeps its key is not reported.
    Statement st(db, QStringLiteral("SELECT 1 FROM SSPCP WHERE KOD_BANK=? AND LOK_BANK=? AND REF_BANK=? AND TAN_RB=? "
                                    "AND rowid<>? LIMIT 1"));
    st.bindAll({value(QStringLiteral("KOD_BANK")), value(QStringLiteral("LOK_BANK")), value(QStringLiteral("REF_BANK")),
                value(QStringLiteral("TAN_RB")), m_rowid});
    return st.next();
}
