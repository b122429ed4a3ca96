/*
 * Shows a list whose rows come from a Source without loading them all. Rows are fetched a page at
 * a time into a bounded cache, and the view gets rows in blocks through fetchMore. Checks are one
 * all-checked flag plus a set of ids that differ from it, so checking every row costs nothing.
 * Cells the window writes are kept by id in m_written and override the source. Sorting goes to the
 * source where it can; otherwise the model sorts the column text itself and reorders the source.
 */
#include "core/PagedCheckListModel.h"

#include <algorithm>

namespace {
// Pages kept at once: a few screens of a long list, whatever its length.
constexpr int kKeptPages = 40;
// Keys read by one request when every key is wanted.
constexpr int kKeyRows = 500;
} // namespace

PagedCheckListModel::PagedCheckListModel(QObject* parent) : CheckListModel(parent) {}

PagedCheckListModel::~PagedCheckListModel() = default;

void PagedCheckListModel::setColumns(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    m_kinds = QList<CellOrder::Kind>(captions.size(), CellOrder::Kind::Text);
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
}

void PagedCheckListModel::setColumnKind(int column, CellOrder::Kind kind)
{
    if (column >= 0 && column < m_kinds.size())
        m_kinds[column] = kind;
}

void PagedCheckListModel::setSource(std::unique_ptr<Source> source, bool checked)
{
    beginResetModel();
    m_source = std::move(source);
    m_count = m_source ? m_source->count() : 0;
    // The view first sees at most one block of kShownRows; showRow grows it.
    m_shown = qMin(m_count, kShownRows);
    m_allChecked = checked && isCheckable();
    m_exceptions.clear();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    forgetPages();
    endResetModel();
    emit checkedCountChanged(checkedCount());
}

void PagedCheckListModel::forgetPages()
{
    m_pages.clear();
    m_idOfKey.clear();
}

qint64 PagedCheckListModel::id(int row) const
{
    // An out-of-range row gives id 0, which rowOfId and sortByColumn treat as no row.
    return row >= 0 && row < m_count ? m_source->id(row) : 0;
}

int PagedCheckListModel::rowOfId(qint64 id) const
{
    return m_count > 0 && id != 0 ? m_source->rowOf(id) : -1;
}

QStringList PagedCheckListModel::keys(int first, int rows) const
{
    const QStringList keys = m_source->keys(first, rows);
    // Empty keys are not remembered, so rowOfKey always finds them by scanning.
    for (int i = 0; i < keys.size(); ++i)
        if (!keys.at(i).isEmpty())
            m_idOfKey.insert(keys.at(i), m_source->id(first + i));
    return keys;
}

const PagedCheckListModel::Source::Row& PagedCheckListModel::row(int row) const
{
    static const Source::Row none;
    if (row < 0 || row >= m_count)
        return none;
    // Row r lives in page r / kPageRows at offset r % kPageRows; the last page is read short,
    // ending at m_count.
    const int page = row / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // A full cache is emptied as a whole instead of dropping one page, so it never holds more
        // than kKeptPages pages.
        if (m_pages.size() >= kKeptPages)
            m_pages.clear();
        const int first = page * kPageRows;
        QList<Source::Row> rows = m_source->fetch(first, qMin(kPageRows, m_count - first));
        for (int i = 0; i < rows.size(); ++i)
            m_idOfKey.insert(rows.at(i).key, m_source->id(first + i));
        it = m_pages.insert(page, std::move(rows));
    }
    const int at = row % kPageRows;
    // A source that returns fewer rows than asked gives the empty row for the missing ones instead
    // of reading past the list.
    return at < it->size() ? it->at(at) : none;
}

QString PagedCheckListModel::key(int row) const
{
    return this->row(row).key;
}

int PagedCheckListModel::rowOfKey(const QString& key) const
{
    // A key already seen maps straight to its id, and the source turns that id into its row in the
    // current order.
    if (const auto it = m_idOfKey.constFind(key); it != m_idOfKey.cend())
        return rowOfId(*it);
    // A key not seen yet is looked for among the keys alone (a run's keys were read as it started).
    for (int r = 0; r < m_count; r += kKeyRows) {
        const QStringList read = keys(r, qMin(kKeyRows, m_count - r));
        if (const qsizetype at = read.indexOf(key); at >= 0)
            return r + int(at);
    }
    return -1;
}

QString PagedCheckListModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_count)
        return QString();
    // Written text is keyed by id rather than row, so it follows its row through a sort.
    const auto written = m_written.constFind(m_source->id(row));
    if (written != m_written.cend() && written->contains(column))
        return written->value(column);
    return this->row(row).cells.value(column);
}

void PagedCheckListModel::setCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_count || column < 0 || column >= m_captions.size())
        return;
    m_written[m_source->id(row)].insert(column, text);
    // Rows at or past m_shown are not yet known to the view, so no change is signalled for them.
    if (row < m_shown) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

bool PagedCheckListModel::isChecked(int row) const
{
    // A row is checked when its id being in m_exceptions differs from m_allChecked: all checked
    // with the id excepted, or not all checked with the id listed.
    return row >= 0 && row < m_count && m_allChecked != m_exceptions.contains(m_source->id(row));
}

void PagedCheckListModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_count || isChecked(row) == checked || (checked && !isCheckable()))
        return;
    const qint64 id = m_source->id(row);
    // Moving a row to the common state removes its exception and moving it away adds one. Example:
    // with all checked, unticking row 5 adds its id and ticking it again removes it.
    if (checked == m_allChecked)
        m_exceptions.remove(id);
    else
        m_exceptions.insert(id);
    if (row < m_shown) {
        const QModelIndex changed = index(row, 0);
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
    }
    emit checkedCountChanged(checkedCount());
}

void PagedCheckListModel::checkAll()
{
    setAllChecked(true);
}

void PagedCheckListModel::uncheckAll()
{
    setAllChecked(false);
}

void PagedCheckListModel::setAllChecked(bool checked)
{
    if (checked && !isCheckable())
        return;
    m_allChecked = checked && isCheckable();
    m_exceptions.clear();
    if (m_shown > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, 0), {Qt::CheckStateRole});
    emit checkedCountChanged(checkedCount());
}

int PagedCheckListModel::checkedCount() const
{
    // Example: 1000 rows all checked with 3 exceptions gives 997; not all checked with 3
    // exceptions gives 3.
    return m_allChecked ? m_count - int(m_exceptions.size()) : int(m_exceptions.size());
}

QStringList PagedCheckListModel::checkedKeys() const
{
    QStringList result;
    if (m_allChecked) {
        result.reserve(checkedCount());
        // Read without remembering them: every key of a long list would fill memory.
        for (int r = 0; r < m_count; r += kKeyRows) {
            // Calling m_source->keys directly, rather than keys(), keeps these keys out of
            // m_idOfKey.
            const QStringList read = m_source->keys(r, qMin(kKeyRows, m_count - r));
            for (int i = 0; i < read.size(); ++i)
                if (!m_exceptions.contains(m_source->id(r + i)))
                    result.append(read.at(i));
        }
        return result;
    }
    // Rows ticked one by one have been on screen: their ids are at hand.
    QList<int> rows;
    for (const qint64 id : m_exceptions)
        if (const int r = rowOfId(id); r >= 0)
            rows.append(r);
    // Sorting the rows returns the keys in list order rather than in the set's order.
    std::sort(rows.begin(), rows.end());
    for (const int r : std::as_const(rows))
        result.append(keys(r, 1).value(0));
    return result;
}

bool PagedCheckListModel::hasWrittenCells(int column) const
{
    for (const QHash<int, QString>& cells : m_written)
        if (cells.contains(column))
            return true;
    return false;
}

void PagedCheckListModel::sortByColumn(int column)
{
    if (column < 0 || column >= m_captions.size() || !m_source)
        return;
    // A second click on an ascending column sorts it descending; any other click, a third
    // included, sorts ascending.
    const bool secondClick = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    const Qt::SortOrder order = secondClick ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QModelIndexList before = persistentIndexList();
    QList<qint64> idsBefore;
    idsBefore.reserve(before.size());
    // The ids behind the view's persistent indexes are taken before the order changes, so those
    // indexes can be moved to the rows' new places.
    for (const QModelIndex& i : before)
        idsBefore.append(id(i.row()));
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortColumn = column;
    m_sortOrder = order;
    // The source cannot see m_written, so it sorts only a column the window has not written into.
    // A false from sortBy also falls back to sorting here.
    if (!hasWrittenCells(column) && m_source->sortBy(column, order == Qt::AscendingOrder)) {
        forgetPages();
        // A row on screen keeps its mark where its new place is at hand; the list is not read
        // further for it.
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int row = idsBefore.at(i) != 0 ? m_source->rowOfRead(idsBefore.at(i)) : -1;
            after.append(row >= 0 ? index(row, before.at(i).column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return;
    }
    QStringList cells = m_source->column(column);
    // What the window wrote into a column sorts as it is shown.
    for (int r = 0; r < cells.size(); ++r) {
        const auto written = m_written.constFind(m_source->id(r));
        if (written != m_written.cend() && written->contains(column))
            cells[r] = written->value(column);
    }
    // sorted gives, for each new row, the old row it comes from. reorder applies that to the
    // source, and followRows is given the same list.
    const QList<int> oldRowOf = CellOrder::sorted(cells, m_kinds.value(column), m_sortOrder == Qt::AscendingOrder);
    m_source->reorder(oldRowOf);
    forgetPages();
    followRows(oldRowOf);
}

int PagedCheckListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

bool PagedCheckListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_shown < m_count;
}

void PagedCheckListModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        showRow(m_shown);
}

void PagedCheckListModel::showRow(int row)
{
    if (row < m_shown || row >= m_count)
        return;
    // The shown count rounds up to the end of the block that holds row, capped at m_count, so one
    // fetchMore adds one block.
    const int shown = qMin(m_count, (row / kShownRows + 1) * kShownRows);
    beginInsertRows(QModelIndex(), m_shown, shown - 1);
    m_shown = shown;
    endInsertRows();
}

QVariant PagedCheckListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // a cell narrowed to fit the screen shows its whole text on hovering
        return cellText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (isCheckable() && index.column() == 0)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        // Number columns are right-aligned; other kinds keep the view's default alignment.
        if (m_kinds.value(index.column()) == CellOrder::Kind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case KeyRole:
        return key(index.row());
    default:
        return QVariant();
    }
}
