#pragma once
#include "core/PagedSlipQuery.h"
#include "reports/SlipSearch.h"

// The slips a search finds, as the cells of SlipSearchModel's columns, read a page at a time as
// PagedSlipQuery reads them. Only slips with a payment code, and one this branch knows, are
// listed. A search of every slip (of one status or of all) is counted from the kept counts by
// status and payment code; any other search counts its slips.
class SlipSearchList : public PagedSlipQuery
{
public:
    SlipSearchList(Database& db, SlipSearch::Condition condition)
        : PagedSlipQuery(db), m_condition(std::move(condition))
    {
    }

protected:
    QString condition(QVariantList* params) const override;
    QString countQuery(QVariantList* params) const override;
    QString sortExpression(int column) const override;
    QString rowColumns() const override;
    Row readRow(const Statement& st, int first) const override;

private:
    SlipSearch::Condition m_condition;
};
