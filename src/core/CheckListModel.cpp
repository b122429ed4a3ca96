/*
 * Holds the table behaviour every tick list shares: the column count comes from the captions,
 * ticks can be edited only in column 0 while the list is checkable, and the headings give their
 * captions. Subclasses supply the rows and the sorting. After a subclass reorders its rows it
 * calls followRows(), so that persistent indexes, such as the current row and the selection, move
 * with their rows.
 */
#include "core/CheckListModel.h"

int CheckListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

void CheckListModel::setCheckable(bool checkable)
{
    // Ticks are cleared before the reset, so no row stays ticked once the tick boxes are gone.
    if (!checkable)
        uncheckAll();
    beginResetModel();
    m_checkable = checkable;
    endResetModel();
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_checkable || !index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Any value other than Qt::Checked, PartiallyChecked included, unticks the row.
    setChecked(index.row(), static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    // The view takes this as the order for a heading's first click.
    if (role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;
    return QVariant();
}

void CheckListModel::followRows(const QList<int>& oldRowOf)
{
    // Inverts the permutation: oldRowOf [2,0,1] gives newRowOf [1,2,0], which is the new place of
    // each old row.
    QList<int> newRowOf(oldRowOf.size());
    for (int i = 0; i < oldRowOf.size(); ++i)
        newRowOf[oldRowOf.at(i)] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf.value(i.row()), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
