#include "edifact/SlipListing.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"

namespace {
QString twoDigits(int n)
{
    return QString(QLatin1Char(char('0' + n / 10))) + QLatin1Char(char('0' + n % 10));
}

// Built by hand: a list of ten thousand slips formats twenty thousand dates, and a date format
// string is slow at that.
QString dayFirst(const QString& stored)
{
    const QDate date = DateHelpers::readDate(stored);
    if (!date.isValid())
        return stored;
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

// TAN_AP is kept as "YYYYMMDD" text.
QString applicationDate(const QString& tanAp)
{
    if (tanAp.isEmpty())
        return {};
    return tanAp.mid(6, 2) + QLatin1Char('/') + tanAp.mid(4, 2) + QLatin1Char('/') + tanAp.left(4);
}

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(u',');
}
} // namespace

QStringList SlipListing::columns()
{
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

QList<SlipListing::Row> SlipListing::rows(Database& db, const Filter& filter)
{
    QString where;
    QVariantList params;
    if (!filter.statuses.isEmpty()) {
        where = QStringLiteral("a.TRA ") + (filter.allBut ? QStringLiteral("not in (") : QStringLiteral("in (")) +
                placeholders(filter.statuses.size()) + QLatin1Char(')');
        for (SlipStatus s : filter.statuses)
            params << SlipStatuses::text(s);
    } else {
        where = QStringLiteral("a.TRA is not null");
    }
    if (!filter.car.isEmpty()) {
        where += QStringLiteral(" and a.CAR = ?");
        params << filter.car;
    }

    QList<Row> rows;
    Statement st(db,
                 QStringLiteral("select a.CAR, b.NAMADOK, a.KOD_P, a.TAN_AP, a.T_SPKBM, a.KOD_IM, a.REG_IM, a.NOM_AP, "
                                "a.N_SPKBM, a.TAN_RB, a.KOD_BANK, a.LOK_BANK, a.REF_BANK, a.NAM_IM, a.TRA, "
                                "(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1), a.TOT "
                                "from SSPCP a inner join kode_pembayaran b on a.KOD_P = b.KDDOK where ") +
                     where + QStringLiteral(" order by a.TAN_RB desc, a.REF_BANK desc"));
    st.bindAll(params);
    while (st.next()) {
        const QString tanAp = st.text(3);
        const bool tanApNull = st.value(3).isNull();
        const bool nomApNull = st.value(7).isNull();
        const bool documentNumber = PaymentCodes::isDocumentNumberCode(st.text(2));
        QString date;
        QString number;
        if (documentNumber) {
            date = dayFirst(st.text(4));
            number = st.text(8);
        } else {
            date = tanApNull ? QString() : applicationDate(tanAp);
            number = tanApNull || nomApNull ? QString() : st.text(5) + st.text(6) + tanAp + st.text(7);
        }
        const QVariant total = st.value(16);
        rows.append({st.text(0),
                     {st.text(1), date, number, dayFirst(st.text(9)), st.text(10) + st.text(11) + st.text(12),
                      QString(), st.text(13), st.text(14), st.text(15),
                      total.isNull() ? QString() : AmountText::formatAmount(total.toDouble())}});
    }
    if (!st.error().isEmpty())
        qCWarning(lcEdifact).noquote() << "slip list cannot be read:" << st.error();
    return rows;
}
