#include "SchemaUpgrade.h"

#include "core/LevyLines.h"
#include "db/Database.h"

QStringList SchemaUpgrade::statements()
{
    // SQLite sets a column's default as part of adding it, so "add" and "set default" are one statement.
    // The late levy lines, by number, with the code each line's rows carry.
    QList<QPair<int, QString>> lines;
    for (int n = 1; n <= LevyLines::kCount; ++n)
        if (LevyLines::line(n).late)
            lines.append({n, QString::fromLatin1(LevyLines::line(n).code)});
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
