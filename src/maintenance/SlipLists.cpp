/*
 * Builds the rows of the maintenance window's lists from one select over SSPCP or tmpSSPCP joined
 * to kode_pembayaran. Each public ...Rows() method picks a Shape, and rows() uses it to choose the
 * table, the join, the date filter and the cells added after the five shared ones, so each row's
 * cells line up with its ...Columns() list. Dates are stored as ISO text and shown day first.
 */
#include "maintenance/SlipLists.h"

#include "core/AmountText.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "maintenance/MaintenanceLog.h"

namespace {
QStringList firstColumns()
{
    return {QStringLiteral("Jenis Dokumen"), QStringLiteral("Nomor Pengajuan"), QStringLiteral("Tgl SSPCP"),
            QStringLiteral("Nomor SSPCP"), QStringLiteral("Nama Importir")};
}

// Shows a stored ISO date, with or without a time after its first ten characters, as dd/MM/yyyy.
// Text that does not parse as a date is shown unchanged, and NULL is shown as empty.
QString dayFirst(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QString text = stored.toString();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString iso(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

QStringList SlipLists::backupColumns()
{
    // Nine headings, matching the Column enum: Seri to the total take positions 5 to 8.
    return firstColumns() << QStringLiteral("Seri") << QStringLiteral("Status") << QStringLiteral("Respon")
                          << QStringLiteral("TOtal");
}

QStringList SlipLists::exportColumns()
{
    return firstColumns() << QStringLiteral("Seri") << QStringLiteral("Status") << QStringLiteral("Respon")
                          << QStringLiteral("Total");
}

QStringList SlipLists::deleteColumns()
{
    // Seven headings: the five shared ones, then the status and the raw response code, as the
    // Delete cells in rows() append them.
    return firstColumns() << QStringLiteral("Status") << QStringLiteral("Respon");
}

QStringList SlipLists::stagedColumns()
{
    return firstColumns();
}

QList<SlipLists::Row> SlipLists::backupRows(const QDate& from, const QDate& to)
{
    return rows(Shape::Backup, from, to);
}

QList<SlipLists::Row> SlipLists::exportRows(const QDate& from, const QDate& to)
{
    return rows(Shape::Export, from, to);
}

QList<SlipLists::Row> SlipLists::deleteRows(const QDate& from, const QDate& to)
{
    return rows(Shape::Delete, from, to);
}

QList<SlipLists::Row> SlipLists::stagedRows()
{
    // No dates are needed because the staged list is the whole of tmpSSPCP.
    return rows(Shape::Staged, {}, {});
}

QList<SlipLists::Row> SlipLists::rows(Shape shape, const QDate& from, const QDate& to)
{
    const bool staged = shape == Shape::Staged;
    QString sql =
        QStringLiteral("select a.CAR, b.NAMADOK, a.KOD_P, a.N_SPKBM, a.KOD_IM, a.REG_IM, a.TAN_AP, a.NOM_AP, a.TAN_RB, "
                       "a.KOD_BANK, a.LOK_BANK, a.REF_BANK, a.NAM_IM, a.TRA, a.JEN_RES, "
                       "(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1), a.TOT from ");
    sql += staged ? QStringLiteral("tmpSSPCP a") : QStringLiteral("SSPCP a");
    // The left join keeps slips whose KOD_P has no kode_pembayaran row. For those slips b.NAMADOK
    // is NULL.
    sql += shape == Shape::Export ? QStringLiteral(" left join ") : QStringLiteral(" inner join ");
    sql += QStringLiteral("kode_pembayaran b on a.KOD_P = b.KDDOK");
    QVariantList params;
    if (staged) {
        sql += QStringLiteral(" order by a.rowid");
    } else {
        // Half-open, so a receipt date stored with a time of day still counts for its day.
        sql += QStringLiteral(" where a.TAN_RB >= ? and a.TAN_RB < ? order by a.TAN_RB, a.rowid");
        // With from and to on the same day, the range runs from that day's ISO date up to, but not
        // including, the next day's, so ISO text with a time still falls inside.
        params << iso(from) << iso(to.addDays(1));
    }

    QList<Row> result;
    Statement st(m_db, sql);
    st.bindAll(params);
    while (st.next()) {
        const QString kodP = st.text(2);
        QString application;
        // The application number is the document-number column for codes PaymentCodes marks as
        // such. Otherwise it is the importer and approval fields joined together, or empty when
        // NOM_AP is NULL.
        if (PaymentCodes::isDocumentNumberCode(kodP))
            application = st.text(3);
        else if (!st.value(7).isNull())
            application = st.text(4) + st.text(5) + st.text(6) + st.text(7);
        // The slip number is bank code, bank location and bank reference, joined without
        // separators.
        QStringList cells{st.text(1), application, dayFirst(st.value(8)), st.text(9) + st.text(10) + st.text(11),
                          st.text(12)};
        if (shape == Shape::Delete) {
            cells << st.text(13) << st.text(14);
        } else if (!staged) {
            const QVariant total = st.value(16);
            // Series is left empty. Status is TRA, Response is the KET_RESPON found by the
            // subquery, and a NULL TOT gives an empty cell, not 0.
            cells << QString() << st.text(13) << st.text(15)
                  << (total.isNull() ? QString() : AmountText::formatAmount(total.toDouble()));
        }
        result.append({st.text(0), cells});
    }
    // A failed read is only logged; the rows read before the failure are still returned.
    if (!st.error().isEmpty())
        qCWarning(lcMaintenance).noquote() << "maintenance list cannot be read:" << st.error();
    return result;
}
