/*
 * Builds the data of Respon1. LoadResponseReport fills the labels and builds the find statement
 * from the shared from-clause plus the optional kind and history filters. findRows then collects
 * the ids of the response rows. fetch later reads one response joined with its slip and turns its
 * columns into display texts. kindCode and historyCreatedDate turn the two filter inputs into the
 * values the statement compares against.
 */
#include "reports/ResponseReportQuery.h"

#include "core/CodeText.h"
#include "reports/RecordRow.h"
#include "reports/ReportFormats.h"
#include "reports/SelectionKeys.h"
#include "reports/SlipFields.h"

#include <QDateTime>

namespace {
// A response names its slip by bank code, location, reference and receipt date as yyyymmdd.
const QString kFrom = QStringLiteral(
    " from RESPON A, SSPCP B, Jenis_respon C, kode_pembayaran D"
    " where A.NOM_REF = B.KOD_BANK || B.LOK_BANK || B.REF_BANK || replace(substr(B.TAN_RB, 1, 10), '-', '')"
    " and A.JEN_RES = C.KODE_RESPON and B.KOD_P = D.KDDOK");

// True only for a non-empty run of digits, so a key with no text after the date part does not
// match that form.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}
} // namespace

// Labels must match exactly, case and spaces included; any other label gives "", which turns the
// kind filter off.
QString ResponseReportQuery::kindCode(const QString& label)
{
    static const QHash<QString, QString> codes{{QStringLiteral("Penerimaan"), QStringLiteral("100")},
                                               {QStringLiteral("Reject Validasi"), QStringLiteral("110")},
                                               {QStringLiteral("Validasi Konfirmasi Bayar"), QStringLiteral("120")},
                                               {QStringLiteral("Petugas"), QStringLiteral("130")},
                                               {QStringLiteral("Batas Waktu Rekonsiliasi"), QStringLiteral("140")},
                                               {QStringLiteral("Rekonsiliasi"), QStringLiteral("200")}};
    return codes.value(label);
}

// The forms are tried longest first. A key of 19 date-and-time characters followed by digits
// yields its first 19 characters.
QString ResponseReportQuery::historyCreatedDate(const QString& historyKey)
{
    // The stored moment is "yyyy-MM-dd HH:mm:ss" (older rows may hold less of it); the running
    // number follows it directly, so the longest such prefix followed by digits is the moment.
    static const QList<std::pair<int, QString>> forms{{19, QStringLiteral("yyyy-MM-dd HH:mm:ss")},
                                                      {16, QStringLiteral("yyyy-MM-dd HH:mm")},
                                                      {10, QStringLiteral("yyyy-MM-dd")}};
    for (const auto& [length, format] : forms) {
        // The part after the prefix must be non-empty digits, and the prefix must parse in that
        // form. For a shorter form, the remainder of a longer moment starts with ':' or ' ' and
        // fails.
        if (historyKey.size() > length && allDigits(historyKey.mid(length)) &&
            QDateTime::fromString(historyKey.left(length), format).isValid())
            return historyKey.left(length);
    }
    // When no form fits, every trailing digit is removed, which leaves "" for a key made only of
    // digits.
    QString key = historyKey;
    while (!key.isEmpty() && key.back().isDigit())
        key.chop(1);
    return key;
}

std::unique_ptr<ResponseReportQuery>
ResponseReportQuery::LoadResponseReport(Database& db, const QStringList& selection, const QString& kindLabel,
                                        const QString& historyKey, const QDate& today, const Progress& progress)
{
    // The constructor is private, so the object is made with new here; make_unique could not reach
    // it.
    std::unique_ptr<ResponseReportQuery> report(new ResponseReportQuery(db));
    report->m_labels.insert(QStringLiteral("ltgl"), today.toString(QStringLiteral("dd/MM/yyyy")));
    report->m_labels.insert(QStringLiteral("nama_bank"), report->setting(QStringLiteral("nama_bank")));
    report->m_labels.insert(QStringLiteral("lokasi_bank"), report->setting(QStringLiteral("cabang")));

    // The key column is the slip's CAR, so responses group under their slip in selection order.
    // Within a slip they sort by the created_date text.
    QString sql =
        QStringLiteral("select distinct A.rowid, B.CAR, A.created_date") + kFrom + QStringLiteral(" and B.CAR in (%1)");
    QVariantList params;
    const QString code = kindCode(kindLabel);
    if (!code.isEmpty()) {
        // The code is matched as a substring of JEN_RES, not as the whole value.
        sql += QStringLiteral(" and A.JEN_RES like ?");
        params << QStringLiteral("%") + code + QStringLiteral("%");
    }
    if (!historyKey.trimmed().isEmpty()) {
        sql += QStringLiteral(" and A.created_date = ?");
        // The trimmed key is cut down to its created_date, which must then equal the stored text
        // exactly.
        params << historyCreatedDate(historyKey.trimmed());
    }
    // After the chunk's keys, the kind pattern is bound first and then the created date, each only
    // if its filter is on.
    report->findRows(sql, SelectionKeys(selection), params, progress);
    return report;
}

