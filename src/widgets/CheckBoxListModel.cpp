/*
 * Keeps a check-box list's rows in memory, in the order they are displayed. setRows and addRow
 * place new rows in sorted order while a sort column is set, and sortRows reorders the whole list.
 * A key-to-row hash is rebuilt lazily by rowOfKey, and every method that replaces, inserts or
 * reorders rows marks it stale. Tick totals are kept through the base class's recountTicks and
 * addToTickCount.
 */
#include "widgets/CheckBoxListModel.h"

#include <algorithm>

CheckBoxListModel::CheckBoxListModel(QObject* parent) : TickedTableModel(parent) {}

void CheckBoxListModel::setColumns(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    // Each caption gets one kind, and every kind starts as Text.
    m_kinds = QList<ColumnKind>(captions.size(), ColumnKind::Text);
    // A column of -1 means no sort is in force, which is what the sortColumn() >= 0 checks test
    // for.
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
    // A model that isn't checkable holds no ticks, even if the incoming rows carry them.
    if (!m_checkable)
        for (Row& r : m_rows)
            r.checked = false;
    if (sortColumn() >= 0)
        sortRows();
    m_keyIndexValid = false;
    endResetModel();
    // Counted only after the reset, so the count comes from the new rows.
    recountTicks();
}

int CheckBoxListModel::addRow(const QString& key, const QStringList& cells, bool checked)
{
    // A row can't arrive ticked in a model that isn't checkable.
    checked = checked && m_checkable;
    Row row{key, cells, checked};
    int at = int(m_rows.size());
    if (sortColumn() >= 0) {
        // After every row that does not sort behind the new one, as a stable sort would place it.
        const ColumnKind kind = columnKind(sortColumn());
        // A row with fewer cells sorts by an empty string here, because value() returns an empty
        // string past the end.
        const QString k = row.cells.value(sortColumn());
        int lo = 0;
        int hi = at;
        // This is an upper-bound search. For example, ascending Number cells "1","2","2","3" with
        // a new "2": mid=2 is "2", which is not less, so lo=3; mid=3 is "3", which is greater, so
        // hi=3. The row goes in at 3, after both "2" rows.
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const QString m = m_rows.at(mid).cells.value(sortColumn());
            const bool newFirst =
                sortOrder() == Qt::AscendingOrder ? CellOrder::less(k, m, kind) : CellOrder::less(m, k, kind);
            if (newFirst)
                hi = mid;
            else
                lo = mid + 1;
        }
        at = lo;
    }
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, std::move(row));
    // Every row from `at` onward has moved down one, so the cached key positions are wrong.
    m_keyIndexValid = false;
    endInsertRows();
    // The tick count changes only after the insertion has been signalled.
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
    // The column is checked against the captions, so padding never grows a row past the column
    // count.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_captions.size())
        return;
    QStringList& cells = m_rows[row].cells;
    // A row may hold fewer cells than there are columns, so it is padded with empty strings up to
    // `column`.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

int CheckBoxListModel::rowOfKey(const QString& key) const
{
    // The hash is rebuilt only on the first lookup after a change, not on each change.
    if (!m_keyIndexValid) {
        m_keyIndex.clear();
        m_keyIndex.reserve(m_rows.size());
        // Backwards, so that with repeated keys the first row wins.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            m_keyIndex.insert(m_rows.at(i).key, i);
        m_keyIndexValid = true;
    }
    // A key that isn't listed gives -1.
    return m_keyIndex.value(key, -1);
}

// Returns, for each new position, the row index it held before the sort.
QList<int> CheckBoxListModel::sortRows()
{
    QStringList cells;
    cells.reserve(m_rows.size());
    for (const Row& r : m_rows)
        cells.append(r.cells.value(sortColumn()));
    const QList<int> oldRowOf = CellOrder::sorted(cells, columnKind(sortColumn()), sortOrder() == Qt::AscendingOrder);
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int old : oldRowOf)
        sorted.append(std::move(m_rows[old]));
    m_rows = std::move(sorted);
    m_keyIndexValid = false;
    return oldRowOf;
}

int CheckBoxListModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat list, so no row has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CheckBoxListModel::data(const QModelIndex& index, int role) const
{
    // isValid already rules out a negative row. The column isn't checked, because value() gives an
    // empty string past the end.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.cells.value(index.column());
    case Qt::ToolTipRole:
        // A narrowed column elides its text; the whole of it is one hover away.
        return r.cells.value(index.column());
    case Qt::CheckStateRole:
        // The tick comes from the base class's state, not straight from Row::checked.
        return tickState(index);
    case Qt::TextAlignmentRole:
        // Number columns are right-aligned; every other column uses the view's default alignment.
        if (columnKind(index.column()) == ColumnKind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case KeyRole:
        return r.key;
    default:
        return QVariant();
    }
}
