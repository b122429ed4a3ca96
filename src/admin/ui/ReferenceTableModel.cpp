/*
 * Holds the rows as string lists and shows a sorted, filtered view of them. m_order holds source
 * rows in sort order. m_shown is m_order narrowed by the search text. Each row has one lower-case
 * haystack for searching. Views index m_shown, and sourceRow() and rowOfSource() translate between
 * shown and source rows. setRows() rebuilds everything, setSearchText() only refilters, and sort()
 * reorders while keeping the view's persistent indexes on the same source rows.
 */
#include "admin/ui/ReferenceTableModel.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

ReferenceTableModel::ReferenceTableModel(const QStringList& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns), m_kinds(columns.size(), ColumnKind::Text)
{
}

void ReferenceTableModel::setColumnKind(int column, ColumnKind kind)
{
    // An out-of-range column is ignored. A new kind takes effect at the next setRows() or sort().
    if (column >= 0 && column < m_kinds.size())
        m_kinds[column] = kind;
}

void ReferenceTableModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_haystacks.clear();
    m_haystacks.reserve(m_rows.size());
    for (const QStringList& row : m_rows)
        m_haystacks.append(row.join(QChar(0x1f)).toLower());
    // The order comes before the filter because applyFilter() walks m_order.
    applyOrder();
    applyFilter();
    endResetModel();
}

void ReferenceTableModel::setSearchText(const QString& text)
{
    const QString search = text.trimmed().toLower();
    // Blanks around the search are ignored. An unchanged search causes no reset, so the selection
    // survives.
    if (search == m_search)
        return;
    beginResetModel();
    m_search = search;
    applyFilter();
    endResetModel();
}

int ReferenceTableModel::sourceRow(int row) const
{
    // A row outside the shown rows gives -1.
    return row >= 0 && row < m_shown.size() ? m_shown[row] : -1;
}

int ReferenceTableModel::rowOfSource(int sourceRow) const
{
    // A source row hidden by the filter gives -1.
    return static_cast<int>(m_shown.indexOf(sourceRow));
}

QString ReferenceTableModel::cellText(int row, int column) const
{
    const int source = sourceRow(row);
    // value() gives an empty text for a column the row does not have.
    return source < 0 ? QString() : m_rows[source].value(column);
}

QString ReferenceTableModel::sortText(int sourceRow, int column) const
{
    const QString text = m_rows[sourceRow].value(column);
    // A non-date column, or a text shorter than 10 characters, sorts as it is.
    if (m_kinds.value(column) != ColumnKind::Date || text.size() < 10)
        return text;
    // "dd-MM-yyyy HH:mm:ss" sorts as "yyyyMMdd HH:mm:ss".
    return text.mid(6, 4) + text.mid(3, 2) + text.left(2) + text.mid(10);
}

void ReferenceTableModel::applyOrder()
{
    m_order.resize(m_rows.size());
    // The starting order is the query order; a negative sort column keeps it.
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortColumn < 0)
        return;
    QStringList keys;
    keys.reserve(m_rows.size());
    // Keys are built once per row, not inside the comparator.
    for (int r = 0; r < m_rows.size(); ++r)
        keys.append(sortText(r, m_sortColumn));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode puts "2" before "10", and case is ignored.
    collator.setNumericMode(true);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    // The sort is stable, so rows with equal keys keep their query order in either direction.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const int c = collator.compare(keys[a], keys[b]);
        return ascending ? c < 0 : c > 0;
    });
}

void ReferenceTableModel::applyFilter()
{
    if (m_search.isEmpty()) {
        m_shown = m_order;
        return;
    }
    m_shown.clear();
    for (const int r : m_order) {
        if (m_haystacks[r].contains(m_search))
            m_shown.append(r);
    }
}

int ReferenceTableModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int ReferenceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReferenceTableModel::data(const QModelIndex& index, int role) const
{
    // The tooltip carries the same text, so a cell cut short with "..." can be read whole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cellText(index.row(), index.column());
}

QVariant ReferenceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section);
    return {};
}

void ReferenceTableModel::sort(int column, Qt::SortOrder order)
{
    // A column past the end is ignored, while -1 goes through and restores the query order.
    if (column >= m_columns.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the current row and the selection, are noted as source rows
    // before the reorder and then mapped to their new rows.
    const QModelIndexList before = persistentIndexList();
    QList<int> sources;
    sources.reserve(before.size());
    for (const QModelIndex& i : before)
        sources.append(sourceRow(i.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    applyOrder();
    applyFilter();
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i) {
        const int row = rowOfSource(sources[i]);
        // A source row that is no longer shown becomes an invalid index.
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
