#pragma once
#include <QString>

class Database;

// A unit of work that is all or nothing. Built on savepoints, so transactions nest: an inner
// one that is not committed rolls back only its own changes. Rolls back on destruction unless
// commit() succeeded.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return m_open; }
    bool commit();
    void rollback();

private:
    Database& m_db;
    QString m_name;
    bool m_open = false;
};
