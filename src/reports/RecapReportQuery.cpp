/*
 * Loads the recap report. LoadRecapReport finds the slips in SSPCP alone and adds each found
 * slip's TOT to m_total through noteFound. It then puts today's date and that total into the
 * header and footer labels. fetch reads one slip's columns for a recap line: it builds the SSPCP
 * number from the three bank columns and takes the document number, instalment and date from
 * SlipFields.
 */
#include "reports/RecapReportQuery.h"

#include "core/CodeText.h"
#include "db/Statement.h"
#include "reports/RecordRow.h"
#include "reports/ReportFormats.h"
#include "reports/SlipFields.h"

std::unique_ptr<RecapReportQuery> RecapReportQuery::LoadRecapReport(Database& db, const QStringList& selection,
                                                                    const QString& status, const QDate& today,
                                                                    const Progress& progress)
{
    // The constructor is private, hence new rather than std::make_unique.
    std::unique_ptr<RecapReportQuery> report(new RecapReportQuery(db));
    // The slip's total is a stored number: summing the numbers (not their digits with the grouping
    // taken out) keeps an amount with decimals from counting ten or a hundred times over.
    report->findSlips(QStringLiteral(" from SSPCP A where 1 = 1"), selection, status, progress,
                      QStringLiteral(", A.TOT"));
    // m_total is only added to in noteFound, so the labels are filled after findSlips has found
    // the slips.
    report->m_labels.insert(QStringLiteral("ltgl"), today.toString(QStringLiteral("dd/MM/yyyy")));
    report->m_labels.insert(QStringLiteral("jumlah_total"), ReportFormats::money(report->m_total));
    return report;
}

void RecapReportQuery::noteFound(const Statement& row)
{
    // Column 3 has to be the A.TOT appended by the extra select text above. A NULL total adds 0.
    m_total += row.value(3).toDouble();
}

ReportQuery::Fields RecapReportQuery::fetch(qint64 id) const
{
    static const QString sql =
        QStringLiteral("select TOT, KOD_KPBC, KET_KPBC, NAM_IM, NPWP_IM, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, "
                       "WAK_RB, N_SPKBM, KOD_IM, REG_IM, TAN_AP, NOM_AP, T_SPKBM, TAN_C, UR_CICIL "
                       "from SSPCP where rowid = ?");
    return fetchWith(sql, id, [](const RecordRow& r) {
        Fields f;
        f.insert(QStringLiteral("kd_kpbc"), r.text(QStringLiteral("KOD_KPBC")));
        f.insert(QStringLiteral("kt_kpbc"), r.text(QStringLiteral("KET_KPBC")));
        f.insert(QStringLiteral("jml_tot"), ReportFormats::money(r.number(QStringLiteral("TOT"))));
        f.insert(QStringLiteral("nama_im"), r.text(QStringLiteral("NAM_IM")));
        f.insert(QStringLiteral("npwp_importir"), CodeText::npwpDisplay(r.text(QStringLiteral("NPWP_IM")).trimmed()));
        // nom_sspcp joins the bank code, bank location and bank reference with no separator.
        f.insert(QStringLiteral("nom_sspcp"), r.text(QStringLiteral("KOD_BANK")) + r.text(QStringLiteral("LOK_BANK")) +
                                                  r.text(QStringLiteral("REF_BANK")));
        f.insert(QStringLiteral("car"), SlipFields::number(r, QStringLiteral("-")));
        f.insert(QStringLiteral("cicilan"), SlipFields::instalment(r, QStringLiteral(" Cicilan ke = ")));
        f.insert(QStringLiteral("tglDOk"), SlipFields::date(r, QStringLiteral("dd-MM-yyyy")));
        return f;
    });
}
