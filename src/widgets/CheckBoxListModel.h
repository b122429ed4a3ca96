#pragma once
#include "widgets/CellOrder.h"
#include "widgets/CheckListModel.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The rows of a check-box list held in memory: one key per row (a slip's CAR, a log id), its cell
// texts and a tick. The model itself holds the display order: sorting reorders its rows.
//
// Sized for whole tables of slips: bulk loads and select/unselect all are one reset or one
// dataChanged, never a signal per row.
class CheckBoxListModel : public CheckListModel
{
    Q_OBJECT

public:
    // How a column compares when sorted (see CellOrder).
    using ColumnKind = CellOrder::Kind;

    struct Row
    {
        QString key;
        QStringList cells;
        bool checked = false;
    };

    explicit CheckBoxListModel(QObject* parent = nullptr);

    // New columns: every kind back to Text, no sort column. Rows are kept.
    void setColumns(const QStringList& captions);
    void setColumnKind(int column, ColumnKind kind);
    ColumnKind columnKind(int column) const;

    // Replaces every row. While a sort is in force the new rows come in sorted, as a list that
    // keeps itself sorted does.
    void setRows(QList<Row> rows);
    // One more row: at the end, or at its sorted place while a sort is in force. Returns its row.
    int addRow(const QString& key, const QStringList& cells, bool checked = false);
    void clear();

    QString key(int row) const override;
    QString cellText(int row, int column) const override;
    void setCellText(int row, int column, const QString& text) override;
    // The first row with this key, -1 when there is none.
    int rowOfKey(const QString& key) const override;

    bool isChecked(int row) const override;
    void setChecked(int row, bool checked) override;
    void checkAll() override;
    void uncheckAll() override;
    int checkedCount() const override { return m_checkedCount; }
    // Keys of the ticked rows, top to bottom as shown.
    QStringList checkedKeys() const override;

    // A click on a column heading: descending when that column is already sorted ascending,
    // otherwise that column ascending.
    void sortByColumn(int column) override;
    // -1 while no sort is in force.
    int sortColumn() const override { return m_sortColumn; }
    Qt::SortOrder sortOrder() const override { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Reorders the rows by the current sort; returns, for each new row, the row it came from.
    QList<int> sortRows();
    void setAllChecked(bool checked);

    QList<ColumnKind> m_kinds;
    QList<Row> m_rows;
    int m_checkedCount = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;
};
