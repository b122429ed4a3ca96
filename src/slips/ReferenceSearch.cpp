/*
 * Runs the office, payer and account-detail lookups against the reference tables and turns a
 * chosen row into control-name/value pairs for the entry form. Each search builds a statement with
 * the dialect's case-ignoring LIKE operator, binds the typed text wrapped in wildcards, and reads
 * the rows through readAll as text cells. The detail search picks a flag column by the receipt
 * kind's name and adds its code and description filters only when they are given. The account
 * number then decides which detail box and which levy amount box a choice touches.
 */
#include "slips/ReferenceSearch.h"

#include "core/AmountText.h"
#include "core/CodeText.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "slips/SlipsLog.h"

namespace {
// Wraps the text in % on both sides so LIKE matches it anywhere; an empty text gives "%%", which
// matches every non-null value.
QString contains(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// Reads every remaining row as `columns` text cells. The error is checked only after the loop and
// is logged under `what`, and the rows read up to that point are still returned.
QList<QStringList> readAll(Statement& st, int columns, const char* what)
{
    QList<QStringList> rows;
    while (st.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << st.text(c);
        rows.append(cells);
    }
    if (!st.error().isEmpty())
        qCWarning(lcSlips).noquote() << what << "search failed:" << st.error();
    return rows;
}
} // namespace

QStringList ReferenceSearch::officeColumns()
{
    return {QStringLiteral("Kode Kantor"), QStringLiteral("Nama Lokal"), QStringLiteral("Nomor EDI"),
            QStringLiteral("K.P.B.C")};
}

QList<QStringList> ReferenceSearch::offices(Database& db, const QString& code, const QString& name)
{
    Statement st(db, QStringLiteral("select KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC from KODK "
                                    "where KOD_KPBC %1 ? and KET_KPBC %1 ? order by KOD_KPBC")
                         .arg(db.dialect().likeIgnoringCase()));
    st.bindAll({contains(code), contains(name)});
    return readAll(st, 4, "office");
}

// Cells are taken by position in the order offices() returns them, and QStringList::value gives an
// empty string for a short row. The K.P.B.C cell fills both the box and its label.
QMap<QString, QString> ReferenceSearch::officeChoice(const QStringList& row)
{
    return {{QStringLiteral("txtKOD_KPBC"), row.value(0)},
            {QStringLiteral("txtNAM_KPBC"), row.value(1)},
            {QStringLiteral("txtNOM_KPBC"), row.value(2)},
            {QStringLiteral("txtKET_KPBC"), row.value(3)},
            {QStringLiteral("lblKET_KPBC"), row.value(3)}};
}

QStringList ReferenceSearch::payerColumns()
{
    return {QStringLiteral("Nama Importir"), QStringLiteral("Kode ID"),        QStringLiteral("NPWP"),
            QStringLiteral("Kode Kantor"),   QStringLiteral("Nomor Register"), QStringLiteral("Alamat 1"),
            QStringLiteral("Alamat 2"),      QStringLiteral("Kodepos")};
}

QList<QStringList> ReferenceSearch::payers(Database& db, const QString& name, const QString& identity)
{
    Statement st(db, QStringLiteral("select i.NAM_IM, (select k.value_id from kode_id k where k.kode_id = i.KOD_ID "
                                    "limit 1), i.NPWP_IM, i.KOD_IM, i.REG_IM, i.ALA1_IM, i.ALA2_IM, i.KOD_POS "
                                    "from IDI i where i.NAM_IM %1 ? and i.NPWP_IM %1 ? order by i.NAM_IM")
                         .arg(db.dialect().likeIgnoringCase()));
    st.bindAll({contains(name), contains(identity)});
    QList<QStringList> rows = readAll(st, 8, "payer");
    // The identity filter matched the stored NPWP text; only the returned cell at index 2 is
    // turned into its shown form.
    for (QStringList& row : rows)
        row[2] = CodeText::npwpDisplay(row[2]);
    return rows;
}

QMap<QString, QString> ReferenceSearch::payerChoice(const QStringList& row)
{
    return {{QStringLiteral("txtNPWP_IM"), row.value(2)},
            {QStringLiteral("txtNAM_IM"), row.value(0)},
            {QStringLiteral("txtALA1_IM"), row.value(5)},
            {QStringLiteral("txtALA2_IM"), row.value(6)},
            {QStringLiteral("txtKOD_POS"), row.value(7)}};
}

QStringList ReferenceSearch::detailColumns()
{
    return {QStringLiteral("Uraian Detil"), QStringLiteral("kode")};
}

QString ReferenceSearch::flagColumn(const QString& kindName)
{
    // The receipt kinds are a column each; only these names may become part of the statement.
    static const QMap<QString, QString> columns{{QStringLiteral("IMPOR"), QStringLiteral("IMPOR")},
                                                {QStringLiteral("EKSPOR"), QStringLiteral("EKSPOR")},
                                                {QStringLiteral("CUKAI"), QStringLiteral("CUKAI")},
                                                {QStringLiteral("BARANG TERTENTU"), QStringLiteral("tertentu")}};
    // The name is trimmed and upper-cased first, so "impor " finds "IMPOR"; a name outside the map
    // yields an empty string.
    return columns.value(kindName.trimmed().toUpper());
}

QList<QStringList> ReferenceSearch::details(Database& db, const QString& account, const QString& receiptKind,
                                            const QString& code, const QString& description)
{
    // Drops the first three characters of the picker entry, so "01-IMPOR" gives "IMPOR".
    const QString kind = receiptKind.mid(3).trimmed();
    const QString column = flagColumn(kind);
    // The column name is pasted into the SQL text, so an unknown kind must stop here before any
    // statement is built.
    if (column.isEmpty()) {
        qCWarning(lcSlips).noquote() << "no account details for receipt kind" << receiptKind;
        return {};
    }
    const QString c = code.trimmed();
    const QString d = description.trimmed();
    // Placeholders and params grow in the same order, so each added filter must push its value
    // right after adding its ?.
    QString sql = QStringLiteral("select Value, kode from KOD_DETAKUN where %1 = '1' and ref = ?").arg(column);
    QVariantList params{account};
    if (!c.isEmpty()) {
        sql += QStringLiteral(" and kode = ?");
        params << c;
    }
    // A one-character description adds no filter, so a single typed letter still lists every
    // detail of the account.
    if (d.size() > 1) {
        sql += QStringLiteral(" and Value %1 ?").arg(db.dialect().likeIgnoringCase());
        params << contains(d);
    }
    sql += QStringLiteral(" order by kode");
    Statement st(db, sql);
    st.bindAll(params);
    return readAll(st, 2, "account detail");
}

QString ReferenceSearch::detailBox(const QString& account)
{
    static const QMap<QString, QString> boxes{{QStringLiteral("412119"), QStringLiteral("txtDET_P5")},
                                              {QStringLiteral("411519"), QStringLiteral("txtDET_P13")},
                                              {QStringLiteral("423216"), QStringLiteral("txtDET_P15")}};
    return boxes.value(account.trimmed());
}

QString ReferenceSearch::amountBox(const QString& account)
{
    const QString box = detailBox(account);
    // "txtDET_P" is eight characters, so mid(8) keeps the line number: "txtDET_P13" gives
    // "txtJUM_P13".
    return box.isEmpty() ? QString() : QStringLiteral("txtJUM_P") + box.mid(8);
}

QMap<QString, QString> ReferenceSearch::detailChoice(const QString& account, const QString& lineAmount,
                                                     const QStringList& row)
{
    const QString box = detailBox(account);
    if (box.isEmpty())
        return {};
    // The amount is parsed, so any text parseAmount reads as 0 empties the detail box instead of
    // taking the code in cell 1.
    const bool zero = AmountText::parseAmount(lineAmount) == 0.0;
    return {{box, zero ? QString() : row.value(1)}};
}