ReportQuery::Fields ResponseReportQuery::fetch(qint64 id) const
{
    // Response columns that share a name with slip columns are renamed (RES_TAN_C, RES_WAK_C), so
    // the row can tell A.TAN_C from B.TAN_C.
    QString columns = QStringLiteral(
        "select A.TAN_C as RES_TAN_C, A.WAK_C as RES_WAK_C, A.TAN_T, A.WAK_T, A.NIP_PEJ, A.NAM_PEJ, C.KET_RESPON, "
        "B.KOD_BANK, B.LOK_BANK, B.REF_BANK, B.TOT, B.NAM_IM, B.NPWP_IM, B.TAN_RB, B.T_SPKBM, B.TAN_C, B.KOD_KPBC, "
        "B.KET_KPBC, B.N_SPKBM, B.KOD_IM, B.REG_IM, B.TAN_AP, B.NOM_AP, B.UR_CICIL, D.NAMADOK");
    for (int k = 1; k <= 20; ++k)
        columns += QStringLiteral(", A.UR_RES%1").arg(k);
    // Static, so the text is built on the first call only. fetchWith then sees the same text every
    // time and keeps its prepared statement.
    static const QString sql = columns + kFrom + QStringLiteral(" and A.rowid = ? limit 1");
    return fetchWith(sql, id, [](const RecordRow& r) {
        Fields f;
        f.insert(QStringLiteral("jenis_respon"), r.text(QStringLiteral("KET_RESPON")));
        f.insert(QStringLiteral("tgl_c"),
                 ReportFormats::date(r.value(QStringLiteral("RES_TAN_C")), QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("wkt_c"), r.text(QStringLiteral("RES_WAK_C")));
        f.insert(QStringLiteral("tgl_t"),
                 ReportFormats::date(r.value(QStringLiteral("TAN_T")), QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("wkt_t"), r.text(QStringLiteral("WAK_T")));
        f.insert(QStringLiteral("kd_bnk"), r.text(QStringLiteral("KOD_BANK")));
        f.insert(QStringLiteral("lok_bnk"), r.text(QStringLiteral("LOK_BANK")));
        f.insert(QStringLiteral("rf_bnk"), r.text(QStringLiteral("REF_BANK")));
        f.insert(QStringLiteral("total"), ReportFormats::money(r.number(QStringLiteral("TOT"))));
        f.insert(QStringLiteral("nama_im"), r.text(QStringLiteral("NAM_IM")));
        // Trimmed before formatting, so padding in the stored value does not reach the display
        // form.
        f.insert(QStringLiteral("npwp_imp"), CodeText::npwpDisplay(r.text(QStringLiteral("NPWP_IM")).trimmed()));
        for (int k = 1; k <= 20; ++k)
            f.insert(QStringLiteral("ur_re%1").arg(k), r.text(QStringLiteral("UR_RES%1").arg(k)));
        f.insert(QStringLiteral("nama_pejabat"), r.text(QStringLiteral("NAM_PEJ")));
        f.insert(QStringLiteral("nip_pejabat"), r.text(QStringLiteral("NIP_PEJ")));
        f.insert(QStringLiteral("tgl_rb"),
                 ReportFormats::date(r.value(QStringLiteral("TAN_RB")), QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("tgl_spkbm"), SlipFields::date(r, QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("no_kpbc"), r.text(QStringLiteral("KOD_KPBC")));
        f.insert(QStringLiteral("ket_kpbc"), r.text(QStringLiteral("KET_KPBC")));
        // Respon1 shows this number with the cicilan text after it.
        f.insert(QStringLiteral("car"), SlipFields::number(r, QStringLiteral(" - ")));
        f.insert(QStringLiteral("kd_p"), r.text(QStringLiteral("NAMADOK")));
        f.insert(QStringLiteral("cicilan"), SlipFields::instalment(r, QStringLiteral("Cicilan ke-")));
        return f;
    });
}
