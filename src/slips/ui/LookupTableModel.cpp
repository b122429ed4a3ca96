/*
 * Holds the rows as plain string lists under fixed column titles. setRows replaces them all inside
 * a model reset, and sort reorders m_rows in place between layout-change signals.
 */
#include "slips/ui/LookupTableModel.h"

#include <algorithm>

LookupTableModel::LookupTableModel(const QStringList& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

void LookupTableModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int LookupTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LookupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant LookupTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // A row shorter than the columns shows an empty cell; the tooltip repeats the cell text.
    return m_rows.at(index.row()).value(index.column());
}

QVariant LookupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section);
    return {};
}

void LookupTableModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the titles, such as -1, leaves the rows as they are.
    if (column < 0 || column >= m_columns.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Only the column set by setNumericColumn compares as numbers; text that is not a number
    // counts as 0.
    const bool numeric = column == m_numeric;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QStringList& a, const QStringList& b) {
        const bool less = numeric ? a.value(column).toDouble() < b.value(column).toDouble()
                                  : QString::localeAwareCompare(a.value(column), b.value(column)) < 0;
        const bool greater = numeric ? b.value(column).toDouble() < a.value(column).toDouble()
                                     : QString::localeAwareCompare(b.value(column), a.value(column)) < 0;
        // Descending uses the mirrored test, so equal keys compare false both ways and stable_sort
        // keeps their previous order.
        return order == Qt::AscendingOrder ? less : greater;
    });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
