#include "maintenance/ui/MaintenanceWidgets.h"

#include "widgets/CheckBoxList.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {
const QString kFound = QStringLiteral("SSPCP yang ditemukan : ");
}

namespace MaintenanceWidgets {

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

CheckBoxList* slipList(const QStringList& columns, QWidget* parent)
{
    auto* list = new CheckBoxList(parent);
    list->setObjectName(QStringLiteral("lvSlips"));
    list->setColumns(columns);
    list->setColumnKind(SlipLists::SlipDate, CheckBoxListModel::ColumnKind::Date);
    if (columns.size() > SlipLists::Total)
        list->setColumnKind(SlipLists::Total, CheckBoxListModel::ColumnKind::Number);
    list->selectAllButton()->setText(QStringLiteral("Select &All"));
    list->unselectAllButton()->setText(QStringLiteral("&UnSelect All"));
    list->selectAllButton()->setObjectName(QStringLiteral("cmdSelectAll"));
    list->unselectAllButton()->setObjectName(QStringLiteral("cmdUnselectAll"));
    list->selectAllButton()->setAutoDefault(false);
    list->unselectAllButton()->setAutoDefault(false);
    list->counterLabel()->hide();
    list->view()->header()->setStretchLastSection(true);
    return list;
}

QLabel* countLabel(QWidget* parent)
{
    auto* label = new QLabel(kFound + QLatin1Char('0'), parent);
    label->setObjectName(QStringLiteral("lblCount"));
    return label;
}

void fill(CheckBoxList* list, QLabel* count, const QList<SlipLists::Row>& rows)
{
    QList<CheckBoxListModel::Row> items;
    items.reserve(rows.size());
    for (const SlipLists::Row& row : rows)
        items.append({row.car, row.cells, false});
    list->setRows(std::move(items));
    count->setText(kFound + QString::number(rows.size()));
    QHeaderView* header = list->view()->header();
    for (int c = 0; c < header->count(); ++c) {
        list->view()->resizeColumnToContents(c);
        // A long name must not push the other columns out of sight.
        header->resizeSection(c, qMin(header->sectionSize(c), 280));
    }
}

} // namespace MaintenanceWidgets
