/*
 * Builds the SQL text whose spelling differs between the file engine (SqlCipher) and the server
 * (PostgreSql), choosing by the engine given at construction. Each method returns a statement or a
 * fragment for the caller to run or splice in. Several return an empty string on the file engine
 * where it has nothing to run. insertOrReplace and insertOrKeep share one builder that differs
 * only in the conflict clause. Names and patterns that go into literals have their quotes doubled
 * here; values are left to "?" marks bound by the caller.
 */
#include "db/SqlDialect.h"

#include <QRegularExpression>

QString SqlDialect::begin(bool lockNow) const
{
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("BEGIN");
    // BEGIN IMMEDIATE takes the file's write lock at once, while plain BEGIN waits until the first
    // write; the server ignores `lockNow`.
    return lockNow ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

namespace {
// "INSERT <verb> INTO table (columns) VALUES (?, ...)" with what the server does on a row of the
// same key (`onConflict`) in place of the verb.
QString insertOr(SqlDialect::Engine engine, const QString& verb, const QString& table, const QStringList& columns,
                 const QStringList& key, const QString& onConflict)
{
    // One "?" per column, so values are bound in the order of `columns`: three columns give
    // "?,?,?".
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString names = columns.join(QLatin1Char(','));
    // The file engine takes the conflict handling as a verb after INSERT and needs no conflict
    // target, so `key` is not used on this branch.
    if (engine == SqlDialect::Engine::SqlCipher)
        return QStringLiteral("INSERT %1 INTO %2 (%3) VALUES (%4)").arg(verb, table, names, marks.join(u','));
    // The server needs the conflict target named, so `key` becomes the column list of ON CONFLICT.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO %5")
        .arg(table, names, marks.join(u','), key.join(u','), onConflict);
}
} // namespace

QString SqlDialect::insertOrReplace(const QString& table, const QStringList& columns, const QStringList& key) const
{
    QStringList sets;
    // Key columns are matched case-insensitively and left out, since a conflicting row already has
    // the same key; columns CAR,TRA with key CAR give "DO UPDATE SET TRA=excluded.TRA".
    for (const QString& c : columns) {
        if (!key.contains(c, Qt::CaseInsensitive))
            sets << QStringLiteral("%1=excluded.%1").arg(c);
    }
    // When every column is part of the key there is nothing to set, and an empty "UPDATE SET"
    // would not parse, so the row is kept with DO NOTHING.
    return insertOr(m_engine, QStringLiteral("OR REPLACE"), table, columns, key,
                    sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(u','));
}

QString SqlDialect::insertOrKeep(const QString& table, const QStringList& columns, const QStringList& key) const
{
    return insertOr(m_engine, QStringLiteral("OR IGNORE"), table, columns, key, QStringLiteral("NOTHING"));
}

QString SqlDialect::lockRows() const
{
    // The leading space lets callers append the result straight to a SELECT.
    return m_engine == Engine::PostgreSql ? QStringLiteral(" FOR UPDATE") : QString();
}

QString SqlDialect::readOnlySnapshot() const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                          : QString();
}

QString SqlDialect::tryHoldLock(qint64 key) const
{
    // The key goes in as a number, so it needs no quoting; the CASE turns the server's true or
    // false into 1 or 0 for the caller to read.
    return m_engine == Engine::PostgreSql
               ? QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(%1) THEN 1 ELSE 0 END").arg(key)
               : QString();
}

QString SqlDialect::releaseLock(qint64 key) const
{
    // This releases only a lock this connection took with tryHoldLock() under the same key.
    return m_engine == Engine::PostgreSql ? QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(key) : QString();
}

QString SqlDialect::likeIgnoringCase() const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString SqlDialect::quotedName(const QString& name)
{
    // A quote inside is doubled, so a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QStringList SqlDialect::quotedNames(const QStringList& names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted << quotedName(name);
    return quoted;
}

QString SqlDialect::tablesQuery() const
{
    if (m_engine == Engine::PostgreSql)
        // The server's own catalogue: information_schema answers the same in several milliseconds,
        // which every slip save paid (SlipRecord reads the table's columns).
        return QStringLiteral("SELECT c.relname::text AS name FROM pg_class c JOIN pg_namespace n ON n.oid = "
                              "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                              "ORDER BY 1");
    // The underscore is escaped because LIKE reads a bare "_" as any one character; this leaves
    // out only the engine's own sqlite_ tables.
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\' ORDER BY 1");
}

QString SqlDialect::columnsQuery(const QString& table) const
{
    if (m_engine == Engine::PostgreSql) {
        // The name goes into a string literal with single quotes doubled; lower() on both sides
        // makes the match ignore case. attnum > 0 drops system columns and attisdropped drops
        // dropped ones.
        QString literal = table;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("SELECT a.attname::text AS name FROM pg_attribute a JOIN pg_class c ON c.oid = "
                              "a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                              "current_schema() AND c.relkind IN ('r', 'p') AND lower(c.relname) = lower('%1') AND "
                              "a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid' ORDER BY a.attnum")
            .arg(literal);
    }
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted);
}

