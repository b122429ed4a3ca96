/*
 * Counts slips into a running total and into groups keyed by status (TRA) and payment code
 * (KOD_P). count() feeds add() from a grouped query, merge() moves another counter's numbers in,
 * and write() adds both to SSPCP_COUNT and SSPCP_TALLY. write() empties the counter whether or not
 * it succeeded. The static helpers read the kept total or rebuild both tables from SSPCP.
 */
#include "core/SlipCount.h"

#include "core/Log.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"

#include <memory>

bool SlipCount::count(int sign, const QString& slips, const QVariantList& params)
{
    Statement st(m_db, QStringLiteral("SELECT a.TRA, a.KOD_P, count(*) FROM ") + slips +
                           QStringLiteral(" GROUP BY a.TRA, a.KOD_P"));
    st.bindAll(params);
    // With sign -1 each group's count goes in negative, so removing and then re-adding the same
    // three slips of one status and code nets 0, and write() skips that group.
    while (st.next())
        add(st.value(0), st.value(1), sign * st.value(2).toLongLong());
    if (!st.error().isEmpty()) {
        qCWarning(lcCore).noquote() << "slips cannot be counted:" << st.error();
        return false;
    }
    return true;
}

void SlipCount::add(const QVariant& status, const QVariant& code, qint64 slips)
{
    m_total += slips;
    // A slip without a status or code changes the total only, just as recount() leaves such slips
    // out of the tally.
    if (status.isNull() || code.isNull())
        return; // in no list
    addToGroup(status, code, slips);
}

void SlipCount::addToGroup(const QVariant& status, const QVariant& code, qint64 slips)
{
    // Two spellings of one code ("35" read from a file, 35 stored) may make two groups here; the
    // table stores both under the one code, so their numbers add up there.
    Group& group = m_groups[status.toString() + QLatin1Char('\n') + code.toString()];
    group.status = status;
    group.code = code;
    group.slips += slips;
}

void SlipCount::merge(SlipCount& other)
{
    m_total += other.m_total;
    for (const Group& group : std::as_const(other.m_groups))
        addToGroup(group.status, group.code, group.slips);
    other.m_total = 0;
    other.m_groups.clear();
}

bool SlipCount::write()
{
    bool ok = m_total == 0 ||
              (m_db.exec(QStringLiteral("UPDATE SSPCP_COUNT SET n = n + ?"), {m_total}) && m_db.changes() == 1);
    Statement add(m_db, QStringLiteral("UPDATE SSPCP_TALLY SET n = n + ? WHERE TRA = ? AND KOD_P = ?"));
    std::unique_ptr<Statement> start; // made when a status and code has no row yet
    const auto run = [&](Statement& st, const QVariantList& params) {
        st.reset();
        st.bindAll(params);
        if (st.exec())
            return true;
        qCWarning(lcCore).noquote() << "slip counts cannot be kept:" << st.error();
        return false;
    };
    // Because ok is part of the loop condition, the first failed group stops the loop and later
    // groups stay unwritten.
    for (auto it = m_groups.cbegin(); ok && it != m_groups.cend(); ++it) {
        if (it->slips == 0)
            continue;
        const QVariantList params{it->slips, it->status, it->code};
        ok = run(add, params);
        // The first slip of its status and code: the row is made (or found made by another
        // workstation meanwhile) and counted.
        if (ok && m_db.changes() == 0) {
            if (!start) {
                const QStringList key{QStringLiteral("TRA"), QStringLiteral("KOD_P")};
                start = std::make_unique<Statement>(
                    m_db, m_db.dialect().insertOrKeep(QStringLiteral("SSPCP_TALLY"),
                                                      key + QStringList{QStringLiteral("n")}, key));
            }
            // The row is made with n = 0 and then the same update adds the slips, so the count is
            // added once whether this workstation or another one inserted the row.
            ok = run(*start, {it->status, it->code, 0}) && run(add, params);
        }
    }
    // Cleared even after a failure, so a second write() never adds the same numbers twice.
    m_total = 0;
    m_groups.clear();
    return ok;
}

bool SlipCount::counted(Database& db, int sign, const QString& slips, const QVariantList& params)
{
    SlipCount change(db);
    return change.count(sign, slips, params) && change.write();
}

qint64 SlipCount::read(Database& db)
{
    const QVariant kept = db.scalar(QStringLiteral("SELECT n FROM SSPCP_COUNT LIMIT 1"));
    if (kept.isValid() && !kept.isNull())
        return kept.toLongLong();
    qCWarning(lcCore) << "slip count row missing; counting the table";
    return db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toLongLong();
}

bool SlipCount::recount(Database& db)
{
    // Each step runs only if the one before it succeeded. The tally is emptied and rebuilt rather
    // than updated, so groups that no longer have slips disappear.
    return db.exec(QStringLiteral("UPDATE SSPCP_COUNT SET n = (SELECT count(*) FROM SSPCP)")) && db.changes() == 1 &&
           db.exec(QStringLiteral("DELETE FROM SSPCP_TALLY")) &&
           db.exec(QStringLiteral("INSERT INTO SSPCP_TALLY (TRA, KOD_P, n) SELECT TRA, KOD_P, count(*) FROM SSPCP "
                                  "WHERE TRA IS NOT NULL AND KOD_P IS NOT NULL GROUP BY TRA, KOD_P"));
}
