#include "db/Transaction.h"

#include "db/Database.h"

#include <atomic>

namespace {
std::atomic<int> g_savepointCounter{0};
}

Transaction::Transaction(Database& db) : m_db(db), m_name(QStringLiteral("pabeka_sp%1").arg(++g_savepointCounter))
{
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
    if (!m_db.exec(QStringLiteral("RELEASE ") + m_name))
        return false;
    m_open = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_db.exec(QStringLiteral("ROLLBACK TO ") + m_name);
    m_db.exec(QStringLiteral("RELEASE ") + m_name);
    m_open = false;
}
