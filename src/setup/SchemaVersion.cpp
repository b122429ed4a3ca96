/*
 * Brings a database's layout up to the current version inside one transaction. upgrade() refuses
 * newer layouts and server databases below version 1. From version 0 it rebuilds the slip table
 * under its new definition and adds missing tables and indexes. From versions 1 and 2 it only adds
 * missing tables: on a file they come from the definitions of a new in-memory file database, and
 * on a server from the embedded PostgreSQL schema script. Every upgrading path then installs the
 * slip tally and audit trail, recounts slips, stamps the version and commits, so a failure at any
 * step leaves the database at its old version.
 */
#include "setup/SchemaVersion.h"

#include "core/Log.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/EmbeddedSql.h"
#include "db/SchemaInstaller.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {
const QString kSlips = QStringLiteral("SSPCP");
const QString kOldSlips = QStringLiteral("SSPCP_sebelum_upgrade");

// `column` (name or sql) of the objects of one type that belong to `table`, in the order they
// were made; objects the engine makes itself (without sql) are left out.
QStringList firstColumn(Database& db, const QString& column, const QString& type, const QString& table)
{
    QStringList values;
    // Only values can be bound, so the column is spliced into the SQL text; callers pass only
    // "name" or "sql". Ordering by rowid returns objects in the order they were created in
    // sqlite_master.
    Statement st(db, QStringLiteral("SELECT %1 FROM sqlite_master WHERE type = ? AND tbl_name = ? AND sql IS NOT "
                                    "NULL ORDER BY rowid")
                         .arg(column));
    st.bindAll({type, table});
    while (st.next())
        values << st.text(0);
    return values;
}

// The definitions a new database gets, read from a new database in memory, so the upgrade
// builds exactly what an installation builds.
struct FreshSchema
{
    Database db;
    bool ok = false;

    FreshSchema()
    {
        // The in-memory database holds nothing but the installed schema and disappears with this
        // struct; `ok` is false if either the open or the install fails.
        ok = db.open(QStringLiteral(":memory:"), QStringLiteral("skema"), Database::OpenMode::CreateIfMissing) &&
             SchemaInstaller::install(db);
    }

    QStringList definitions(const QString& type, const QString& table)
    {
        return firstColumn(db, QStringLiteral("sql"), type, table);
    }
};

QStringList namesOf(Database& db, const QString& type, const QString& table)
{
    return firstColumn(db, QStringLiteral("name"), type, table);
}

bool execAll(Database& db, const QStringList& statements)
{
    for (const QString& sql : statements)
        if (!db.exec(sql))
            return false;
    return true;
}

