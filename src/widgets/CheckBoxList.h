#pragma once
#include "widgets/CheckBoxListModel.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeView;

// A report-style list with a tick box on every row, "Select All" and "UnSelect All" buttons and a
// label counting the ticked rows. Clicking a column heading sorts by that column (ascending, then
// descending on a second click of the same heading) and the heading shows the direction.
//
// The rows live in a CheckBoxListModel (setRows, addRow) unless the window hands the list a model
// of its own (setModel, e.g. a PagedCheckListModel over a long list of slips).
//
// Space ticks or clears the row under the cursor, whichever of its cells the cursor stands on.
//
// The children carry object names ("list", "selectAll", "unselectAll", "counter") that a window
// replaces with its own control names through the accessors; a window that lays out its own
// buttons hides these and calls selectAll()/unselectAll().
class CheckBoxList : public QWidget
{
    Q_OBJECT

public:
    explicit CheckBoxList(QWidget* parent = nullptr);

    CheckListModel* model() const { return m_model; }
    // Shows `model` (owned by the caller) instead of the list's own rows.
    void setModel(CheckListModel* model);
    QTreeView* view() const { return m_view; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* unselectAllButton() const { return m_unselectAll; }
    QLabel* counterLabel() const { return m_counter; }

    // A list without tick boxes has no buttons or counter either.
    void setCheckable(bool checkable);

    // Sizes the columns to their contents and, while together they are wider than the list,
    // narrows the widest ones (never below their heading), so that every column stays in sight.
    // The list keeps fitting them as it is resized, until the next call.
    void fitColumns();
    // The same from the widest usual text of each column instead of its cells, for a list whose
    // rows are read a page at a time (reading every cell would read the whole list).
    void fitColumnsTo(const QStringList& widest);
    // The columns that give way first when not all fit: free texts such as names, which are still
    // read cut, where a number or a date cut is no use. The others are narrowed only when these
    // alone cannot make room.
    void setColumnsGivingWay(const QList<int>& columns);

    // The counter shows this text followed by the number of ticked rows.
    void setCounterPrefix(const QString& prefix);

    void setColumns(const QStringList& captions) { m_rows->setColumns(captions); }
    void setColumnKind(int column, CheckBoxListModel::ColumnKind kind) { m_rows->setColumnKind(column, kind); }
    void setRows(QList<CheckBoxListModel::Row> rows) { m_rows->setRows(std::move(rows)); }
    int addRow(const QString& key, const QStringList& cells, bool checked = false)
    {
        return m_rows->addRow(key, cells, checked);
    }
    void clear() { m_rows->clear(); }

    // Every row of the list, also those its view has not been given yet.
    int rowCount() const { return m_model->listedRows(); }
    int checkedCount() const { return m_model->checkedCount(); }
    QStringList checkedKeys() const { return m_model->checkedKeys(); }
    QString key(int row) const { return m_model->key(row); }
    int rowOfKey(const QString& key) const { return m_model->rowOfKey(key); }
    QString cellText(int row, int column) const { return m_model->cellText(row, column); }
    void setCellText(int row, int column, const QString& text) { m_model->setCellText(row, column, text); }
    bool isChecked(int row) const { return m_model->isChecked(row); }
    void setChecked(int row, bool checked) { m_model->setChecked(row, checked); }

    // The row under the list's cursor, -1 when there is none.
    int currentRow() const;
    QString currentKey() const { return key(currentRow()); }

    // Does what a click on the column's heading does.
    void sortByColumn(int column);

public slots:
    void selectAll() { m_model->checkAll(); }
    void unselectAll() { m_model->uncheckAll(); }

signals:
    void checkedCountChanged(int count);
    // Double click or Enter on a row.
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnWidths();
    int widestCell(int column) const;
    void showSortIndicator();
    void connectModel();
    void updateCounter();

    CheckBoxListModel* m_rows;
    CheckListModel* m_model;
    QTreeView* m_view;
    QPushButton* m_selectAll;
    QPushButton* m_unselectAll;
    QLabel* m_counter;
    QString m_counterPrefix;
    QList<int> m_contentWidths; // what fitColumns() measured, one per column
    QList<int> m_givingWay;
};
