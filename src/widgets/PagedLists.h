#pragma once
#include "core/CellOrder.h"
#include "core/PagedCheckListModel.h"

#include <QList>
#include <QStringList>
#include <memory>

class CheckBoxList;
class QWidget;

// Check-box lists whose rows stay in the database (PagedCheckListModel). Their columns are sized
// from the widest usual value of each column instead of from every row, which would read the whole
// list; when not all fit, the free texts give way first (CheckBoxList::fitColumns), and a cut text
// shows whole on hovering.
namespace PagedLists {

struct Columns
{
    QStringList captions;
    QList<CellOrder::Kind> kinds; // one per column; a missing one is Text
    QStringList widest;           // the widest usual value of each column, "" where the heading is wider
    QList<int> givingWay;         // the free texts, narrowed first when not every column fits
};

CheckBoxList* make(const QString& name, const Columns& columns, QWidget* parent);
PagedCheckListModel* model(CheckBoxList* list);
// The rows of a loaded `source`, every row ticked or none, keeping the reader's place: the same top
// of the view and the same current row when it is still listed.
void reload(CheckBoxList* list, std::unique_ptr<PagedCheckListModel::Source> source, bool checked);

} // namespace PagedLists
