/*
 * Makes the buttons and paged slip lists the communication tabs share, and refills a list from a
 * slip filter. slipList appends the caller's columns after the standard slip columns and lets them
 * give way first when space runs short; reload loads a PagedSlipList and hands it to the list,
 * returning its row count.
 */
#include "comm/ui/CommWidgets.h"

#include "edifact/PagedSlipList.h"
#include "widgets/CheckBoxList.h"
#include "widgets/PagedLists.h"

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
    // Names and answers give way before numbers and dates when not every column fits.
    QList<int> givingWay{SlipListing::Document, SlipListing::Payer, SlipListing::Response};
    for (int extra = 0; extra < extraColumns.size(); ++extra)
        givingWay << int(SlipListing::Total) + 1 + extra;
    return PagedLists::make(
        name,
        {SlipListing::columns() + extraColumns, SlipListing::columnKinds(), SlipListing::widestCells(), givingWay},
        parent);
}

int reload(CheckBoxList* list, Database& db, const SlipListing::Filter& filter)
{
    auto slips = std::make_unique<PagedSlipList>(db, filter);
    slips->load();
    PagedLists::reload(list, std::move(slips), false);
    return list->rowCount();
}

QString documentCount(int count)
{
    return QStringLiteral("Jumlah Dokumen : ") + QString::number(count);
}

} // namespace CommWidgets
