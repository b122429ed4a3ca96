#include "widgets/CheckBoxList.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

CheckBoxList::CheckBoxList(QWidget* parent)
    : QWidget(parent), m_rows(new CheckBoxListModel(this)), m_model(m_rows), m_view(new QTreeView(this)),
      m_selectAll(new QPushButton(QStringLiteral("Select All"), this)),
      m_unselectAll(new QPushButton(QStringLiteral("UnSelect All"), this)), m_counter(new QLabel(this))
{
    m_view->setObjectName(QStringLiteral("list"));
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_unselectAll->setObjectName(QStringLiteral("unselectAll"));
    m_counter->setObjectName(QStringLiteral("counter"));

    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height; without this the view measures all rows of a long list.
    m_view->setUniformRowHeights(true);
    // The list sorts itself by our own heading rule, not the view's.
    m_view->setSortingEnabled(false);
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_unselectAll);
    buttons->addStretch(1);
    buttons->addWidget(m_counter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    connect(m_selectAll, &QPushButton::clicked, this, &CheckBoxList::selectAll);
    connect(m_unselectAll, &QPushButton::clicked, this, &CheckBoxList::unselectAll);
    connect(header, &QHeaderView::sectionClicked, this, &CheckBoxList::sortByColumn);
    connect(m_view, &QTreeView::activated, this, [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    connectModel();
    m_view->viewport()->installEventFilter(this);
    updateCounter();
}

void CheckBoxList::setModel(CheckListModel* model)
{
    disconnect(m_model, nullptr, this, nullptr);
    m_model = model ? model : m_rows;
    m_view->setModel(m_model);
    connectModel();
    showSortIndicator();
    updateCounter();
}

void CheckBoxList::connectModel()
{
    connect(m_model, &CheckListModel::checkedCountChanged, this, [this](int count) {
        updateCounter();
        emit checkedCountChanged(count);
    });
    // The view ticks only through the tick box's own cell, and a click elsewhere on the row moves
    // the cursor off it; Space is taken here so it ticks the row wherever the cursor stands.
    m_view->installEventFilter(this);
    // New columns or rows forget the sort, and so does the heading.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CheckBoxList::showSortIndicator);
}

void CheckBoxList::setCheckable(bool checkable)
{
    m_model->setCheckable(checkable);
    m_selectAll->setVisible(checkable);
    m_unselectAll->setVisible(checkable);
    m_counter->setVisible(checkable);
}

void CheckBoxList::fitColumns()
{
    QHeaderView* header = m_view->header();
    m_contentWidths.clear();
    for (int c = 0; c < header->count(); ++c)
        m_contentWidths.append(qMax(widestCell(c), header->sectionSizeHint(c)));
    applyColumnWidths();
}

void CheckBoxList::fitColumnsTo(const QStringList& widest)
{
    QHeaderView* header = m_view->header();
    const QFontMetrics metrics(m_view->font());
    m_contentWidths.clear();
    for (int c = 0; c < header->count(); ++c) {
        const int cell =
            metrics.horizontalAdvance(widest.value(c)) + 2 * metrics.averageCharWidth() + (c == 0 ? 24 : 0);
        m_contentWidths.append(qMax(cell, header->sectionSizeHint(c)));
    }
    applyColumnWidths();
}

int CheckBoxList::widestCell(int column) const
{
    // Measuring every cell of a long list costs more than opening it: the longest texts are the
    // widest ones but for the odd narrow or broad letter, so only a few of them are measured.
    // (Every cell text is read, so this is for lists held in memory, not paged ones.)
    constexpr int kMeasured = 4;
    QList<QPair<qsizetype, int>> longest; // text length, row; longest first
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const qsizetype length = m_model->cellText(r, column).size();
        if (longest.size() == kMeasured && length <= longest.constLast().first)
            continue;
        auto at = std::find_if(longest.begin(), longest.end(), [length](const auto& e) { return e.first < length; });
        longest.insert(at, {length, r});
        if (longest.size() > kMeasured)
            longest.removeLast();
    }
    int widest = 0;
    for (const auto& [length, row] : std::as_const(longest))
        widest = qMax(widest, m_view->sizeHintForIndex(m_model->index(row, column)).width());
    return widest;
}

void CheckBoxList::applyColumnWidths()
{
    QHeaderView* header = m_view->header();
    if (m_contentWidths.isEmpty() || m_contentWidths.size() != header->count())
        return;
    const int available = m_view->viewport()->width();
    QList<int> floors;
    for (int c = 0; c < header->count(); ++c)
        floors.append(qMin(header->sectionSizeHint(c), m_contentWidths.at(c)));
    bool onlyGivingWay = false;
    const auto widthsUnder = [&](int cap) {
        QList<int> w;
        for (int c = 0; c < m_contentWidths.size(); ++c) {
            const bool narrowed = !onlyGivingWay || m_givingWay.contains(c);
            w.append(narrowed ? qMax(qMin(m_contentWidths.at(c), cap), floors.at(c)) : m_contentWidths.at(c));
        }
        return w;
    };
    const auto sum = [](const QList<int>& w) { return std::accumulate(w.cbegin(), w.cend(), 0); };
    onlyGivingWay = !m_givingWay.isEmpty();
    if (onlyGivingWay && sum(widthsUnder(0)) > available)
        onlyGivingWay = false; // the free texts alone cannot make room: every column gives way
    // The widest cap on any one column that still lets all of them fit.
    int lo = 0;
    int hi = *std::max_element(m_contentWidths.cbegin(), m_contentWidths.cend());
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (sum(widthsUnder(mid)) <= available)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QList<int> widths = widthsUnder(lo);
    for (int c = 0; c < widths.size(); ++c)
        header->resizeSection(c, widths.at(c));
}

void CheckBoxList::setColumnsGivingWay(const QList<int>& columns)
{
    m_givingWay = columns;
    applyColumnWidths();
}

void CheckBoxList::setCounterPrefix(const QString& prefix)
{
    m_counterPrefix = prefix;
    updateCounter();
}

int CheckBoxList::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool CheckBoxList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            const int row = currentRow();
            if (row >= 0)
                setChecked(row, !isChecked(row));
            return true;
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && !m_contentWidths.isEmpty())
        applyColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void CheckBoxList::sortByColumn(int column)
{
    // A long list is ordered by the database: the cursor says the click was taken.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->sortByColumn(column);
    QApplication::restoreOverrideCursor();
    showSortIndicator();
}

void CheckBoxList::showSortIndicator()
{
    m_view->header()->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
}

void CheckBoxList::updateCounter()
{
    m_counter->setText(m_counterPrefix + QString::number(m_model->checkedCount()));
}
