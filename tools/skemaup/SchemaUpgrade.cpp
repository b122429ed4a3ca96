#include "SchemaUpgrade.h"

#include "db/Database.h"

QStringList SchemaUpgrade::statements()
{
    // SQLite sets a column's default as part of adding it, so "add" and "set default" are one statement.
    const QList<QPair<int, QString>> lines{
        {21, QStringLiteral("ADD")}, {22, QStringLiteral("CVD")}, {23, QStringLiteral("SGD")}};
    QStringList sql;
    for (const QString& table : {QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP")}) {
        for (const auto& [line, code] : lines) {
            sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN KOD_JP%2 TEXT DEFAULT '%3'").arg(table).arg(line).arg(code)
                << QStringLiteral("ALTER TABLE %1 ADD COLUMN JUM_P%2 REAL").arg(table).arg(line);
        }
    }
    return sql;
}

int SchemaUpgrade::apply(Database& db)
{
    int changed = 0;
    for (const QString& sql : statements()) {
        if (db.exec(sql))
            ++changed;
    }
    return changed;
}
