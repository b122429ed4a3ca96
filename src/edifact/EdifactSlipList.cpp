#include "edifact/EdifactSlipList.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"

#include <QHash>

namespace {
// Rows read by one statement; well below the engine's limit of bound values.
constexpr int kChunk = 500;

QString dayFirst(const QString& stored)
{
    const QDate date = DateHelpers::readDate(stored);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

// TAN_AP is kept as "YYYYMMDD" text.
QString applicationDate(const QString& tanAp)
{
    if (tanAp.isEmpty())
        return {};
    return tanAp.mid(6, 2) + QLatin1Char('/') + tanAp.mid(4, 2) + QLatin1Char('/') + tanAp.left(4);
}

EdifactBatch::Row rowOf(const Statement& st)
{
    const QString tanAp = st.text(4);
    const bool tanApNull = st.value(4).isNull();
    const bool nomApNull = st.value(8).isNull();
    QString date;
    QString number;
    if (PaymentCodes::isDocumentNumberCode(st.text(3))) {
        date = dayFirst(st.text(5));
        number = st.text(9);
    } else {
        date = tanApNull ? QString() : applicationDate(tanAp);
        number = tanApNull || nomApNull ? QString() : st.text(6) + st.text(7) + tanAp + st.text(8);
    }
    const QVariant total = st.value(17);
    return {st.text(1),
            {st.text(2), date, number, dayFirst(st.text(10)), st.text(11) + st.text(12) + st.text(13), QString(),
             st.text(14), st.text(15), st.text(16),
             total.isNull() ? QString() : AmountText::formatAmount(total.toDouble())}};
}
} // namespace

bool EdifactSlipList::load()
{
    m_ids.clear();
    // Served by the status index alone: its entries hold the receipt date, the payment code and
    // the rowid, already in this order.
    Statement st(m_db, QStringLiteral("SELECT rowid FROM SSPCP WHERE TRA = ? AND KOD_P IN (SELECT KDDOK FROM "
                                      "kode_pembayaran) ORDER BY TAN_RB DESC, rowid DESC"));
    st.bind(1, SlipStatuses::text(m_status));
    while (st.next())
        m_ids.append(st.value(0).toLongLong());
    if (!st.error().isEmpty()) {
        qCWarning(lcEdifact).noquote() << "slips in" << SlipStatuses::text(m_status)
                                       << "cannot be listed:" << st.error();
        m_ids.clear();
        return false;
    }
    return true;
}

QList<EdifactBatch::Row> EdifactSlipList::rows(int first, int rows)
{
    QList<EdifactBatch::Row> result;
    const int end = qMin(count(), first + rows);
    for (int from = qMax(0, first); from < end; from += kChunk) {
        const int to = qMin(end, from + kChunk);
        QStringList marks;
        QVariantList ids;
        for (int r = from; r < to; ++r) {
            marks << QStringLiteral("?");
            ids << m_ids.at(r);
        }
        Statement st(m_db,
                     QStringLiteral("select a.rowid, a.CAR, b.NAMADOK, a.KOD_P, a.TAN_AP, a.T_SPKBM, a.KOD_IM, "
                                    "a.REG_IM, a.NOM_AP, a.N_SPKBM, a.TAN_RB, a.KOD_BANK, a.LOK_BANK, a.REF_BANK, "
                                    "a.NAM_IM, a.TRA, (select KET_RESPON from Jenis_respon where KODE_RESPON = "
                                    "a.JEN_RES limit 1), a.TOT from SSPCP a inner join kode_pembayaran b on a.KOD_P "
                                    "= b.KDDOK where a.rowid in (") +
                         marks.join(u',') + QLatin1Char(')'));
        st.bindAll(ids);
        QHash<qint64, EdifactBatch::Row> read;
        while (st.next())
            read.insert(st.value(0).toLongLong(), rowOf(st));
        if (!st.error().isEmpty())
            qCWarning(lcEdifact).noquote() << "slips cannot be read:" << st.error();
        // A slip changed or removed since the list was loaded keeps its place with empty cells.
        for (int r = from; r < to; ++r)
            result.append(read.value(m_ids.at(r)));
    }
    return result;
}

QStringList EdifactSlipList::column(int column)
{
    QStringList cells;
    cells.reserve(count());
    for (int from = 0; from < count(); from += kChunk)
        for (const EdifactBatch::Row& row : rows(from, kChunk))
            cells.append(row.cells.value(column));
    return cells;
}

void EdifactSlipList::reorder(const QList<int>& newOrder)
{
    QList<qint64> ids;
    ids.reserve(newOrder.size());
    for (int old : newOrder)
        ids.append(m_ids.value(old));
    m_ids = std::move(ids);
}
