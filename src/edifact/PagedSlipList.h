#pragma once
#include "core/PagedCheckListModel.h"
#include "edifact/SlipListing.h"

#include <QList>
#include <QStringList>

class Database;

// The slips of one list of the windows that move slips along their road (the EDIFACT window's
// READY and QUEUED lists, the communication window's queue and sent slips), as SlipListing cells,
// newest receipt date first and the latest entered first within a day.
//
// Loading reads only the rowids in list order; for one status they come from the status index
// (TRA, TAN_RB, KOD_P) alone, so a million slips with forty thousand READY ones load in
// milliseconds and a few hundred kilobytes. Rows are read when the list shows them, a page at a
// time.
class PagedSlipList : public PagedCheckListModel::Source
{
public:
    PagedSlipList(Database& db, SlipListing::Filter filter) : m_db(db), m_filter(std::move(filter)) {}

    // False when the query fails (logged); the list is empty then.
    bool load();

    int count() const override { return int(m_ids.size()); }
    qint64 id(int row) const override { return m_ids.value(row); }
    QList<Row> fetch(int first, int rows) override;
    QStringList column(int column) override;
    void reorder(const QList<int>& newOrder) override;

private:
    Database& m_db;
    SlipListing::Filter m_filter;
    QList<qint64> m_ids;
};
