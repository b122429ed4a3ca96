#pragma once

class QAbstractItemModel;
class QTreeView;

// Gives a lookup-style list its usual look and behaviour: whole rows selected one at a time, no
// editing, alternating colours, and no sort until a heading is clicked (the rows keep the order of
// their query). The view is named ListView1, the name the lookup windows share.
void setUpReadOnlyList(QTreeView* view, QAbstractItemModel* model);
