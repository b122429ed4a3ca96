#pragma once
#include "db/DbDriver.h"

struct sqlite3;

// The encrypted file: SQLCipher's sqlite3 API. Opening and keying the file, and the checks that
// come before, are Database::open's; this owns the handle once it is open.
class SqlCipherDriver : public DbDriver
{
public:
    // Null with *error set when the engine cannot open the file.
    static std::unique_ptr<SqlCipherDriver> open(const QString& path, const QByteArray& key, bool create,
                                                 int busyTimeoutMs, DbError* error);
    ~SqlCipherDriver() override;

    const SqlDialect& dialect() const override { return m_dialect; }
    std::unique_ptr<DbCursor> prepare(const QString& sql, DbError* error) override;
    bool execScript(const QString& sql, DbError* error) override;
    qint64 lastInsertRowId() override;
    int changes() const override;
    bool inTransaction() const override;
    void setBusyTimeout(int milliseconds) override;
    bool readOwnFile(Database::OwnFile which, const Database::PieceSink& sink, QString* error) override;

    bool isReadOnly() const;

private:
    explicit SqlCipherDriver(sqlite3* db) : m_db(db) {}
    sqlite3* m_db;
    SqlDialect m_dialect{SqlDialect::Engine::SqlCipher};
};
