#include "core/TickedTableModel.h"

bool TickedTableModel::isChecked(int row) const
{
    return row >= 0 && row < rowCount() && tick(row);
}

void TickedTableModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount() || tick(row) == checked)
        return;
    setTick(row, checked);
    m_checkedCount += checked ? 1 : -1;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

void TickedTableModel::setAllChecked(bool checked)
{
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        setTick(row, checked);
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
    const bool secondClick = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sort(column, secondClick ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TickedTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    setSortState(column, order);
    const QList<int> oldRowOf = sortRows();

    // The current row and the selection follow their rows to the new places.
    QList<int> newRowOf(oldRowOf.size());
    for (int i = 0; i < oldRowOf.size(); ++i)
        newRowOf[oldRowOf.at(i)] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf.at(i.row()), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant TickedTableModel::tickState(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    return tick(index.row()) ? Qt::Checked : Qt::Unchecked;
}

bool TickedTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    setChecked(index.row(), static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    return true;
}

Qt::ItemFlags TickedTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