// Version 0 to 1: the slip table under its new definition, every row kept with its rowid.
bool rebuildSlips(Database& db, FreshSchema& fresh, QString* why)
{
    // The old column list is read before the rename; had() matches names case-insensitively, so
    // "tan_rb" counts as TAN_RB.
    const QStringList oldColumns = db.columns(kSlips);
    auto had = [&](const QString& column) {
        return std::any_of(oldColumns.cbegin(), oldColumns.cend(),
                           [&](const QString& old) { return old.compare(column, Qt::CaseInsensitive) == 0; });
    };
    // A table without all four key columns cannot have had a key either.
    const bool keyed = had(QStringLiteral("KOD_BANK")) && had(QStringLiteral("LOK_BANK")) &&
                       had(QStringLiteral("REF_BANK")) && had(QStringLiteral("TAN_RB"));
    // Only a keyed table is checked for dates. Rows whose TAN_RB fails acceptedDateSql are
    // counted, and any count stops the upgrade before anything changes. For example, 3 bad rows
    // give "3 SSPCP ..." with the smallest such TAN_RB as the sample.
    if (keyed) {
        const QString date = SlipKey::receiptDateSql(db.dialect(), QStringLiteral("TAN_RB"));
        Statement unreadable(db, QStringLiteral("SELECT count(*), min(TAN_RB) FROM SSPCP WHERE NOT ") +
                                     SlipKey::acceptedDateSql(date));
        if (!unreadable.next()) {
            *why = unreadable.error();
            return false;
        }
        if (unreadable.value(0).toLongLong() > 0) {
            *why = QStringLiteral("%1 SSPCP memiliki Tanggal SSPCP (TAN_RB) yang tidak terbaca, misalnya \"%2\". "
                                  "Perbaiki tanggal tersebut lalu jalankan program kembali.")
                       .arg(unreadable.value(0).toLongLong())
                       .arg(unreadable.text(1));
            return false;
        }
    }

    // In SQLite, indexes and triggers stay attached to a renamed table under their own names, so
    // they are dropped first; otherwise the new definitions' indexes of the same names could not
    // be created.
    QStringList drops;
    for (const QString& trigger : namesOf(db, QStringLiteral("trigger"), kSlips))
        drops << QStringLiteral("DROP TRIGGER %1").arg(SqlDialect::quotedName(trigger));
    for (const QString& index : namesOf(db, QStringLiteral("index"), kSlips))
        drops << QStringLiteral("DROP INDEX %1").arg(SqlDialect::quotedName(index));
    if (!execAll(db, drops) ||
        !db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(kSlips, SqlDialect::quotedName(kOldSlips))) ||
        !execAll(db, fresh.definitions(QStringLiteral("table"), kSlips)))
        return false;

    // rowid is copied explicitly so every slip keeps its rowid and with it its order.
    QStringList targets{QStringLiteral("rowid")};
    QStringList sources{QStringLiteral("rowid")};
    // Only columns the new table shares with the old one are filled; columns new to this version
    // take their defaults.
    for (const QString& column : db.columns(kSlips)) {
        if (!had(column))
            continue;
        targets << SqlDialect::quotedName(column);
        // Without all four key columns, CAR is left NULL; otherwise every shared column, CAR
        // included, comes from the expression SlipKey::copiedColumnSql builds.
        sources << (column.compare(QLatin1String("CAR"), Qt::CaseInsensitive) == 0 && !keyed
                        ? QStringLiteral("NULL")
                        : SlipKey::copiedColumnSql(db.dialect(), column, QString()));
    }
    // The indexes are created only after the rows are in; the old table is dropped only after a
    // successful copy.
    return db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                       .arg(kSlips, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')),
                            SqlDialect::quotedName(kOldSlips))) &&
           db.exec(QStringLiteral("DROP TABLE %1").arg(SqlDialect::quotedName(kOldSlips))) &&
           execAll(db, fresh.definitions(QStringLiteral("index"), kSlips));
}

// The tables of a new database that an earlier one lacks (the slip count, the journal of the
// translator's files already read), with their indexes; the slip count starts at the table's count.
bool addMissingTables(Database& db, FreshSchema& fresh)
{
    QStringList tables;
    // Internal sqlite_ tables are skipped so only the schema's own tables are compared.
    Statement st(fresh.db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL "
                                          "AND name NOT LIKE 'sqlite%' ORDER BY rowid"));
    while (st.next())
        tables << st.text(0);
    if (!st.error().isEmpty())
        return false;
    for (const QString& table : tables) {
        // A table the database already has is left untouched, even if its definition differs.
        if (db.hasTable(table))
            continue;
        if (!execAll(db, fresh.definitions(QStringLiteral("table"), table)) ||
            !execAll(db, fresh.definitions(QStringLiteral("index"), table)))
            return false;
        // The slip count is seeded from the current rows, so with 120 slips `n` starts at 120.
        if (table == QLatin1String("SSPCP_COUNT") &&
            !db.exec(QStringLiteral("INSERT INTO SSPCP_COUNT (n) SELECT count(*) FROM SSPCP")))
            return false;
    }
    return true;
}

// The indexes of a new database that an earlier one lacks (name lookups added since it was made),
// on the tables it has.
bool addMissingIndexes(Database& db, FreshSchema& fresh)
{
    Statement st(fresh.db, QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND "
                                          "sql IS NOT NULL ORDER BY rowid"));
    QStringList missing;
    while (st.next()) {
        // Presence is checked by index name alone; lookup returns empty when no index has that
        // name.
        const bool present = !db.lookup(QStringLiteral("SELECT name AS value_1 FROM sqlite_master WHERE type = "
                                                       "'index' AND name = ?"),
                                        {st.text(0)})
                                  .isEmpty();
        // Indexes for tables the database lacks are skipped here, since addMissingTables already
        // creates them together with their table.
        if (!present && db.hasTable(st.text(1)))
            missing << st.text(2);
    }
    return st.error().isEmpty() && execAll(db, missing);
}

