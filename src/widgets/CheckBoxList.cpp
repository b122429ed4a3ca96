#include "widgets/CheckBoxList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

CheckBoxList::CheckBoxList(QWidget* parent)
    : QWidget(parent), m_model(new CheckBoxListModel(this)), m_view(new QTreeView(this)),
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
    connect(m_model, &CheckBoxListModel::checkedCountChanged, this, [this](int count) {
        updateCounter();
        emit checkedCountChanged(count);
    });
    // The view ticks only through the tick box's own cell, and a click elsewhere on the row moves
    // the cursor off it; Space is taken here so it ticks the row wherever the cursor stands.
    m_view->installEventFilter(this);
    // New columns forget the sort, and so does the heading.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CheckBoxList::showSortIndicator);
    updateCounter();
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
    return QWidget::eventFilter(watched, event);
}

void CheckBoxList::sortByColumn(int column)
{
    m_model->sortByColumn(column);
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