QString SqlDialect::readSchemaVersion() const
{
    // substr from 23 skips the fixed 22-character prefix that writeSchemaVersion() writes, leaving
    // only the number; without that comment no row comes back.
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("SELECT substr(shobj_description(oid, 'pg_database'), 23) FROM pg_database WHERE "
                              "datname = current_database() AND shobj_description(oid, 'pg_database') LIKE "
                              "'pabeka schema version %'");
    return QStringLiteral("PRAGMA user_version");
}

QString SqlDialect::writeSchemaVersion(int version) const
{
    // The server keeps the number in the database's comment, so the tables stay those of the file.
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("DO $v$ BEGIN EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), "
                              "'pabeka schema version %1'); END $v$")
            .arg(version);
    return QStringLiteral("PRAGMA user_version = %1").arg(version);
}

QString SqlDialect::localDateTimeNow() const
{
    // Both forms give the same "yyyy-MM-dd HH:mm:ss" text, so results compare equally across
    // engines.
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')");
    return QStringLiteral("datetime('now', 'localtime')");
}

QString SqlDialect::glob(const QString& expression, const QString& glob) const
{
    // GLOB is native and case-sensitive on the file engine; only the single quotes in the pattern
    // need doubling.
    if (m_engine == Engine::SqlCipher) {
        QString literal = glob;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("%1 GLOB '%2'").arg(expression, literal);
    }
    // The same pattern as an anchored regular expression: sets stay sets, the rest is literal.
    QString regex = QStringLiteral("^");
    // Inside a set characters are copied as they are, so ranges and a leading "^" work the same in
    // both syntaxes; only a backslash is doubled to stay literal. A "]" ends the set. For example
    // "AB?*.txt" becomes "^AB..*\.txt$".
    bool inSet = false;
    for (const QChar c : glob) {
        if (inSet) {
            if (c == QLatin1Char('\\'))
                regex += QLatin1String("\\\\");
            else
                regex += c;
            inSet = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            regex += c;
            inSet = true;
        } else if (c == QLatin1Char('?')) {
            regex += QLatin1Char('.');
        } else if (c == QLatin1Char('*')) {
            regex += QLatin1String(".*");
        } else {
            // escape() puts a backslash before every non-word character, so a "." or "+" in the
            // pattern matches only itself.
            regex += QRegularExpression::escape(QString(c));
        }
    }
    regex += QLatin1Char('$');
    // The finished regex goes into a SQL literal, so its single quotes are doubled last; "~" is
    // the server's case-sensitive regex match.
    regex.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("%1 ~ '%2'").arg(expression, regex);
}

QString SqlDialect::compactDate(const QString& expression) const
{
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("strftime('%Y%m%d', %1)").arg(expression);
    // CASE without ELSE yields NULL when the text does not begin with a date; %1 is substituted
    // twice, so the expression text appears twice in the statement.
    return QStringLiteral("(CASE WHEN %1 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN replace(substr(%1, 1, 10), '-', '') END)")
        .arg(expression);
}

QString SqlDialect::sameValue(const QString& a, const QString& b) const
{
    // On the file engine IS already treats two NULLs as equal.
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("%1 IS %2").arg(a, b);
    return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(a, b);
}

QString SqlDialect::temporaryTableQuery() const
{
    // NOCASE matches the name in any case; on the server the argument is lowered because unquoted
    // names are stored in lower case, and pg_my_temp_schema() limits the search to this
    // connection's temporary tables.
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    return QStringLiteral("SELECT 1 FROM pg_class WHERE relname = lower(?) AND relnamespace = pg_my_temp_schema()");
}

// On the file engine instr() finds the first "TABLE" in the upper-cased definition and +5 skips
// it, so "CREATE TABLE x (...)" becomes "CREATE TEMP TABLE x (...)".
QString SqlDialect::temporaryCopyQuery() const
{
    // The file engine makes it from the stored table's own definition; the server copies the
    // columns, their defaults and the row number (the identity), leaving keys and checks behind.
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("SELECT 'CREATE TEMP TABLE ' || substr(sql, instr(upper(sql), 'TABLE') + 5) FROM "
                              "sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE AND upper(sql) LIKE "
                              "'CREATE TABLE %'");
    return QStringLiteral("SELECT format('CREATE TEMP TABLE %1$I (LIKE %2$I.%1$I INCLUDING DEFAULTS INCLUDING "
                          "IDENTITY)', table_name, table_schema) FROM information_schema.tables WHERE table_schema = "
                          "current_schema() AND table_name = lower(?) AND table_type = 'BASE TABLE'");
}

QString SqlDialect::createTemporaryIndex(const QString& name, const QString& table, const QString& column) const
{
    // IF NOT EXISTS makes a repeated call harmless. On the file engine the temp. prefix puts the
    // index with the temporary table; on the server pg_temp names the temporary table.
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("CREATE INDEX IF NOT EXISTS temp.%1 ON %2 (%3)").arg(name, table, column);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON pg_temp.%2 (%3)").arg(name, table, column);
}
