/*
 * Works out and runs the ALTER TABLE statements that bring SSPCP and tmpSSPCP up to the late levy
 * lines. For each table that exists, each line marked late gets a code column and an amount
 * column, each added only when missing. The code column defaults to the line's code. apply runs
 * every statement and counts only the ones that succeed.
 */
#include "SchemaUpgrade.h"

#include "core/LevyLines.h"
#include "db/Database.h"

QStringList SchemaUpgrade::missingStatements(Database& db)
{
    // SQLite sets a column's default as part of adding it, so "add" and "set default" are one statement.
    QStringList sql;
    for (const QString& table : {QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP")}) {
        const QStringList columns = db.columns(table);
        // A table that reports no columns is taken as absent and skipped, so a database without
        // tmpSSPCP is not an error.
        if (columns.isEmpty())
            continue;
        for (int n = 1; n <= LevyLines::kCount; ++n) {
            if (!LevyLines::line(n).late)
                continue;
            // Names are compared case-insensitively; for n = 21 the columns checked are KOD_JP21
            // and JUM_P21.
            if (const QString code = QStringLiteral("KOD_JP%1").arg(n); !columns.contains(code, Qt::CaseInsensitive))
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT DEFAULT '%3'")
                           .arg(table, code, QString::fromLatin1(LevyLines::line(n).code));
            if (const QString amount = QStringLiteral("JUM_P%1").arg(n); !columns.contains(amount, Qt::CaseInsensitive))
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 REAL").arg(table, amount);
        }
    }
    return sql;
}

int SchemaUpgrade::apply(Database& db)
{
    int changed = 0;
    for (const QString& sql : missingStatements(db)) {
        // A failed statement is not counted, and the remaining statements still run.
        if (db.exec(sql))
            ++changed;
    }
    return changed;
}
