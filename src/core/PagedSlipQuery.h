#pragma once
#include "core/PagedCheckListModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
class Statement;

// The slips (SSPCP a) of a list that pages from the database: those of a known payment code that
// a subclass's condition selects, newest receipt date first and the latest entered first within a
// day (slips without a receipt date last). A subclass says which slips, how a column sorts and how
// a row reads; the reading is done here, the same for every list.
//
// Loading counts the slips (countQuery()) and reads the first rowids. Further rowids are read in
// list order a chunk at a time, each chunk starting after the last (receipt date, rowid) read, as
// far as the list is shown or asked for: the first page of a list costs the same for a thousand
// slips and a million. Rows are read when the list shows them, a page at a time.
//
// Sorting by a heading asks the database for the new order the same way, a chunk at a time after
// the last (sort value, rowid) read, so the first page of a sorted list costs one ordered query
// however long the list, and the reverse order is the same query descending. Slips without a
// value in the sorted column come first ascending, last descending, as empty cells sort.
//
// A slip that changes after loading keeps its place (with empty cells once it is gone); rowids
// not read yet follow the database as it is when they are read.
class PagedSlipQuery : public PagedCheckListModel::Source
{
public:
    explicit PagedSlipQuery(Database& db) : m_db(db) {}

    // False when a query fails (logged, and in error()); the list is empty then.
    bool load();
    // The database's reason of the last failure of load().
    QString error() const { return m_error; }

    int count() const override { return m_count; }
    qint64 id(int row) override;
    int rowOf(qint64 id) override;
    QList<Row> fetch(int first, int rows) override;
    QStringList keys(int first, int rows) override;
    QStringList column(int column) override;
    void reorder(const QList<int>& newOrder) override;
    bool sortBy(int column, bool ascending) override;
    int rowOfRead(qint64 id) const override;

    // Pieces of sort expressions over SSPCP a. A stored date column ("yyyy-MM-dd", perhaps with a
    // time) as "yyyyMMdd" text, the form TAN_AP is kept in:
    static QString compactDate(const QString& column);
    // True for the slips whose payment code shows their basis document's date and number:
    static QString showsDocumentNumber();

protected:
    Database& database() const { return m_db; }

    // Which slips the list holds: a condition over SSPCP a, its values appended to `params`. Slips
    // whose payment code is unknown are left out besides.
    virtual QString condition(QVariantList* params) const = 0;
    // The query that counts the list, its values appended to `params`; by default the slips of
    // condition() are counted.
    virtual QString countQuery(QVariantList* params) const;
    // What the database orders `column` by, over SSPCP a, the way the column's cells sort: dates
    // as text that sorts in calendar order, texts without regard to case, amounts as numbers; null
    // where the cell is empty. Empty when the column cannot be sorted there.
    virtual QString sortExpression(int column) const = 0;
    // What a row is read from, for "select a.rowid, <rowColumns()> where a.rowid in (...)": the
    // columns over SSPCP a ending in their "from" clause.
    virtual QString rowColumns() const = 0;
    // The row of a statement over rowColumns() whose first column is column `first`.
    virtual Row readRow(const Statement& st, int first) const = 0;

private:
    // The order the rowids are read in: by `expression` over SSPCP a, ties by rowid, both in one
    // direction; the slips whose value is null form their own part, first or last.
    struct Order
    {
        QString expression;
        bool ascending = false;
        bool nullsFirst = false;
    };

    // The list's own order: newest receipt date first, the latest entered first within a day,
    // slips without a receipt date last.
    static Order listOrder() { return {QStringLiteral("a.TAN_RB"), false, false}; }
    // condition() with the known payment codes.
    QString where(QVariantList* params) const;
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
    // Reads the rows of `ids` (nonzero) with "<select> where a.rowid in (...)", the rowid first,
    // handing each statement row to `read`.
    template <typename Read> void readByRowid(const QString& select, const QList<qint64>& ids, Read read);
    void failed(const QString& what, const QString& error);

    Database& m_db;
    QString m_error;
    int m_count = 0;
    QList<qint64> m_ids; // the first rows, in list order
    QHash<qint64, int> m_rowOf;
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
