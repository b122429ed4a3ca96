#pragma once
#include <QAbstractTableModel>
#include <QList>

// A table whose rows carry a tick box in their first column and that sorts by a clicked heading:
// ascending first, descending on a second click of the same heading, ascending again on a third.
//
// The subclass keeps its rows, their ticks included, in display order, so "the ticked rows in
// list order" is model order. This class keeps the count of ticked rows, answers the tick box's
// roles, and moves the view's current row and selection along with their rows when a sort
// reorders them. Ticking all or none is one signal, never one per row.
class TickedTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void checkAll() { setAllChecked(true); }
    void uncheckAll() { setAllChecked(false); }
    int checkedCount() const { return m_checkedCount; }

    // What a click on a column heading does.
    void sortByColumn(int column);
    // -1 while no sort is in force.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void checkedCountChanged(int count);

protected:
    virtual bool tick(int row) const = 0;
    virtual void setTick(int row, bool ticked) = 0;
    // Puts the rows in the order of sortColumn() and sortOrder(); returns, for each new row, the
    // row it came from.
    virtual QList<int> sortRows() = 0;

    // The tick box of a cell, for data(): checked or not in the first column, nothing elsewhere.
    QVariant tickState(const QModelIndex& index) const;
    // After rows came or went: the count moves by `delta` (or is counted again) and is announced.
    void addToTickCount(int delta);
    void recountTicks();
    void setSortState(int column, Qt::SortOrder order);

private:
    void setAllChecked(bool checked);

    int m_checkedCount = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
