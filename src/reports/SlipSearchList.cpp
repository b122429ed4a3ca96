/*
 * Supplies PagedSlipQuery with the SQL pieces of a slip search: the condition and its bound
 * values, a count query, a sort expression per column, the select list, and a reader that turns
 * one result row into SlipSearchModel's cells. rowColumns() and the Part enum must list the same
 * columns in the same order, because readRow() reads each value at first + Part. Dates are turned
 * into day-first text only as they are read, so sorting works on the stored values.
 */
#include "reports/SlipSearchList.h"

#include "core/AmountText.h"
#include "core/PaymentCodes.h"
#include "db/Statement.h"
#include "reports/SlipSearchModel.h"

namespace {
// Keeps only slips whose payment code is listed in kode_pembayaran; both tally queries use it.
const QString kKnownCode = QStringLiteral("KOD_P IN (SELECT KDDOK FROM kode_pembayaran)");

// "<day>/<month>/<year>" of three parts of a stored date.
QString dayFirst(QStringView day, QStringView month, QStringView year)
{
    QString shown;
    shown.reserve(10);
    shown.append(day).append(QLatin1Char('/')).append(month).append(QLatin1Char('/')).append(year);
    return shown;
}

// The approval date "yyyymmdd" as "dd/mm/yyyy".
QString approvalDate(QStringView stored)
{
    const QStringView t = stored.trimmed();
    if (t.isEmpty())
        return {};
    // Places 6–7, 4–5 and 0–3 of the trimmed text become day, month and year; mid() clips, so a
    // short value gives short or empty parts.
    return dayFirst(t.mid(6, 2), t.mid(4, 2), t.mid(0, 4));
}

// A stored date ("yyyy-MM-dd", perhaps with a time) as "dd/MM/yyyy"; anything else as it is.
QString shownDate(const QString& stored)
{
    // Only the two dash positions are checked; the first ten characters are reordered and any time
    // after them is dropped.
    if (stored.size() < 10 || stored[4] != QLatin1Char('-') || stored[7] != QLatin1Char('-'))
        return stored;
    const QStringView t(stored);
    return dayFirst(t.mid(8, 2), t.mid(5, 2), t.mid(0, 4));
}

// The columns read for a row, in this order.
enum Part {
    Car,
    KodP,
    DocumentName,
    DocDate,
    DocNumber,
    Approval,
    KodIm,
    RegIm,
    NomAp,
    Receipt,
    KodBank,
    LokBank,
    RefBank,
    DocumentDay,
    Name,
    State,
    ResponseName,
    Amount,
    Kpbc
};
} // namespace

QString SlipSearchList::condition(QVariantList* params) const
{
    *params << m_condition.params;
    // Every search requires a payment code; m_condition.sql begins with " and", so it can be
    // appended directly.
    return QStringLiteral("a.KOD_P is not null") + m_condition.sql;
}

QString SlipSearchList::countQuery(QVariantList* params) const
{
    // Searches by date or by number count their own matching rows through the base query.
    if (!m_condition.everySlip)
        return PagedSlipQuery::countQuery(params);
    // The kept counts hold the slips that have a status; those without one are counted.
    const QString tally = QStringLiteral("SELECT coalesce(sum(t.n), 0) FROM SSPCP_TALLY t WHERE t.") + kKnownCode;
    if (!m_condition.status.isEmpty()) {
        *params << m_condition.status;
        return tally + QStringLiteral(" AND t.TRA = ?");
    }
    // The sum of all known-code tallies plus a live count of the slips whose TRA is null; this
    // form binds no value.
    return QStringLiteral("SELECT (") + tally +
           QStringLiteral(") + (SELECT count(*) FROM SSPCP a WHERE a.TRA IS NULL AND a.KOD_P IS NOT NULL AND a.") +
           kKnownCode + QLatin1Char(')');
}

