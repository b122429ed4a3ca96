#pragma once
#include "core/PagedCheckListModel.h"
#include "edifact/SlipListing.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class Database;

// The slips of one list of the windows that move slips along their road (the EDIFACT window's
// READY and QUEUED lists, the communication window's queue and sent slips), as SlipListing cells,
// newest receipt date first and the latest entered first within a day (slips without a receipt
// date last).
//
// Loading takes the number of slips from the kept counts by status and payment code (no row is
// read) and reads the first rowids. Further rowids are read in list order a chunk at a time, each
// chunk starting after the last (receipt date, rowid) read, as far as the list is shown or asked
// for: the first page of a list costs the same for a thousand slips and a million. Rows are read
// when the list shows them, a page at a time.
//
// Sorting by a heading asks the database for the new order the same way, a chunk at a time after
// the last (sort value, rowid) read, so the first page of a sorted list costs one ordered query
// however long the list, and the reverse order is the same query descending. Slips without a
// value in the sorted column come first ascending, last descending, as empty cells sort.
//
// A slip that changes after loading keeps its place (with empty cells once it is gone); rowids
// not read yet follow the database as it is when they are read.
class PagedSlipList : public PagedCheckListModel::Source
{
public:
    PagedSlipList(Database& db, SlipListing::Filter filter) : m_db(db), m_filter(std::move(filter)) {}

    // False when the query fails (logged); the list is empty then.
    bool load();

    int count() const override { return m_count; }
    qint64 id(int row) override;
    int rowOf(qint64 id) override;
    QList<Row> fetch(int first, int rows) override;
    QStringList keys(int first, int rows) override;
    QStringList column(int column) override;
    void reorder(const QList<int>& newOrder) override;
    bool sortBy(int column, bool ascending) override;
    int rowOfRead(qint64 id) const override;

private:
    // The order the rowids are read in: by `expression` over SSPCP a, ties by rowid, both in one
    // direction; the slips whose value is null form their own part, first or last.
    struct Order
    {
        QString expression;
        bool ascending = false;
        bool nullsFirst = false;
    };

    // Forgets the rowids read and reads the first chunk in `order`; false when a query fails.
    bool restart(const Order& order);
    // True while the rowids read are those of the slips without a value.
    bool inNullPart() const { return m_order.nullsFirst != m_secondPart; }
    // Reads rowids in list order until `rows` are known or the list ends; false when a query fails.
    bool readIds(int rows);
    // One chunk of at most `limit` rowids after the last one read; the number read, -1 on failure.
    int readChunk(int limit);
    // True when the rowids read so far go past the place of slip `id` whose sort value is `value`
    // (in the list's own order only; a sorted list reads on to the end instead).
    bool readPast(const QVariant& value, qint64 id) const;
    // The rowids from `first` to `end` (exclusive), 0 for a row no longer held.
    QList<qint64> idsOf(int first, int end);
    void remember(qint64 id);

    Database& m_db;
    SlipListing::Filter m_filter;
    int m_count = 0;
    QList<qint64> m_ids; // the first rows, in list order
    QHash<qint64, int> m_rowOf;
    // The list's own order: newest receipt date first, the latest entered first within a day,
    // slips without a receipt date last.
    static Order listOrder() { return {QStringLiteral("a.TAN_RB"), false, false}; }
    Order m_order = listOrder();
    bool m_sorted = false;
    // Where the next chunk starts: in the first part of the order, then (m_secondPart) in the
    // other; after the last id read (and its sort value m_lastValue) once the part has begun.
    // Every id is read when m_complete.
    QVariant m_lastValue;
    bool m_secondPart = false;
    bool m_begun = false;
    bool m_complete = false;
};
