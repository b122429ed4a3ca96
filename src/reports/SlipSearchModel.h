#pragma once
#include "core/TickedTableModel.h"

#include <QList>
#include <QStringList>

class Database;

// The rows of the slip search list: one per slip, keyed by its CAR, with a tick box in the first
// column (ticks and sorting as TickedTableModel has them).
//
// Built for whole tables of slips (a hundred thousand and more): a row is one block of text plus
// its total, about 300 bytes, and cells are cut out of it only when the view asks for them.
class SlipSearchModel : public TickedTableModel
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

    QString key(int row) const override;
    int rowOfKey(const QString& key) const override;
    QString cellText(int row, int column) const override;
    // Total is the one column that cannot be set from text.
    void setCellText(int row, int column, const QString& text) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool tick(int row) const override { return m_rows.at(row).checked; }
    void setTick(int row, bool ticked) override { m_rows[row].checked = ticked; }
    QList<int> sortRows() override;

private:
    struct Row
    {
        QString text; // the key, then every column but Total, separated by kSeparator
        double total = 0;
        bool checked = false;
    };
    static constexpr QChar kSeparator = QChar(0x1f);

    static QString part(const QString& text, int index);

    QList<Row> m_rows;
};