QString SlipSearchList::sortExpression(int column) const
{
    // lower() makes the order ignore case, and nullif(..., '') makes empty text sort as null.
    const auto caseless = [](const QString& text) { return QStringLiteral("lower(") + text + QLatin1Char(')'); };
    const auto orNull = [](const QString& text) { return QStringLiteral("nullif(") + text + QStringLiteral(", '')"); };
    switch (column) {
    case SlipSearchModel::Document:
        return caseless(QStringLiteral("(select NAMADOK from kode_pembayaran where KDDOK = a.KOD_P limit 1)"));
    case SlipSearchModel::FilingDate:
        // Sorts on the same choice readRow makes for display: the basis-document date where
        // showsDocumentNumber() holds, otherwise the trimmed approval date.
        return QStringLiteral("CASE WHEN ") + showsDocumentNumber() + QStringLiteral(" THEN ") +
               compactDate(QStringLiteral("a.T_SPKBM")) + QStringLiteral(" ELSE ") +
               orNull(QStringLiteral("trim(a.TAN_AP)")) + QStringLiteral(" END");
    case SlipSearchModel::FilingNumber:
        // Each part is wrapped in coalesce because SQL's || yields null when any part is null.
        return orNull(QStringLiteral("CASE WHEN ") + showsDocumentNumber() + QStringLiteral(" THEN ") +
                      caseless(QStringLiteral("a.N_SPKBM")) + QStringLiteral(" ELSE ") +
                      caseless(QStringLiteral("coalesce(a.KOD_IM, '') || coalesce(a.REG_IM, '') || "
                                              "coalesce(a.TAN_AP, '') || coalesce(a.NOM_AP, '')")) +
                      QStringLiteral(" END"));
    case SlipSearchModel::SlipDate:
        return QStringLiteral("a.TAN_RB");
    case SlipSearchModel::SlipNumber:
        return orNull(caseless(
            QStringLiteral("coalesce(a.KOD_BANK, '') || coalesce(a.LOK_BANK, '') || coalesce(a.REF_BANK, '')")));
    case SlipSearchModel::DocumentDate:
        return QStringLiteral("a.TAN_C");
    case SlipSearchModel::PayerName:
        return caseless(QStringLiteral("a.NAM_IM"));
    case SlipSearchModel::Status:
        return caseless(QStringLiteral("a.TRA"));
    case SlipSearchModel::Response:
        return caseless(QStringLiteral("(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1)"));
    case SlipSearchModel::Total:
        return QStringLiteral("nullif(a.TOT, 0)"); // a zero total shows empty
    case SlipSearchModel::Office:
        return caseless(QStringLiteral("a.KOD_KPBC"));
    }
    return QString();
}

QString SlipSearchList::rowColumns() const
{
    // The select list in Part order; each subquery takes the first matching name.
    return QStringLiteral("a.CAR, a.KOD_P, (select NAMADOK from kode_pembayaran where KDDOK = a.KOD_P limit 1), "
                          "a.T_SPKBM, a.N_SPKBM, a.TAN_AP, a.KOD_IM, a.REG_IM, a.NOM_AP, a.TAN_RB, a.KOD_BANK, "
                          "a.LOK_BANK, a.REF_BANK, a.TAN_C, a.NAM_IM, a.TRA, "
                          "(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1), a.TOT, "
                          "a.KOD_KPBC from SSPCP a");
}

SlipSearchList::Row SlipSearchList::readRow(const Statement& st, int first) const
{
    const auto text = [&](int part) { return st.text(first + part); };
    // The payment code is read as a number and turned back into text, so leading zeros are lost: a
    // stored "010" is checked as "10".
    const bool document = PaymentCodes::isDocumentNumberCode(QString::number(st.value(first + KodP).toLongLong()));
    const double total = st.value(first + Amount).toDouble();
    // The CAR is the row key; the cells follow SlipSearchModel::Column order, and a zero total
    // shows empty, as its sort expression nulls it.
    return {text(Car),
            {text(DocumentName), document ? shownDate(text(DocDate)) : approvalDate(text(Approval)),
             document ? text(DocNumber) : text(KodIm) + text(RegIm) + text(Approval) + text(NomAp),
             shownDate(text(Receipt)), text(KodBank) + text(LokBank) + text(RefBank), shownDate(text(DocumentDay)),
             text(Name), text(State), text(ResponseName), total == 0 ? QString() : AmountText::formatAmount(total),
             text(Kpbc)}};
}
