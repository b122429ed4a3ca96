#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of a reference list (offices, importers) as texts, narrowed as the user types and
// sorted by a clicked heading. The rows are handed over once; narrowing and sorting only reorder
// an index over them, so a list of ten thousand importers stays quick. sourceRow() tells which of
// the handed-over rows a shown row is.
class ReferenceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Date columns show "dd-MM-yyyy HH:mm:ss" and sort by the moment, not by the text.
    enum class ColumnKind { Text, Date };

    explicit ReferenceTableModel(const QStringList& columns, QObject* parent = nullptr);

    void setColumnKind(int column, ColumnKind kind);
    // Replaces every row; the search text and the sort stay in force.
    void setRows(QList<QStringList> rows);
    // Shows only the rows with the text (any case) in one of their cells; "" shows every row.
    void setSearchText(const QString& text);

    // The handed-over row shown at `row`; -1 when there is none.
    int sourceRow(int row) const;
    // The shown row of a handed-over row; -1 when it is filtered out.
    int rowOfSource(int sourceRow) const;
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void applyOrder();
    void applyFilter();
    QString sortText(int sourceRow, int column) const;

    QStringList m_columns;
    QList<ColumnKind> m_kinds;
    QList<QStringList> m_rows;
    QStringList m_haystacks; // each row's cells in lower case, for the search
    QList<int> m_order;      // every row, in sort order
    QList<int> m_shown;      // the rows of m_order that match the search
    QString m_search;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
