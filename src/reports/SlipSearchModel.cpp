/*
 * Sets up the slip search list's columns and the kinds of its date and amount columns on
 * construction, and right-aligns the Total heading; the rows come from whatever source SlipSearch
 * gives the model.
 */
#include "reports/SlipSearchModel.h"

SlipSearchModel::SlipSearchModel(QObject* parent) : PagedCheckListModel(parent)
{
    setColumns(headings());
    // The three date columns get the Date kind and Total the Number kind; every other column keeps
    // the default kind.
    for (const Column date : {FilingDate, SlipDate, DocumentDate})
        setColumnKind(date, CellOrder::Kind::Date);
    setColumnKind(Total, CellOrder::Kind::Number);
}

const QStringList& SlipSearchModel::headings()
{
    static const QStringList h{QStringLiteral("Dokumen"),
                               QStringLiteral("Tgl Pengajuan"),
                               QStringLiteral("Nomor Pengajuan"),
                               QStringLiteral("Tgl SSPCP"),
                               QStringLiteral("Nomor SSPCP"),
                               QStringLiteral("Tgl Dokumen"),
                               QStringLiteral("Nama Importir/Eksportir"),
                               QStringLiteral("Status"),
                               QStringLiteral("Respon"),
                               QStringLiteral("Total"),
                               QStringLiteral("Tujuan Kpbc")};
    return h;
}

void SlipSearchModel::clear()
{
    // Removing the source removes every row with it.
    setSource(nullptr, false);
}

QVariant SlipSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the Total heading's alignment changes, to line up with its amounts; every other header
    // request goes to the base class.
    if (orientation == Qt::Horizontal && section == Total && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return PagedCheckListModel::headerData(section, orientation, role);
}
