#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// Read-only rows of texts for the lookup and history lists. Sorting reorders the rows themselves,
// so row i of the model is row i on screen. Columns marked numeric sort by their number.
class LookupTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LookupTableModel(const QStringList& columns, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    const QStringList& row(int row) const { return m_rows.at(row); }
    void setNumericColumn(int column) { m_numeric = column; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_columns;
    QList<QStringList> m_rows;
    int m_numeric = -1;
};
