#pragma once
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace TableContents {
// Every row of a table with its row number first, in row number order. On the server the file's
// rowid is the rowid column; USER_LIST numbers its rows in User_id on both, kode_pembayaran by its
// code.
inline QList<QVariantList> rowsOf(Database& db, const QString& table, const QStringList& columns)
{
    QString key = table.compare(QStringLiteral("USER_LIST"), Qt::CaseInsensitive) == 0 ? QStringLiteral("User_id")
                                                                                       : QStringLiteral("rowid");
    // On the file the payment code is the row number itself; a server numbers the row apart, a
    // number the file has no place for.
    if (table.compare(QStringLiteral("kode_pembayaran"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("KDDOK");
    if (table.compare(QStringLiteral("SSPCP_COUNT"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("1"); // one row, and the server's has no row number
    if (table.compare(QStringLiteral("SSPCP_TALLY"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("TRA || ' ' || KOD_P"); // known by its key, and the server's has no row number
    QStringList quoted;
    for (const QString& c : columns)
        quoted << SqlDialect::quotedName(c);
    Statement st(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1")
                         .arg(key, quoted.join(QLatin1Char(',')), SqlDialect::quotedName(table)));
    QList<QVariantList> rows;
    while (st.next()) {
        QVariantList row;
        for (int c = 0; c <= columns.size(); ++c)
            row << st.value(c);
        rows << row;
    }
    return rows;
}

// "" when `got` holds every table of `expected` with the same rows and values, each of the same
// kind (a number stays a number, a text a text); else the first difference.
inline QString difference(Database& expected, Database& got)
{
    const QStringList tables = expected.tables();
    if (got.tables().size() != tables.size())
        return QStringLiteral("%1 tabel / %2 tabel").arg(tables.size()).arg(got.tables().size());
    for (const QString& table : tables) {
        const QStringList columns = expected.columns(table);
        const QList<QVariantList> want = rowsOf(expected, table, columns);
        const QList<QVariantList> have = rowsOf(got, table, columns);
        if (want.size() != have.size())
            return QStringLiteral("%1: %2 baris / %3 baris").arg(table).arg(want.size()).arg(have.size());
        for (qsizetype r = 0; r < want.size(); ++r) {
            for (qsizetype c = 0; c < want.at(r).size(); ++c) {
                const QVariant a = want.at(r).at(c);
                const QVariant b = have.at(r).at(c);
                if (a.typeId() != b.typeId() || a != b)
                    return QStringLiteral("%1 baris %2 kolom %3: %4 / %5")
                        .arg(table)
                        .arg(r)
                        .arg(c)
                        .arg(a.toString(), b.toString());
            }
        }
    }
    return {};
}
} // namespace TableContents
