/*
 * Builds the slip lists over SSPCP from a few pieces: selectedColumns gives the columns and join,
 * condition gives the where clause and its bound values, and readRow turns one result row into a
 * CAR and the ten cells of columns(). rows runs the whole query in one go, while a paged reader
 * can combine the same pieces with sortExpression, which sorts each column the way its cells read.
 * readRow reads columns at fixed offsets from `first`, so the order in selectedColumns and the
 * indexes in readRow must change together.
 */
#include "edifact/SlipListing.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "core/PagedSlipQuery.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"

namespace {
// Expects 0 to 99: 7 gives "07" and 31 gives "31".
QString twoDigits(int n)
{
    return QString(QLatin1Char(char('0' + n / 10))) + QLatin1Char(char('0' + n % 10));
}

// Built by hand: a list of ten thousand slips formats twenty thousand dates, and a date format
// string is slow at that.
QString dayFirst(const QString& stored)
{
    // A text that is not a valid date is shown as stored, not dropped; day 5 and month 3 give
    // "05/03/" and then the year padded to four digits, so year 987 gives "0987".
    const QDate date = DateHelpers::readDate(stored);
    if (!date.isValid())
        return stored;
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

// TAN_AP is kept as "YYYYMMDD" text.
QString applicationDate(const QString& tanAp)
{
    // Takes characters by position without checking them, so "YYYYMMDD" becomes "DD/MM/YYYY"; an
    // empty text stays empty.
    if (tanAp.isEmpty())
        return {};
    return tanAp.mid(6, 2) + QLatin1Char('/') + tanAp.mid(4, 2) + QLatin1Char('/') + tanAp.left(4);
}

// Three gives "?,?,?"; condition only calls it with at least one status.
QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(u',');
}
} // namespace

QStringList SlipListing::columns()
{
    // The order must match the Column enum, the cells readRow builds and widestCells.
    return {QStringLiteral("Dokumen"),
            QStringLiteral("Tgl Pengajuan"),
            QStringLiteral("Nomor Pengajuan"),
            QStringLiteral("Tgl SSPCP"),
            QStringLiteral("Nomor SSPCP"),
            QStringLiteral("Seri"),
            QStringLiteral("Nama Importir/Eksportir"),
            QStringLiteral("Status"),
            QStringLiteral("Respon"),
            QStringLiteral("Total")};
}

QString SlipListing::selectedColumns()
{
    // readRow's offsets: 0 CAR, 1 NAMADOK, 2 KOD_P, 3 TAN_AP, 4 T_SPKBM, 5 KOD_IM, 6 REG_IM, 7
    // NOM_AP, 8 N_SPKBM, 9 TAN_RB, 10 to 12 bank parts, 13 NAM_IM, 14 TRA, 15 response text, 16
    // TOT. The inner join leaves out slips whose KOD_P is not in kode_pembayaran.
    return QStringLiteral("a.CAR, b.NAMADOK, a.KOD_P, a.TAN_AP, a.T_SPKBM, a.KOD_IM, a.REG_IM, a.NOM_AP, a.N_SPKBM, "
                          "a.TAN_RB, a.KOD_BANK, a.LOK_BANK, a.REF_BANK, a.NAM_IM, a.TRA, "
                          "(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1), a.TOT "
                          "from SSPCP a inner join kode_pembayaran b on a.KOD_P = b.KDDOK");
}

QString SlipListing::sortExpression(Column column, const Filter& filter)
{
    // Used as the CASE WHEN condition, for the same choice readRow makes with
    // isDocumentNumberCode.
    const QString documentCode = PagedSlipQuery::showsDocumentNumber();
    const auto compactDate = PagedSlipQuery::compactDate;
    switch (column) {
    case Document:
        return QStringLiteral("lower((select NAMADOK from kode_pembayaran where KDDOK = a.KOD_P limit 1))");
    case ApplicationDate:
        // Same three cases as readRow: T_SPKBM for a document-number code, otherwise TAN_RB or
        // TAN_AP as the filter says; TAN_AP is already "yyyyMMdd" text, so it needs no
        // compactDate.
        return QStringLiteral("CASE WHEN ") + documentCode + QStringLiteral(" THEN ") +
               compactDate(QStringLiteral("a.T_SPKBM")) + QStringLiteral(" ELSE ") +
               (filter.applicationDate == Filter::ApplicationDate::Receipt ? compactDate(QStringLiteral("a.TAN_RB"))
                                                                           : QStringLiteral("a.TAN_AP")) +
               QStringLiteral(" END");
    case ApplicationNumber:
        // Null when TAN_AP or NOM_AP is null, as in readRow's empty cell; a null KOD_IM or REG_IM
        // only drops out of the text.
        return QStringLiteral("CASE WHEN ") + documentCode +
               QStringLiteral(
                   " THEN lower(a.N_SPKBM) WHEN a.TAN_AP IS NULL OR a.NOM_AP IS NULL THEN NULL "
                   "ELSE lower(coalesce(a.KOD_IM, '') || coalesce(a.REG_IM, '') || a.TAN_AP || a.NOM_AP) END");
    case SlipDate:
        return QStringLiteral("a.TAN_RB");
    case SlipNumber:
        // coalesce keeps one null bank part from making the whole number null.
        return QStringLiteral("coalesce(a.KOD_BANK, '') || coalesce(a.LOK_BANK, '') || coalesce(a.REF_BANK, '')");
    case Series:
        // The Series cell is always empty, so entry order gives the sort something stable.
        return QStringLiteral("a.rowid"); // always empty: the order of entry
    case Payer:
        return QStringLiteral("lower(a.NAM_IM)");
    case Status:
        return QStringLiteral("lower(a.TRA)");
    case Response:
        return QStringLiteral("lower((select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1))");
    case Total:
        return QStringLiteral("a.TOT");
    }
    return QString();
}

