#include "widgets/CheckBoxListModel.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"

#include <algorithm>
#include <limits>
#include <numeric>

CheckBoxListModel::CheckBoxListModel(QObject* parent) : TickedTableModel(parent) {}

void CheckBoxListModel::setColumns(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    m_kinds = QList<ColumnKind>(captions.size(), ColumnKind::Text);
    setSortState(-1, Qt::AscendingOrder);
    endResetModel();
}

void CheckBoxListModel::setColumnKind(int column, ColumnKind kind)
{
    if (column >= 0 && column < m_kinds.size())
        m_kinds[column] = kind;
}

CheckBoxListModel::ColumnKind CheckBoxListModel::columnKind(int column) const
{
    return column >= 0 && column < m_kinds.size() ? m_kinds.at(column) : ColumnKind::Text;
}

void CheckBoxListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    if (sortColumn() >= 0)
        sortRows();
    m_keyIndexValid = false;
    endResetModel();
    recountTicks();
}

int CheckBoxListModel::addRow(const QString& key, const QStringList& cells, bool checked)
{
    Row row{key, cells, checked};
    int at = int(m_rows.size());
    if (sortColumn() >= 0) {
        // After every row that does not sort behind the new one, as a stable sort would place it.
        const ColumnKind kind = columnKind(sortColumn());
        const SortKey k = sortKey(row, sortColumn());
        int lo = 0;
        int hi = at;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const SortKey m = sortKey(m_rows.at(mid), sortColumn());
            const bool newFirst = sortOrder() == Qt::AscendingOrder ? lessThan(k, m, kind) : lessThan(m, k, kind);
            if (newFirst)
                hi = mid;
            else
                lo = mid + 1;
        }
        at = lo;
    }
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, std::move(row));
    m_keyIndexValid = false;
    endInsertRows();
    if (checked)
        addToTickCount(1);
    return at;
}

void CheckBoxListModel::clear()
{
    setRows({});
}

QString CheckBoxListModel::key(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : QString();
}

QString CheckBoxListModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).cells.value(column);
}

void CheckBoxListModel::setCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_captions.size())
        return;
    QStringList& cells = m_rows[row].cells;
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

int CheckBoxListModel::rowOfKey(const QString& key) const
{
    if (!m_keyIndexValid) {
        m_keyIndex.clear();
        m_keyIndex.reserve(m_rows.size());
        // Backwards, so that with repeated keys the first row wins.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            m_keyIndex.insert(m_rows.at(i).key, i);
        m_keyIndexValid = true;
    }
    return m_keyIndex.value(key, -1);
}

QStringList CheckBoxListModel::checkedKeys() const
{
    QStringList keys;
    keys.reserve(checkedCount());
    for (const Row& r : m_rows)
        if (r.checked)
            keys.append(r.key);
    return keys;
}

QList<int> CheckBoxListModel::sortRows()
{
    const ColumnKind kind = columnKind(sortColumn());
    QList<SortKey> keys;
    keys.reserve(m_rows.size());
    for (const Row& r : m_rows)
        keys.append(sortKey(r, sortColumn()));

    // Stable, so rows that compare equal keep the order they had, in either direction.
    QList<int> oldRowOf(m_rows.size());
    std::iota(oldRowOf.begin(), oldRowOf.end(), 0);
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    std::stable_sort(oldRowOf.begin(), oldRowOf.end(), [&](int a, int b) {
        return ascending ? lessThan(keys.at(a), keys.at(b), kind) : lessThan(keys.at(b), keys.at(a), kind);
    });

    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int old : oldRowOf)
        sorted.append(std::move(m_rows[old]));
    m_rows = std::move(sorted);
    m_keyIndexValid = false;
    return oldRowOf;
}

CheckBoxListModel::SortKey CheckBoxListModel::sortKey(const Row& row, int column) const
{
    const QString cell = row.cells.value(column);
    SortKey k;
    switch (columnKind(column)) {
    case ColumnKind::Number:
        k.number = AmountText::parseAmount(cell);
        break;
    case ColumnKind::Date: {
        const QDate d = DateHelpers::readDate(cell);
        k.number = d.isValid() ? double(d.toJulianDay()) : -std::numeric_limits<double>::infinity();
        break;
    }
    case ColumnKind::Text:
        k.text = cell;
        break;
    }
    return k;
}

bool CheckBoxListModel::lessThan(const SortKey& a, const SortKey& b, ColumnKind kind) const
{
    if (kind != ColumnKind::Text)
        return a.number < b.number;
    const int c = a.text.compare(b.text, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.text < b.text;
}

int CheckBoxListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CheckBoxListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant CheckBoxListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.cells.value(index.column());
    case Qt::CheckStateRole:
        return tickState(index);
    case Qt::TextAlignmentRole:
        if (columnKind(index.column()) == ColumnKind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case KeyRole:
        return r.key;
    default:
        return QVariant();
    }
}

QVariant CheckBoxListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    if (role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;
    return QVariant();
}