// The tables (with their indexes) of a new server database that an earlier one lacks, taken from
// the server's schema script: unlike the file, the server offers no empty database in memory to
// read them from.
bool addMissingServerTables(Database& db)
{
    // The patterns take the table name after "CREATE TABLE" and the indexed table after "ON";
    // statements of other shapes match neither and are skipped.
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\("));
    static const QRegularExpression index(QStringLiteral("^CREATE (UNIQUE )?INDEX \\w+ ON (\\w+) "));
    QStringList added;
    QStringList missing;
    // The script is split at ";\n". Leading blank and "--" lines are stripped so the ^ anchor
    // meets the CREATE keyword.
    const QStringList statements = QString::fromUtf8(EmbeddedSql::schemaPostgreSql()).split(QStringLiteral(";\n"));
    for (const QString& text : statements) {
        QStringList lines = text.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && (lines.first().trimmed().isEmpty() || lines.first().startsWith(QLatin1String("--"))))
            lines.removeFirst();
        const QString statement = lines.join(QLatin1Char('\n'));
        if (const QRegularExpressionMatch m = table.match(statement); m.hasMatch()) {
            // Only tables the database lacks are added; their names are lowercased so the index
            // check below matches regardless of case.
            if (!db.hasTable(m.captured(1))) {
                added << m.captured(1).toLower();
                missing << statement;
            }
        } else if (const QRegularExpressionMatch i = index.match(statement);
                   i.hasMatch() && added.contains(i.captured(2).toLower())) {
            missing << statement;
        }
    }
    return execAll(db, missing);
}
} // namespace

int SchemaVersion::current()
{
    // Version 3 is the layout that SchemaInstaller builds and that upgrade() stamps.
    return 3;
}

int SchemaVersion::of(Database& db)
{
    return db.schemaVersion();
}

QString SchemaVersion::newerMessage(int layout)
{
    return QStringLiteral("Database ini dibuat oleh versi Pabeka yang lebih baru (versi susunan %1). Pasang versi "
                          "terbaru program ini.")
        .arg(layout);
}

bool SchemaVersion::refuseNewer(Database& db, QString* error)
{
    const int layout = of(db);
    // An equal or older layout passes; only a newer one is refused.
    if (layout <= current())
        return true;
    qCWarning(lcCore) << "database layout" << layout << "is newer than this program's" << current();
    if (error)
        *error = newerMessage(layout);
    return false;
}

bool SchemaVersion::upgrade(Database& db, QString* error)
{
    if (!refuseNewer(db, error))
        return false;
    // The layout is read only after the newer-layout check, so `from` never exceeds current()
    // here.
    const int from = of(db);
    if (from == current())
        return true;
    auto fail = [&](const QString& why) {
        qCWarning(lcCore).noquote() << "schema upgrade from" << from << "failed:" << why;
        if (error)
            *error = QStringLiteral("Database tidak dapat diperbarui ke versi %1: %2").arg(current()).arg(why);
        return false;
    };
    // Server databases are made at version 1 or later.
    if (db.isServer() && from < 1) {
        if (error)
            *error = QStringLiteral("Database di server belum bernomor versi %1; buat dengan pabeka-cli init.")
                         .arg(current());
        return false;
    }

    Transaction tx(db);
    QString why;
    bool ok = tx.ok();
    if (ok && from < 1) {
        FreshSchema fresh;
        // Returning here leaves `tx` uncommitted, so nothing of the upgrade is kept.
        if (!fresh.ok)
            return fail(fresh.db.lastError());
        // A server database never reaches this branch, because those below version 1 were refused
        // above.
        ok = rebuildSlips(db, fresh, &why) && addMissingTables(db, fresh) && addMissingIndexes(db, fresh);
    } else if (ok && from < 3) {
        if (db.isServer()) {
            ok = addMissingServerTables(db);
        } else {
            FreshSchema fresh;
            if (!fresh.ok)
                return fail(fresh.db.lastError());
            ok = addMissingTables(db, fresh) && addMissingIndexes(db, fresh);
        }
    }
    // This runs for every upgrade, even one from version 2 that found no missing table, and the
    // version is stamped only when everything before it succeeded.
    ok = ok && SchemaInstaller::installSlipTally(db) && SchemaInstaller::installAuditTrail(db) &&
         SlipCount::recount(db) && db.setSchemaVersion(current()) && tx.commit();
    if (!ok)
        return fail(why.isEmpty() ? db.lastError() : why);
    qCInfo(lcCore) << "database upgraded from version" << from << "to" << current();
    return true;
}
