#pragma once
#include "core/CellOrder.h"
#include "core/CheckListModel.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

// A check-box list over rows that stay in the database: the model knows how many rows there are
// and asks its source for ids, keys and cells a page at a time as the view shows them. Ticks live
// in a set of ids (with a flag for "all but these"), so ticking every row of a long list costs
// nothing; cells written by the window (a run's result) live beside them by id.
//
// Memory and time therefore follow what is on screen, not the length of the list. Sorting by a
// heading is the source's own where it can (a database orders the rows), otherwise the model reads
// the one column for every row once; the keys of the ticked rows are read without their cells.
class PagedCheckListModel : public CheckListModel
{
    Q_OBJECT

public:
    // The rows, loaded by the caller: the count is at hand; ids, keys and cells are read on
    // request, so a source may read its ids in list order only as far as they are asked for.
    class Source
    {
    public:
        struct Row
        {
            QString key;
            QStringList cells;
        };
        virtual ~Source() = default;
        virtual int count() const = 0;
        // The id at `row`; 0 for a row the source no longer holds (changed since it was counted).
        virtual qint64 id(int row) = 0;
        // The row of an id, -1 when the list does not hold it.
        virtual int rowOf(qint64 id) = 0;
        // `rows` rows from `first` on, in list order.
        virtual QList<Row> fetch(int first, int rows) = 0;
        // The keys alone of the same rows.
        virtual QStringList keys(int first, int rows) = 0;
        // One column's cells for every row, in list order.
        virtual QStringList column(int column) = 0;
        // New list order: place i takes the row that stood at newOrder[i].
        virtual void reorder(const QList<int>& newOrder) = 0;
        // Puts the rows in the order of `column` itself, when the source can ask its storage for
        // it; false leaves the order to the model (column() and reorder()).
        virtual bool sortBy(int /*column*/, bool /*ascending*/) { return false; }
        // After sortBy(): the row of an id among the rows the source holds at hand, -1 otherwise;
        // reads nothing.
        virtual int rowOfRead(qint64 /*id*/) const { return -1; }
    };

    static constexpr int kPageRows = 100;
    // Rows handed to the view at first, and again each time it scrolls to the end of them: a
    // view lays out every row it is given (about 0.15 microseconds a row), which for a list of
    // 900,000 sent slips took longer than reading its first page. A few thousand rows keep
    // opening a list the same for a thousand slips and a million.
    static constexpr int kShownRows = 5000;

    explicit PagedCheckListModel(QObject* parent = nullptr);
    ~PagedCheckListModel() override;

    // New columns: every kind back to Text, no sort column.
    void setColumns(const QStringList& captions);
    void setColumnKind(int column, CellOrder::Kind kind);

    // The rows of `source`, every one ticked or none. Cells written earlier stay with their ids.
    void setSource(std::unique_ptr<Source> source, bool checked);
    qint64 id(int row) const;
    // The row of an id, -1 when the list does not hold it.
    int rowOfId(qint64 id) const;

    QString key(int row) const override;
    int rowOfKey(const QString& key) const override;
    QString cellText(int row, int column) const override;
    void setCellText(int row, int column, const QString& text) override;
    bool isChecked(int row) const override;
    void setChecked(int row, bool checked) override;
    void checkAll() override;
    void uncheckAll() override;
    int checkedCount() const override;
    QStringList checkedKeys() const override;
    void sortByColumn(int column) override;
    int sortColumn() const override { return m_sortColumn; }
    Qt::SortOrder sortOrder() const override { return m_sortOrder; }

    int listedRows() const override { return m_count; }
    // Hands the view the rows up to `row` (and on to the end of their part).
    void showRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const Source::Row& row(int row) const;
    // Keys of rows from `first` on, remembered for rowOfKey().
    QStringList keys(int first, int rows) const;
    void setAllChecked(bool checked);
    void forgetPages();
    // True when the window wrote a cell of `column`: such a column sorts as it is shown.
    bool hasWrittenCells(int column) const;

    QList<CellOrder::Kind> m_kinds;
    std::unique_ptr<Source> m_source;
    int m_count = 0;
    int m_shown = 0; // rows handed to the view
    bool m_allChecked = false;
    QSet<qint64> m_exceptions; // ids ticked against m_allChecked
    QHash<qint64, QHash<int, QString>> m_written;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mutable QHash<int, QList<Source::Row>> m_pages;
    mutable QHash<QString, qint64> m_idOfKey;
};
