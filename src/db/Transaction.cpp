#include "db/Transaction.h"

#include "db/Database.h"
#include "db/SqlDialect.h"

#include <atomic>

namespace {
std::atomic<int> g_savepointCounter{0};
}

Transaction::Transaction(Database& db, Lock lock)
    : m_db(db), m_name(QStringLiteral("pabeka_sp%1").arg(++g_savepointCounter))
{
    // Only the outermost unit can take the lock; an inner one runs under its parent's.
    if (m_db.isOpen() && !m_db.inTransaction() && (lock == Lock::Now || m_db.dialect().savepointNeedsTransaction())) {
        m_outer = true;
        m_open = m_db.exec(m_db.dialect().begin(lock == Lock::Now));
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
        if (m_db.inTransaction())
            m_db.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_db.exec(QStringLiteral("ROLLBACK TO ") + m_name);
    m_db.exec(QStringLiteral("RELEASE ") + m_name);
}
