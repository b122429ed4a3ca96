#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class Database;

// The rows of the slip search list: one per slip, keyed by its CAR, with a tick box in the first
// column. The model holds the display order: sorting reorders its rows, so "the ticked rows in
// list order" is model order.
//
// Built for whole tables of slips (a hundred thousand and more): a row is one block of text plus
// its total, about 300 bytes, and cells are cut out of it only when the view asks for them.
// Ticking all or none is one signal, never one per row.
class SlipSearchModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Document,
        FilingDate,
        FilingNumber,
        SlipDate,
        SlipNumber,
        DocumentDate,
        PayerName,
        Status,
        Response,
        Total,
        Office,
        ColumnCount
    };

    explicit SlipSearchModel(QObject* parent = nullptr);

    // "Dokumen", "Tgl Pengajuan", ... "Tujuan Kpbc".
    static const QStringList& headings();

    // Appends the slips of the search `condition` (" and ..." with its bound values), newest
    // receipt date first, unticked. Returns "" or the database's error text; the rows read before
    // an error stay.
    QString load(Database& db, const QString& condition, const QVariantList& params);
    void clear();

    QString key(int row) const;
    QString cell(int row, int column) const;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void checkAll() { setAllChecked(true); }
    void uncheckAll() { setAllChecked(false); }
    int checkedCount() const { return m_checkedCount; }
    // Keys of the ticked rows, top to bottom as shown.
    QStringList checkedKeys() const;

    // A click on a column heading: descending when the column is sorted ascending already,
    // ascending otherwise.
    void sortByColumn(int column);
    // -1 while the rows are in the search's order.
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
    struct Row
    {
        QString text; // the key, then every column but Total, separated by kSeparator
        double total = 0;
        bool checked = false;
    };
    static constexpr QChar kSeparator = QChar(0x1f);

    static QString part(const QString& text, int index);
    void setAllChecked(bool checked);

    QList<Row> m_rows;
    int m_checkedCount = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
