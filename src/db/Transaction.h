#pragma once
#include <QString>

class Database;

// A unit of work that is all or nothing. Built on savepoints, so transactions nest: an inner
// one that is not committed rolls back only its own changes. Rolls back on destruction unless
// commit() succeeded.
//
// Lock::Now takes the database's write lock at the start (waiting up to the busy timeout for
// another process to let go) instead of at the first change. Work that must not start unless it
// can finish, such as folding in files the translator handed over, begins that way: when ok() is
// false nothing has been done yet, and Database::lastFailure() says why (Locked, most often).
// A server has no such lock: there the unit begins as any other and waits for rows as it meets
// them.
class Transaction
{
public:
    enum class Lock { AtFirstChange, Now };

    explicit Transaction(Database& db, Lock lock = Lock::AtFirstChange);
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
    bool m_outer = false; // a BEGIN of its own rather than a savepoint
};
