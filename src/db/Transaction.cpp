#include "db/Transaction.h"

#include "db/Database.h"

#include <atomic>
#include <sqlcipher/sqlite3.h>

namespace {
std::atomic<int> g_savepointCounter{0};
}

Transaction::Transaction(Database& db, Lock lock)
    : m_db(db), m_name(QStringLiteral("pabeka_sp%1").arg(++g_savepointCounter))
{
    // Only the outermost unit can take the lock; an inner one runs under its parent's.
    if (lock == Lock::Now && m_db.handle() && sqlite3_get_autocommit(m_db.handle())) {
        m_outer = true;
        m_open = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    m_open = m_db.exec(QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (!m_db.exec(m_outer ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_name))
        return false;
    m_open = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_outer) {
        // A failed COMMIT may already have ended the transaction.
        if (!sqlite3_get_autocommit(m_db.handle()))
            m_db.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_db.exec(QStringLiteral("ROLLBACK TO ") + m_name);
    m_db.exec(QStringLiteral("RELEASE ") + m_name);
}