// Nullness is taken from value(), since a text alone does not tell a null TAN_AP or NOM_AP from an
// empty one.
SlipListing::Row SlipListing::readRow(const Statement& st, int first, const Filter& filter)
{
    const auto text = [&](int i) { return st.text(first + i); };
    const QString tanAp = text(3);
    const bool tanApNull = st.value(first + 3).isNull();
    const bool nomApNull = st.value(first + 7).isNull();
    QString date;
    QString number;
    // A document-number code shows the basis document's date and number; any other slip shows
    // KOD_IM, REG_IM, TAN_AP and NOM_AP joined as its number, dated by receipt or by TAN_AP as the
    // filter says.
    if (PaymentCodes::isDocumentNumberCode(text(2))) {
        date = dayFirst(text(4));
        number = text(8);
    } else if (filter.applicationDate == Filter::ApplicationDate::Receipt) {
        date = dayFirst(text(9));
        number = tanApNull || nomApNull ? QString() : text(5) + text(6) + tanAp + text(7);
    } else {
        date = tanApNull ? QString() : applicationDate(tanAp);
        number = tanApNull || nomApNull ? QString() : text(5) + text(6) + tanAp + text(7);
    }
    // A null total leaves the cell empty; any other total is read as a double and grouped by
    // AmountText. The sixth cell, Series, is always empty.
    const QVariant total = st.value(first + 16);
    return {text(0),
            {text(1), date, number, dayFirst(text(9)), text(10) + text(11) + text(12), QString(), text(13), text(14),
             text(15), total.isNull() ? QString() : AmountText::formatAmount(total.toDouble())}};
}

QString SlipListing::condition(const Filter& filter, QVariantList* params)
{
    QString where;
    // Each status is bound as its text, one placeholder each, in list order; allBut turns "in"
    // into "not in". A null TRA matches neither, so a slip without a status is in no list.
    if (!filter.statuses.isEmpty()) {
        where = QStringLiteral("a.TRA ") + (filter.allBut ? QStringLiteral("not in (") : QStringLiteral("in (")) +
                placeholders(filter.statuses.size()) + QLatin1Char(')');
        for (SlipStatus s : filter.statuses)
            *params << SlipStatuses::text(s);
    } else {
        where = QStringLiteral("a.TRA is not null");
    }
    // The CAR goes after the status values, so the params keep the order of the placeholders.
    if (!filter.car.isEmpty()) {
        where += QStringLiteral(" and a.CAR = ?");
        *params << filter.car;
    }
    return where;
}

QList<CellOrder::Kind> SlipListing::columnKinds()
{
    // Total + 1 counts the columns because Total is the last enum value; every column is Text
    // except the two dates and the total.
    QList<CellOrder::Kind> kinds(Total + 1, CellOrder::Kind::Text);
    kinds[ApplicationDate] = CellOrder::Kind::Date;
    kinds[SlipDate] = CellOrder::Kind::Date;
    kinds[Total] = CellOrder::Kind::Number;
    return kinds;
}

QStringList SlipListing::widestCells()
{
    // Same order as columns(); Series is empty because its heading is wider than any of its cells.
    return {QStringLiteral("PIBT (Pemberitahuan Impor Barang Tertentu)"),
            QStringLiteral("00/00/0000"),
            QStringLiteral("00000000000000000000000000"),
            QStringLiteral("00/00/0000"),
            QStringLiteral("0000000000000"),
            QString(),
            QStringLiteral("PT PERUSAHAAN DAGANG INTERNASIONAL SEJAHTERA"),
            QStringLiteral("COMPLETED"),
            QStringLiteral("Belum Ada Respon"),
            QStringLiteral("999.999.999.999")};
}

QList<SlipListing::Row> SlipListing::rows(Database& db, const Filter& filter)
{
    QVariantList params;
    const QString where = condition(filter, &params);
    QList<Row> rows;
    // "TAN_RB is null" sorts false before true, so undated slips come last; then the newest
    // receipt date, then the highest REF_BANK within one date.
    Statement st(db,
                 QStringLiteral("select ") + selectedColumns() + QStringLiteral(" where ") + where +
                     QStringLiteral(
                         " order by a.TAN_RB is null, a.TAN_RB desc, a.REF_BANK desc")); // undated last on both engines
    st.bindAll(params);
    while (st.next())
        rows.append(readRow(st, 0, filter));
    // On a failing query the rows read so far are still returned.
    if (!st.error().isEmpty())
        qCWarning(lcEdifact).noquote() << "slip list cannot be read:" << st.error();
    return rows;
}
