#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

// The rows of a check-box list: one key per row (a slip's CAR, a log id), its cell texts and a
// tick. The model itself holds the display order: sorting reorders its rows, so row i of the model
// is row i on screen and "in list order" means model order.
//
// Sized for whole tables of slips: bulk loads and select/unselect all are one reset or one
// dataChanged, never a signal per row.
class CheckBoxListModel : public QAbstractTableModel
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

    // Without tick boxes the list only shows and sorts its rows (no row can be ticked).
    void setCheckable(bool checkable);
    bool isCheckable() const { return m_checkable; }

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

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void checkAll();
    void uncheckAll();
    int checkedCount() const { return m_checkedCount; }
    // Keys of the ticked rows, top to bottom as shown.
    QStringList checkedKeys() const;

    // A click on a column heading: descending when that column is already sorted ascending,
    // otherwise that column ascending.
    void sortByColumn(int column);
    // -1 while no sort is in force.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void checkedCountChanged(int count);

private:
    struct SortKey
    {
        double number = 0;
        QString text;
    };
    SortKey sortKey(const Row& row, int column) const;
    bool lessThan(const SortKey& a, const SortKey& b, ColumnKind kind) const;
    // Reorders the rows by the current sort; returns, for each new row, the row it came from.
    QList<int> sortRows();
    void setAllChecked(bool checked);

    QStringList m_captions;
    QList<ColumnKind> m_kinds;
    QList<Row> m_rows;
    int m_checkedCount = 0;
    bool m_checkable = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;
};
