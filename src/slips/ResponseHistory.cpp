/*
 * Reads the responses stored for a slip reference and shapes them for the response history window,
 * with each stored date shown day first beside its time. The reference is built from the bank
 * fields and the receipt-date box. rows() numbers the responses in the newest-first order the
 * query returns.
 */
#include "slips/ResponseHistory.h"

#include "core/DateHelpers.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipsLog.h"

namespace {

// Dates are shown day first; a value that is not a date is shown as stored.
QString shownDate(const QString& stored)
{
    const QDate date = DateHelpers::readDate(stored);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

QString joined(const QString& date, const QString& time)
{
    return shownDate(date) + QLatin1Char(' ') + time;
}

} // namespace

QString ResponseHistory::reference(const QString& bankCode, const QString& location, const QString& bankReference,
                                   const QString& receiptDateBox)
{
    // Takes characters 7–10, 4–5 and 1–2 of the box as year, month and day, so any single
    // character may separate them.
    return bankCode + location + bankReference + receiptDateBox.mid(6, 4) + receiptDateBox.mid(3, 2) +
           receiptDateBox.mid(0, 2);
}

QString ResponseHistory::countLabel(int count)
{
    return QStringLiteral("Ditemukan : %1 Respon").arg(count);
}

QList<ResponseHistory::Row> ResponseHistory::rows(const QString& reference)
{
    QList<Row> result;
    Statement st(m_db, QStringLiteral("SELECT r.created_date, r.NOM_REF, r.TAN_C, r.WAK_C, r.TAN_T, r.WAK_T, "
                                      "(SELECT ket_respon FROM Jenis_respon WHERE kode_respon = r.JEN_RES LIMIT 1), "
                                      "r.UR_RES1, r.UR_RES2, r.UR_RES3, r.UR_RES4, r.UR_RES5, r.UR_RES6 "
                                      "FROM RESPON r WHERE r.NOM_REF = ? ORDER BY r.created_date DESC"));
    st.bind(1, reference);
    while (st.next()) {
        Row row;
        // Numbers follow the newest-first order, so the newest response is 1. Appending the number
        // to created_date keeps keys apart when two responses share a created date.
        row.number = static_cast<int>(result.size()) + 1;
        row.createdDate = st.text(0);
        row.key = row.createdDate + QString::number(row.number);
        row.reference = st.text(1);
        row.responseTime = joined(st.text(2), st.text(3));
        row.receivedTime = joined(st.text(4), st.text(5));
        row.kind = st.text(6);
        for (int i = 7; i <= 12; ++i)
            row.lines << st.text(i);
        result.append(row);
    }
    // The error is checked only after the loop; rows read before a failure are still returned.
    if (!st.error().isEmpty())
        qCWarning(lcSlips) << "response history cannot be read:" << st.error();
    return result;
}
