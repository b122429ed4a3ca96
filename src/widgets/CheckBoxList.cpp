#include "widgets/CheckBoxList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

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
    // New columns or rows forget the sort, and so does the heading.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CheckBoxList::showSortIndicator);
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
