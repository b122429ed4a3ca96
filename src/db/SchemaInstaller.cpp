/*
 * Lays the schema into an empty, open database inside one transaction: first the engine's schema
 * script, then the slip tally and the audit trail, then the seed rows, and it commits only when
 * every step has succeeded. Each part except the seed comes in two variants, chosen by the
 * dialect's engine. PostgreSQL gets its own scripts, and any other engine gets the file's scripts.
 */
#include "db/SchemaInstaller.h"

#include "db/Database.h"
#include "db/EmbeddedSql.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"

namespace {
// Picks the PostgreSQL schema text only for a PostgreSQL dialect; every other engine gets the
// file's schema.
const char* schema(const Database& db)
{
    return db.dialect().engine() == SqlDialect::Engine::PostgreSql ? EmbeddedSql::schemaPostgreSql()
                                                                   : EmbeddedSql::schema();
}
} // namespace

bool SchemaInstaller::installSlipTally(Database& db)
{
    return db.execScript(QString::fromUtf8(db.dialect().engine() == SqlDialect::Engine::PostgreSql
                                               ? EmbeddedSql::slipTallyPostgreSql()
                                               : EmbeddedSql::slipTally()));
}

bool SchemaInstaller::installAuditTrail(Database& db)
{
    return db.execScript(QString::fromUtf8(db.dialect().engine() == SqlDialect::Engine::PostgreSql
                                               ? EmbeddedSql::auditTrailPostgreSql()
                                               : EmbeddedSql::auditTrail()));
}

bool SchemaInstaller::install(Database& db, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!db.isOpen())
        return fail(QStringLiteral("database tidak terbuka"));
    // Any existing table refuses the install, so a filled database is never touched.
    if (!db.tables().isEmpty())
        return fail(QStringLiteral("Database sudah berisi tabel"));
    // All four scripts run inside tx, so a failure returns before commit is reached.
    Transaction tx(db);
    // The chain short-circuits: the first failing script skips the rest, and the reported text is
    // the database's last error from that script.
    if (!db.execScript(QString::fromUtf8(schema(db))) || !installSlipTally(db) || !installAuditTrail(db) ||
        !db.execScript(QString::fromUtf8(EmbeddedSql::seed())))
        return fail(db.lastError());
    if (!tx.commit())
        return fail(db.lastError());
    return true;
}
