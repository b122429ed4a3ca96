/*
 * Holds status lines for a view in one column headed "Status Koneksi". append tells attached views
 * about one new row at the end, and clear tells them with a full model reset.
 */
#include "comm/ui/StatusLineModel.h"

void StatusLineModel::append(const QString& line)
{
    // The new row's index is the current count: the third line goes in at row 2.
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    endInsertRows();
}

void StatusLineModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

int StatusLineModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant StatusLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return m_lines.at(index.row());
}

QVariant StatusLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Status Koneksi");
    return QVariant();
}
