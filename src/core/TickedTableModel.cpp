/*
 * Keeps a running count of ticked rows over the subclass's tick storage and turns heading clicks
 * into sorts. Each tick change emits dataChanged for column 0 and then checkedCountChanged.
 * Subclasses that add or remove rows call addToTickCount or recountTicks to keep the count equal
 * to the stored ticks. A sort announces the layout change, records the column and order, and hands
 * sortRows' row mapping to followRows.
 */
#include "core/TickedTableModel.h"

bool TickedTableModel::isChecked(int row) const
{
    return row >= 0 && row < rowCount() && tick(row);
}

void TickedTableModel::setChecked(int row, bool checked)
{
    // A row already in that state, or ticking in a list without ticks, changes nothing and emits
    // nothing, so the count cannot drift.
    if (row < 0 || row >= rowCount() || tick(row) == checked || (checked && !isCheckable()))
        return;
    setTick(row, checked);
    m_checkedCount += checked ? 1 : -1;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

QStringList TickedTableModel::checkedKeys() const
{
    QStringList keys;
    keys.reserve(m_checkedCount);
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (tick(row))
            keys << key(row);
    }
    return keys;
}

void TickedTableModel::setAllChecked(bool checked)
{
    if (checked && !isCheckable())
        return;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        setTick(row, checked);
    // The count is set outright rather than adjusted, because any number of rows may have been
    // ticked before.
    m_checkedCount = checked ? rows : 0;
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

void TickedTableModel::addToTickCount(int delta)
{
    if (delta == 0)
        return;
    m_checkedCount += delta;
    emit checkedCountChanged(m_checkedCount);
}

void TickedTableModel::recountTicks()
{
    int count = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        count += tick(row) ? 1 : 0;
    m_checkedCount = count;
    emit checkedCountChanged(m_checkedCount);
}

void TickedTableModel::setSortState(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
}

void TickedTableModel::sortByColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // A click on the current ascending column sorts descending. Any other click, including one on
    // a column sorted descending, sorts ascending.
    const bool secondClick = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sort(column, secondClick ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TickedTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    setSortState(column, order);
    followRows(sortRows());
}

QVariant TickedTableModel::tickState(const QModelIndex& index) const
{
    if (!isCheckable() || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    return tick(index.row()) ? Qt::Checked : Qt::Unchecked;
}
