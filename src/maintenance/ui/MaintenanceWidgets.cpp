#include "maintenance/ui/MaintenanceWidgets.h"

#include "widgets/CheckBoxList.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <limits>

namespace {
const QString kFound = QStringLiteral("SSPCP yang ditemukan : ");

// Keeps every column of a list in sight: each as wide as its contents, and when they do not all
// fit, the widest ones narrowed to a common width until they do (a long name is elided rather
// than pushing "Status" or "Total" out of the window).
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTreeView* view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("columnFitter"));
        view->viewport()->installEventFilter(this);
    }

    void fit()
    {
        QHeaderView* header = m_view->header();
        const int count = header->count();
        QList<int> widths;
        int sum = 0;
        for (int c = 0; c < count; ++c) {
            // QTreeView keeps this protected; the view as an item view offers it.
            const int w =
                qMax(static_cast<QAbstractItemView*>(m_view)->sizeHintForColumn(c), header->sectionSizeHint(c));
            widths << w;
            sum += w;
        }
        const int available = m_view->viewport()->width();
        int cap = std::numeric_limits<int>::max();
        if (sum > available && available > 0) {
            // The common width the widest columns are cut to: lowered until the row fits.
            cap = *std::max_element(widths.begin(), widths.end());
            const int floor = 60;
            while (cap > floor) {
                int total = 0;
                for (int w : widths)
                    total += qMin(w, cap);
                if (total <= available)
                    break;
                cap -= 4;
            }
        }
        for (int c = 0; c < count; ++c)
            header->resizeSection(c, qMin(widths.at(c), cap));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeView* m_view;
};
} // namespace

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
    new ColumnFitter(list->view());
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
    if (filter.isEmpty()) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(filter);
    }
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
    if (QObject* fitter = list->view()->findChild<QObject*>(QStringLiteral("columnFitter")))
        static_cast<ColumnFitter*>(fitter)->fit();
}

} // namespace MaintenanceWidgets
