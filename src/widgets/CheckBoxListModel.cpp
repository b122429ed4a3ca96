#include "widgets/CheckBoxListModel.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"

#include <algorithm>
#include <limits>
#include <numeric>

CheckBoxListModel::CheckBoxListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CheckBoxListModel::setColumns(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    m_kinds = QList<ColumnKind>(captions.size(), ColumnKind::Text);
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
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
    m_checkedCount = int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row& r) { return r.checked; }));
    if (m_sortColumn >= 0)
        sortRows();
    m_keyIndexValid = false;
    endResetModel();
    emit checkedCountChanged(m_checkedCount);
}

int CheckBoxListModel::addRow(const QString& key, const QStringList& cells, bool checked)
{
    Row row{key, cells, checked};
    int at = int(m_rows.size());
    if (m_sortColumn >= 0) {
        // After every row that does not sort behind the new one, as a stable sort would place it.
        const ColumnKind kind = columnKind(m_sortColumn);
        const SortKey k = sortKey(row, m_sortColumn);
        int lo = 0;
        int hi = at;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const SortKey m = sortKey(m_rows.at(mid), m_sortColumn);
            const bool newFirst = m_sortOrder == Qt::AscendingOrder ? lessThan(k, m, kind) : lessThan(m, k, kind);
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
    if (checked) {
        ++m_checkedCount;
        emit checkedCountChanged(m_checkedCount);
    }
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

bool CheckBoxListModel::isChecked(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).checked;
}

void CheckBoxListModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).checked == checked)
        return;
    m_rows[row].checked = checked;
    m_checkedCount += checked ? 1 : -1;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

void CheckBoxListModel::checkAll()
{
    setAllChecked(true);
}

void CheckBoxListModel::uncheckAll()
{
    setAllChecked(false);
}

void CheckBoxListModel::setAllChecked(bool checked)
{
    for (Row& r : m_rows)
        r.checked = checked;
    m_checkedCount = checked ? int(m_rows.size()) : 0;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

QStringList CheckBoxListModel::checkedKeys() const
{
    QStringList keys;
    keys.reserve(m_checkedCount);
    for (const Row& r : m_rows)
        if (r.checked)
            keys.append(r.key);
    return keys;
}

void CheckBoxListModel::sortByColumn(int column)
{
    if (column < 0 || column >= m_captions.size())
        return;
    const bool secondClick = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sort(column, secondClick ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CheckBoxListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_captions.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortColumn = column;
    m_sortOrder = order;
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

QList<int> CheckBoxListModel::sortRows()
{
    const ColumnKind kind = columnKind(m_sortColumn);
    QList<SortKey> keys;
    keys.reserve(m_rows.size());
    for (const Row& r : m_rows)
        keys.append(sortKey(r, m_sortColumn));

    // Stable, so rows that compare equal keep the order they had, in either direction.
    QList<int> oldRowOf(m_rows.size());
    std::iota(oldRowOf.begin(), oldRowOf.end(), 0);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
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
        if (index.column() == 0)
            return r.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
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

bool CheckBoxListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    setChecked(index.row(), static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckBoxListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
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
