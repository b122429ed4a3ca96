#pragma once
#include "core/TickedTableModel.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The rows of a check-box list: one key per row (a slip's CAR, a log id), its cell texts and a
// tick (ticks and sorting as TickedTableModel has them). Bulk loads are one reset.
class CheckBoxListModel : public TickedTableModel
{
    Q_OBJECT

public:
    // How a column compares when sorted. Number cells are read as amounts ("1.500.000" and
    // "1500000" alike), Date cells day first ("dd-MM-yyyy", "dd/MM/yyyy") or stored ("yyyy-MM-dd");
    // a cell that is no number or date sorts as 0 or before every date.
    enum class ColumnKind { Text, Number, Date };

    struct Row
    {
        QString key;
        QStringList cells;
        bool checked = false;
    };

    static constexpr int KeyRole = Qt::UserRole;

    explicit CheckBoxListModel(QObject* parent = nullptr);

    // New columns: every kind back to Text, no sort column. Rows are kept.
    void setColumns(const QStringList& captions);
    QStringList columns() const { return m_captions; }
    void setColumnKind(int column, ColumnKind kind);
    ColumnKind columnKind(int column) const;

    // Replaces every row. While a sort is in force the new rows come in sorted, as a list that
    // keeps itself sorted does.
    void setRows(QList<Row> rows);
    // One more row: at the end, or at its sorted place while a sort is in force. Returns its row.
    int addRow(const QString& key, const QStringList& cells, bool checked = false);
    void clear();

    QString key(int row) const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The first row with this key, -1 when there is none.
    int rowOfKey(const QString& key) const;

    // Keys of the ticked rows, top to bottom as shown.
    QStringList checkedKeys() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool tick(int row) const override { return m_rows.at(row).checked; }
    void setTick(int row, bool ticked) override { m_rows[row].checked = ticked; }
    QList<int> sortRows() override;

private:
    struct SortKey
    {
        double number = 0;
        QString text;
    };
    SortKey sortKey(const Row& row, int column) const;
    bool lessThan(const SortKey& a, const SortKey& b, ColumnKind kind) const;

    QStringList m_captions;
    QList<ColumnKind> m_kinds;
    QList<Row> m_rows;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;
};
