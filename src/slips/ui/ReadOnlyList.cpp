/*
 * One setup for every lookup list's view.
 */
#include "slips/ui/ReadOnlyList.h"

#include <QHeaderView>
#include <QTreeView>

void setUpReadOnlyList(QTreeView* view, QAbstractItemModel* model)
{
    view->setObjectName(QStringLiteral("ListView1"));
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enabling sorting sorts at once by the indicator's section, so clearing it to -1 first keeps
    // the rows in their query order until a heading is clicked.
    view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
}
