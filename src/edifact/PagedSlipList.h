#pragma once
#include "core/PagedSlipQuery.h"
#include "edifact/SlipListing.h"

// The slips of one list of the windows that move slips along their road (the EDIFACT window's
// READY and QUEUED lists, the communication window's queue and sent slips), as SlipListing cells,
// read a page at a time as PagedSlipQuery reads them.
//
// A whole list is counted from the kept counts by status and payment code (no row is read); one
// slip's list is counted.
class PagedSlipList : public PagedSlipQuery
{
public:
    PagedSlipList(Database& db, SlipListing::Filter filter) : PagedSlipQuery(db), m_filter(std::move(filter)) {}

protected:
    QString condition(QVariantList* params) const override;
    QString countQuery(QVariantList* params) const override;
    QString sortExpression(int column) const override;
    QString rowColumns() const override;
    Row readRow(const Statement& st, int first) const override;

private:
    SlipListing::Filter m_filter;
};
