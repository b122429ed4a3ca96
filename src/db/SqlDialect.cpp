#include "db/SqlDialect.h"

QString SqlDialect::begin(bool lockNow) const
{
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("BEGIN");
    return lockNow ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqlDialect::insertOrReplace(const QString& table, const QStringList& columns, const QStringList& key) const
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString names = columns.join(QLatin1Char(','));
    if (m_engine == Engine::SqlCipher)
        return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(table, names, marks.join(u','));
    QStringList sets;
    for (const QString& c : columns) {
        if (!key.contains(c, Qt::CaseInsensitive))
            sets << QStringLiteral("%1=excluded.%1").arg(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO %5")
        .arg(table, names, marks.join(u','), key.join(u','),
             sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(u','));
}

QString SqlDialect::lockRows() const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral(" FOR UPDATE") : QString();
}

QString SqlDialect::tryHoldLock(qint64 key) const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(%1) THEN 1 ELSE 0 END").arg(key) : QString();
}

QString SqlDialect::releaseLock(qint64 key) const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(key) : QString();
}

QString SqlDialect::likeIgnoringCase() const
{
    return m_engine == Engine::PostgreSql ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString SqlDialect::tablesQuery() const
{
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("SELECT table_name AS name FROM information_schema.tables WHERE table_schema = "
                              "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1");
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\' ORDER BY 1");
}

QString SqlDialect::columnsQuery(const QString& table) const
{
    if (m_engine == Engine::PostgreSql) {
        QString literal = table;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("SELECT column_name AS name FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND lower(table_name) = lower('%1') AND column_name <> 'rowid' "
                              "ORDER BY ordinal_position")
            .arg(literal);
    }
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted);
}

QString SqlDialect::readSchemaVersion() const
{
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
    if (m_engine == Engine::PostgreSql)
        return QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')");
    return QStringLiteral("datetime('now', 'localtime')");
}
