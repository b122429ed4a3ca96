#include "comm/ui/CommWidgets.h"

#include "widgets/CheckBoxList.h"

#include <QPushButton>

namespace CommWidgets {

QPushButton* commandButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

CheckBoxList* slipList(const QString& name, const QStringList& extraColumns, QWidget* parent)
{
    auto* list = new CheckBoxList(parent);
    list->setObjectName(name);
    list->setColumns(SlipListing::columns() + extraColumns);
    list->setColumnKind(SlipListing::ApplicationDate, CheckBoxListModel::ColumnKind::Date);
    list->setColumnKind(SlipListing::SlipDate, CheckBoxListModel::ColumnKind::Date);
    list->setColumnKind(SlipListing::Total, CheckBoxListModel::ColumnKind::Number);
    // Names and answers give way before numbers and dates when not every column fits.
    QList<int> givingWay{SlipListing::Document, SlipListing::Payer, SlipListing::Response};
    for (int extra = 0; extra < extraColumns.size(); ++extra)
        givingWay << int(SlipListing::Total) + 1 + extra;
    list->setColumnsGivingWay(givingWay);
    list->selectAllButton()->setAutoDefault(false);
    list->unselectAllButton()->setAutoDefault(false);
    return list;
}

QList<CheckBoxListModel::Row> listRows(const QList<SlipListing::Row>& slips, int extraCells)
{
    QList<CheckBoxListModel::Row> rows;
    rows.reserve(slips.size());
    for (const SlipListing::Row& slip : slips) {
        QStringList cells = slip.cells;
        for (int i = 0; i < extraCells; ++i)
            cells.append(QString());
        rows.append({slip.car, std::move(cells), false});
    }
    return rows;
}

QString documentCount(int count)
{
    return QStringLiteral("Jumlah Dokumen : ") + QString::number(count);
}

} // namespace CommWidgets
