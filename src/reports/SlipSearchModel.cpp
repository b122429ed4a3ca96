#include "reports/SlipSearchModel.h"

#include "core/AmountText.h"
#include "core/PaymentCodes.h"
#include "db/Statement.h"

#include <algorithm>
#include <numeric>

namespace {
// Appends the approval date "yyyymmdd" as "dd/mm/yyyy".
void appendApprovalDate(QString& to, QStringView stored)
{
    const QStringView t = stored.trimmed();
    if (t.isEmpty())
        return;
    to += t.mid(6, 2);
    to += QLatin1Char('/');
    to += t.mid(4, 2);
    to += QLatin1Char('/');
    to += t.mid(0, 4);
}

// Appends a stored date ("yyyy-MM-dd", perhaps with a time) as "dd/MM/yyyy"; anything else as it is.
void appendShownDate(QString& to, QStringView stored)
{
    if (stored.size() < 10 || stored[4] != QLatin1Char('-') || stored[7] != QLatin1Char('-')) {
        to += stored;
        return;
    }
    to += stored.mid(8, 2);
    to += QLatin1Char('/');
    to += stored.mid(5, 2);
    to += QLatin1Char('/');
    to += stored.mid(0, 4);
}

// A stored date as the number yyyymmdd; -1 for anything that is no stored date.
qint64 dayNumber(QStringView stored)
{
    if (stored.size() < 10 || stored[4] != QLatin1Char('-') || stored[7] != QLatin1Char('-'))
        return -1;
    bool y = false;
    bool m = false;
    bool d = false;
    const qint64 n = stored.mid(0, 4).toLongLong(&y) * 10000 + stored.mid(5, 2).toLongLong(&m) * 100 +
                     stored.mid(8, 2).toLongLong(&d);
    return y && m && d ? n : -1;
}

// "dd/MM/yyyy" as "yyyyMMdd", so that dates compare in calendar order; other texts as they are.
QString dateOrder(const QString& shown)
{
    if (shown.size() == 10 && shown[2] == QLatin1Char('/') && shown[5] == QLatin1Char('/'))
        return shown.mid(6, 4) + shown.mid(3, 2) + shown.mid(0, 2);
    return shown;
}

bool isDateColumn(int column)
{
    return column == SlipSearchModel::FilingDate || column == SlipSearchModel::SlipDate ||
           column == SlipSearchModel::DocumentDate;
}
} // namespace

SlipSearchModel::SlipSearchModel(QObject* parent) : TickedTableModel(parent) {}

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

QString SlipSearchModel::load(Database& db, const QString& condition, const QVariantList& params)
{
    // The two small code tables are read once and joined here: a lookup in a hash per slip is
    // cheaper than two index searches per slip in the database.
    QHash<qint64, QString> documents;
    {
        Statement names(db, QStringLiteral("select KDDOK, NAMADOK from kode_pembayaran"));
        while (names.next())
            documents.insert(names.value(0).toLongLong(), names.text(1));
    }
    QHash<QString, QString> responses;
    {
        Statement kinds(db, QStringLiteral("select KODE_RESPON, KET_RESPON from Jenis_respon"));
        while (kinds.next()) {
            if (!responses.contains(kinds.text(0)))
                responses.insert(kinds.text(0), kinds.text(1));
        }
    }
    QHash<qint64, bool> documentCodes;

    // The texts of a slip come back as one value, its parts separated by the list's own
    // separator: one string per slip instead of a dozen keeps a search over a whole table quick.
    const QString sep = QStringLiteral(" || ? || ");
    const QString parts = QStringList{QStringLiteral("A.CAR"),
                                      QStringLiteral("coalesce(A.T_SPKBM, '')"),
                                      QStringLiteral("coalesce(A.N_SPKBM, '')"),
                                      QStringLiteral("coalesce(A.TAN_AP, '')"),
                                      QStringLiteral("coalesce(A.KOD_IM, '') || coalesce(A.REG_IM, '') || "
                                                     "coalesce(A.TAN_AP, '') || coalesce(A.NOM_AP, '')"),
                                      QStringLiteral("coalesce(A.TAN_RB, '')"),
                                      QStringLiteral("coalesce(A.KOD_BANK, '') || coalesce(A.LOK_BANK, '') || "
                                                     "coalesce(A.REF_BANK, '')"),
                                      QStringLiteral("coalesce(A.TAN_C, '')"),
                                      QStringLiteral("coalesce(A.NAM_IM, '')"),
                                      QStringLiteral("coalesce(A.TRA, '')"),
                                      QStringLiteral("coalesce(A.KOD_KPBC, '')")}
                              .join(sep);
    enum Part { Car, DocDate, DocNumber, Approval, ImporterNumber, Receipt, SlipNo, DocumentDay, Name, State, Kpbc };
    constexpr int kParts = Kpbc + 1;
    Statement st(db, QStringLiteral("select A.rowid, A.KOD_P, A.JEN_RES, A.TOT, ") + parts +
                         QStringLiteral(" from SSPCP A where A.KOD_P is not null") + condition);
    const int separators = int(parts.count(QLatin1Char('?')));
    for (int i = 1; i <= separators; ++i)
        st.bind(i, QString(kSeparator));
    for (int i = 0; i < params.size(); ++i)
        st.bind(separators + 1 + i, params.at(i));

    // Newest receipt date first, slips of one day newest first. The rows are put in that order
    // here rather than by the query: walking the receipt-date index reads the table's pages in
    // random order, several times slower than one pass over the table.
    struct Order
    {
        qint64 receipt; // yyyymmdd, -1 for a slip without a receipt date (listed last)
        qint64 rowid;
    };
    QList<Row> rows;
    QList<Order> order;
    while (st.next()) {
        const qint64 code = st.value(1).toLongLong();
        const auto document = documents.constFind(code);
        if (document == documents.constEnd())
            continue; // only slips of a known payment code are listed
        auto isDocumentCode = documentCodes.constFind(code);
        if (isDocumentCode == documentCodes.constEnd())
            isDocumentCode = documentCodes.insert(code, PaymentCodes::isDocumentNumberCode(QString::number(code)));
        const QString all = st.text(4);
        QStringView p[kParts];
        int found = 0;
        for (qsizetype from = 0; found < kParts;) {
            const qsizetype at = all.indexOf(kSeparator, from);
            p[found++] = QStringView(all).mid(from, at < 0 ? -1 : at - from);
            if (at < 0)
                break;
            from = at + 1;
        }
        if (found < kParts)
            continue;
        // The row's text in column order, built in place.
        Row row;
        QString& t = row.text;
        const QString& response = responses.value(st.text(2));
        t.reserve(all.size() + document->size() + response.size() + 16);
        t += p[Car];
        t += kSeparator;
        t += *document;
        t += kSeparator;
        if (*isDocumentCode)
            appendShownDate(t, p[DocDate]);
        else
            appendApprovalDate(t, p[Approval]);
        t += kSeparator;
        t += *isDocumentCode ? p[DocNumber] : p[ImporterNumber];
        t += kSeparator;
        appendShownDate(t, p[Receipt]);
        t += kSeparator;
        t += p[SlipNo];
        t += kSeparator;
        appendShownDate(t, p[DocumentDay]);
        t += kSeparator;
        t += p[Name];
        t += kSeparator;
        t += p[State];
        t += kSeparator;
        t += response;
        t += kSeparator;
        t += p[Kpbc];
        row.total = st.value(3).toDouble();
        rows.append(std::move(row));
        order.append({dayNumber(p[Receipt]), st.value(0).toLongLong()});
    }
    QList<int> byReceipt(rows.size());
    std::iota(byReceipt.begin(), byReceipt.end(), 0);
    std::sort(byReceipt.begin(), byReceipt.end(), [&order](int a, int b) {
        const Order& x = order.at(a);
        const Order& y = order.at(b);
        return x.receipt != y.receipt ? x.receipt > y.receipt : x.rowid > y.rowid;
    });
    if (!rows.isEmpty()) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.reserve(m_rows.size() + rows.size());
        for (int i : byReceipt)
            m_rows.append(std::move(rows[i]));
        endInsertRows();
    }
    return st.error();
}

void SlipSearchModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.squeeze();
    setSortState(-1, Qt::AscendingOrder);
    endResetModel();
    if (checkedCount() != 0)
        recountTicks();
}

QString SlipSearchModel::part(const QString& text, int index)
{
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.indexOf(kSeparator, start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = text.indexOf(kSeparator, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString SlipSearchModel::key(int row) const
{
    return row >= 0 && row < m_rows.size() ? part(m_rows.at(row).text, 0) : QString();
}

QString SlipSearchModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= ColumnCount)
        return {};
    const Row& r = m_rows.at(row);
    if (column == Total)
        return r.total == 0 ? QString() : AmountText::formatAmount(r.total);
    // The text holds the key first and no Total, so columns after Total sit one place earlier.
    return part(r.text, column < Total ? column + 1 : column);
}

int SlipSearchModel::rowOfKey(const QString& key) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (part(m_rows.at(row).text, 0) == key)
            return row;
    }
    return -1;
}

void SlipSearchModel::setCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= ColumnCount || column == Total)
        return;
    QStringList parts = m_rows.at(row).text.split(kSeparator);
    const int place = column < Total ? column + 1 : column;
    if (place >= parts.size())
        return;
    parts[place] = text;
    m_rows[row].text = parts.join(kSeparator);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

QList<int> SlipSearchModel::sortRows()
{
    const int column = sortColumn();
    // One key per row, made once: a hundred thousand rows sort in a blink that way.
    QList<QString> texts;
    if (column != Total) {
        texts.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            texts.append(isDateColumn(column) ? dateOrder(cellText(i, column)) : cellText(i, column));
    }
    QList<int> oldRowOf(m_rows.size());
    std::iota(oldRowOf.begin(), oldRowOf.end(), 0);
    const auto less = [&](int a, int b) {
        if (column == Total)
            return m_rows.at(a).total < m_rows.at(b).total;
        return texts.at(a).compare(texts.at(b), Qt::CaseInsensitive) < 0;
    };
    // Stable, so rows that compare equal keep the order they had, in either direction.
    if (sortOrder() == Qt::AscendingOrder)
        std::stable_sort(oldRowOf.begin(), oldRowOf.end(), less);
    else
        std::stable_sort(oldRowOf.begin(), oldRowOf.end(), [&](int a, int b) { return less(b, a); });

    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int old : oldRowOf)
        sorted.append(std::move(m_rows[old]));
    m_rows = std::move(sorted);
    return oldRowOf;
}

int SlipSearchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SlipSearchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SlipSearchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(index.row(), index.column());
    case Qt::CheckStateRole:
        return tickState(index);
    case Qt::TextAlignmentRole:
        if (index.column() == Total)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant SlipSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return headings().at(section);
    if (role == Qt::TextAlignmentRole && section == Total)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
