#include "edifact/PagedSlipList.h"

QString PagedSlipList::condition(QVariantList* params) const
{
    return SlipListing::condition(m_filter, params);
}

QString PagedSlipList::countQuery(QVariantList* params) const
{
    // The number of a whole list comes from the kept counts by status and code (SlipCount), the
    // same for a thousand slips and a million; one slip's list is counted.
    if (!m_filter.car.isEmpty())
        return PagedSlipQuery::countQuery(params);
    return QStringLiteral("SELECT coalesce(sum(a.n), 0) FROM SSPCP_TALLY a WHERE ") +
           SlipListing::condition(m_filter, params) +
           QStringLiteral(" AND a.KOD_P IN (SELECT KDDOK FROM kode_pembayaran)");
}

QString PagedSlipList::sortExpression(int column) const
{
    return SlipListing::sortExpression(SlipListing::Column(column), m_filter);
}

QString PagedSlipList::rowColumns() const
{
    return SlipListing::selectedColumns();
}

PagedSlipList::Row PagedSlipList::readRow(const Statement& st, int first) const
{
    SlipListing::Row slip = SlipListing::readRow(st, first, m_filter);
    return {std::move(slip.car), std::move(slip.cells)};
}
