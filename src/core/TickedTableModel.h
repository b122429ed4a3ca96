#pragma once
#include "core/CheckListModel.h"

#include <QList>

// A check list whose subclass keeps its rows, their ticks included, in display order, so "the
// ticked rows in list order" is model order. This class keeps the count of ticked rows and sorts
// by a clicked heading through the subclass's sortRows(): ascending first, descending on a second
// click of the same heading, ascending again on a third. Ticking all or none is one signal, never
// one per row.
class TickedTableModel : public CheckListModel
{
    Q_OBJECT

public:
    using CheckListModel::CheckListModel;

    bool isChecked(int row) const override;
    void setChecked(int row, bool checked) override;
    void checkAll() override { setAllChecked(true); }
    void uncheckAll() override { setAllChecked(false); }
    int checkedCount() const override { return m_checkedCount; }
    QStringList checkedKeys() const override;

    void sortByColumn(int column) override;
    int sortColumn() const override { return m_sortColumn; }
    Qt::SortOrder sortOrder() const override { return m_sortOrder; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    virtual bool tick(int row) const = 0;
    virtual void setTick(int row, bool ticked) = 0;
    // Puts the rows in the order of sortColumn() and sortOrder(); returns, for each new row, the
    // row it came from.
    virtual QList<int> sortRows() = 0;

    // The tick box of a cell, for data(): checked or not in the first column, nothing elsewhere
    // (nor anywhere in a list without ticks).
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
