#pragma once
#include "db/DbDriver.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <utility>

struct pg_conn;
struct pg_result;

// A database on a PostgreSQL server, through libpq. Statements are written as for the file:
// "?" marks become $1, $2, ... and "quoted" names are folded to lower case (names are not case
// sensitive on the file, and the server's tables are made with lower-case names). Values are
// sent as text in the file's conventions and read back into the same types the file gives, and
// the names of tables and columns come back spelled as the file's schema spells them:
// integers as qlonglong, floating and decimal numbers as double (whole decimals as qlonglong),
// bytea as QByteArray, everything else as QString.
class PgDriver : public DbDriver
{
public:
    // libpq connection keywords and values (host, port, dbname, user, sslmode, passfile, ...);
    // a "dbname" may itself be a whole connection string. Null with *error set when the server
    // cannot be reached or refuses the login; the message never carries a password.
    using Params = QList<std::pair<QString, QString>>;
    static std::unique_ptr<PgDriver> connect(const Params& params, int busyTimeoutMs, DbError* error);
    ~PgDriver() override;

    const SqlDialect& dialect() const override { return m_dialect; }
    std::unique_ptr<DbCursor> prepare(const QString& sql, DbError* error) override;
    bool execScript(const QString& sql, DbError* error) override;
    qint64 lastInsertRowId() override;
    int changes() const override { return m_changes; }
    bool inTransaction() const override;
    void setBusyTimeout(int milliseconds) override;

    // The statement as the server takes it: "?" outside quoted text, quoted names and comments
    // becomes $1, $2, ...; "Quoted" names are folded to lower case.
    static QString serverSql(const QString& sql, int* parameterCount = nullptr);
    // The spelling the file's schema gives a name the server returns in lower case: "KOD_BANK",
    // "Unt_KPPN", "SSPCP". Within `table` when given; else the first table that has the name.
    // Names the schema does not know (aliases) are returned as they are.
    static QString fileSpelling(const QString& name, const QString& table = {});

    // The keywords a libpq connection string sets (only those it sets); false with the reason.
    static bool parseConninfo(const QString& conninfo, QMap<QString, QString>* values, QString* error);
    // The kind of failure an SQLSTATE stands for.
    static Database::Failure failureOf(const QByteArray& sqlState);

    void noteChanges(int rows) { m_changes = rows; }

    // A statement this connection runs again is prepared on the server once, under a name, so
    // the server parses and plans it once rather than at every run (the same INSERT for every
    // slip, the same lookups for every save). Returns the name to run it under, or "" to run it
    // unnamed: its first run, statements that change the schema or the session, several
    // statements in one text, and a full cache. When preparing fails, *failed holds the server's
    // answer (the statement itself is wrong) and "" is returned.
    QByteArray preparedName(const QByteArray& sql, int parameters, pg_result** failed);
    // Forgets every prepared statement (the server's included): after a change of the schema a
    // plan could read columns that are no longer there.
    void forgetPrepared();

private:
    explicit PgDriver(pg_conn* conn) : m_conn(conn) {}
    pg_conn* m_conn;
    int m_changes = 0;
    QHash<QByteArray, int> m_runs;            // statement text -> runs so far (unnamed)
    QHash<QByteArray, QByteArray> m_prepared; // statement text -> its name on the server
    int m_nextName = 0;
    SqlDialect m_dialect{SqlDialect::Engine::PostgreSql};
};
