#include "db/SchemaInstaller.h"

#include "db/Database.h"
#include "db/EmbeddedSql.h"
#include "db/Transaction.h"

bool SchemaInstaller::install(Database& db, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt() > 0)
        return fail(QStringLiteral("Database sudah berisi tabel"));
    Transaction tx(db);
    if (!db.execScript(QString::fromUtf8(EmbeddedSql::schema())) ||
        !db.execScript(QString::fromUtf8(EmbeddedSql::seed())))
        return fail(db.lastError());
    if (!tx.commit())
        return fail(db.lastError());
    return true;
}
