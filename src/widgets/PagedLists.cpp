/*
 * Builds check-box lists backed by a PagedCheckListModel and reloads them in place. reload swaps
 * in a new source while keeping the scroll position and the current row.
 */
#include "widgets/PagedLists.h"

#include "widgets/CheckBoxList.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace PagedLists {

CheckBoxList* make(const QString& name, const Columns& columns, QWidget* parent)
{
    auto* list = new CheckBoxList(parent);
    list->setObjectName(name);
    auto* model = new PagedCheckListModel(list);
    model->setColumns(columns.captions);
    for (int c = 0; c < columns.kinds.size(); ++c)
        model->setColumnKind(c, columns.kinds.at(c));
    list->setModel(model);
    list->selectAllButton()->setText(QStringLiteral("Select &All"));
    list->unselectAllButton()->setText(QStringLiteral("&Unselect All"));
    // Without auto-default, these buttons never become the dialog's default button and take Enter.
    list->selectAllButton()->setAutoDefault(false);
    list->unselectAllButton()->setAutoDefault(false);

    list->setColumnsGivingWay(columns.givingWay);
    list->fitColumnsTo(columns.widest);
    return list;
}

PagedCheckListModel* model(CheckBoxList* list)
{
    // This assumes the model was installed by make().
    return static_cast<PagedCheckListModel*>(list->model());
}

void reload(CheckBoxList* list, std::unique_ptr<PagedCheckListModel::Source> source, bool checked)
{
    QTreeView* view = list->view();
    PagedCheckListModel* paged = model(list);
    const int scroll = view->verticalScrollBar()->value();
    const int currentRow = list->currentRow();
    const qint64 current = paged->id(currentRow);
    paged->setSource(std::move(source), checked);
    // An id of 0 counts as no current row; otherwise the current row is found again by its id.
    const int kept = current != 0 ? paged->rowOfId(current) : -1;
    // The current row's id is gone, so the same position is used, clamped to the new length. For
    // example, row 10 with 4 rows listed gives 3, and an empty list gives -1.
    const int row = kept >= 0 ? kept : qMin(currentRow, paged->listedRows() - 1);
    paged->showRow(row);
    if (row >= 0)
        view->setCurrentIndex(paged->index(row, 0));
    // The scroll position is restored last, because setCurrentIndex may have scrolled the view.
    view->verticalScrollBar()->setValue(scroll);
}

} // namespace PagedLists
