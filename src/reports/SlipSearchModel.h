#pragma once
#include "core/PagedCheckListModel.h"

#include <QStringList>

// The rows of the slip search list: one per slip, keyed by its CAR, with a tick box in the first
// column. The rows stay in the database and are read a page at a time as the list shows them
// (SlipSearch fills the model with a SlipSearchList), so a search over a whole table of slips
// shows at once and holds only what is on screen; ticks, sorting by a heading and the keys of the
// ticked rows are PagedCheckListModel's.
class SlipSearchModel : public PagedCheckListModel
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

    // No rows, no sort.
    void clear();

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
