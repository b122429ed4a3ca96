#pragma once
#include "core/CellOrder.h"
#include "core/TickedTableModel.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The rows of a check-box list held in memory: one key per row (a slip's CAR, a log id), its cell
// texts and a tick. The model itself holds the display order: sorting reorders its rows.
//
// Sized for whole tables of slips: bulk loads and select/unselect all are one reset or one
// dataChanged, never a signal per row.
class CheckBoxListModel : public TickedTableModel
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool tick(int row) const override { return m_rows.at(row).checked; }
    void setTick(int row, bool ticked) override { m_rows[row].checked = ticked; }
    QList<int> sortRows() override;

private:
    QList<ColumnKind> m_kinds;
    QList<Row> m_rows;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;
};
