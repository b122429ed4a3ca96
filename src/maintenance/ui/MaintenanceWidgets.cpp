/*
 * Builds the widgets that every maintenance tab shares, so each tab's list, count label, buttons
 * and file dialogs look and behave the same way. A tab makes its list with slipList and its label
 * with countLabel, and places both with bottomRow. After each search or file read it calls fill.
 * countLabel and fill write the same kFound prefix, so the label keeps one form from "0" to the
 * real count.
 */
#include "maintenance/ui/MaintenanceWidgets.h"

#include "widgets/CheckBoxList.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {
const QString kFound = QStringLiteral("SSPCP yang ditemukan : ");
} // namespace

namespace MaintenanceWidgets {

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Turning off autoDefault keeps the button from becoming the default button, so pressing Enter
    // in a date or path box does not press whichever button is near it.
    b->setAutoDefault(false);
    return b;
}

void tabOrder(const QList<QWidget*>& widgets)
{
    // Each widget is linked to the one before it, starting at the second one, so a list of zero or
    // one widget sets no order at all.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

CheckBoxList* slipList(const QStringList& columns, QWidget* parent)
{
    auto* list = new CheckBoxList(parent);
    list->setObjectName(QStringLiteral("lvSlips"));
    list->setColumns(columns);
    list->setColumnKind(SlipLists::SlipDate, CheckBoxListModel::ColumnKind::Date);
    // The Total column only exists in some column sets. Its kind is set only when that index is
    // inside the list, so a shorter set of columns is left as it is.
    if (columns.size() > SlipLists::Total)
        list->setColumnKind(SlipLists::Total, CheckBoxListModel::ColumnKind::Number);
    list->selectAllButton()->setText(QStringLiteral("Select &All"));
    list->unselectAllButton()->setText(QStringLiteral("&UnSelect All"));
    list->selectAllButton()->setObjectName(QStringLiteral("cmdSelectAll"));
    list->unselectAllButton()->setObjectName(QStringLiteral("cmdUnselectAll"));
    list->selectAllButton()->setAutoDefault(false);
    list->unselectAllButton()->setAutoDefault(false);
    // The tabs show their own count of rows found in countLabel, so the list's own tick counter
    // stays hidden.
    list->counterLabel()->hide();
    list->view()->header()->setStretchLastSection(true);
    // Every column stays in sight; names give way before numbers and dates.
    list->setColumnsGivingWay({SlipLists::Document, SlipLists::Payer, SlipLists::Response});
    list->fitColumns(); // an empty list shows its headings whole
    return list;
}

QLabel* countLabel(QWidget* parent)
{
    auto* label = new QLabel(kFound + QLatin1Char('0'), parent);
    label->setObjectName(QStringLiteral("lblCount"));
    return label;
}

QHBoxLayout* bottomRow(CheckBoxList* list, QLabel* count)
{
    auto* row = new QHBoxLayout;
    row->addWidget(list->selectAllButton());
    row->addWidget(list->unselectAllButton());
    row->addSpacing(16);
    row->addWidget(count);
    row->addStretch(1);
    return row;
}

QString choosePath(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    QFileDialog dialog(parent, caption, start);
    dialog.setObjectName(QStringLiteral("dlgPath"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An empty filter means a folder is wanted: only folders are shown and one can be chosen.
    // Otherwise the dialog picks one existing file that matches the filter.
    if (filter.isEmpty()) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(filter);
    }
    // Cancelling, or accepting with nothing selected, gives an empty string, and callers then keep
    // their current path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

void fill(CheckBoxList* list, QLabel* count, const QList<SlipLists::Row>& rows)
{
    QList<CheckBoxListModel::Row> items;
    items.reserve(rows.size());
    for (const SlipLists::Row& row : rows)
        items.append({row.car, row.cells, false});
    list->setRows(std::move(items));
    count->setText(kFound + QString::number(rows.size()));
    // Column widths are fitted again after the rows change, because the widest cell may now be
    // different.
    list->fitColumns();
}

} // namespace MaintenanceWidgets
