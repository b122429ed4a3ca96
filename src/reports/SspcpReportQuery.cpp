/*
 * Builds the data of the SSPCP slip report. The static loader reads the bank, branch, treasury
 * office and officer settings and turns the bank kind setting into five marks. Only then does it
 * let the base class find the slips of the selection, so the members are filled before findSlips
 * runs. fetch reads one slip by rowid through the same from-and-join clause and adds the payment
 * document's name. It maps the slip's columns to the field names the layouts read. Where a slip's
 * own branch or treasury office column is blank, it uses the stored settings instead.
 */
#include "reports/SspcpReportQuery.h"

#include "core/AmountText.h"
#include "core/CodeText.h"
#include "core/LevyLines.h"
#include "reports/RecordRow.h"
#include "reports/ReportFormats.h"
#include "reports/SlipFields.h"

namespace {
// The search and fetch both use this inner join, so a slip whose KOD_P has no matching KDDOK in
// kode_pembayaran is neither listed nor readable.
const QString kFrom = QStringLiteral(" from SSPCP A, kode_pembayaran B where A.KOD_P = B.KDDOK");
// Month field names in calendar order, from January to December, handed to insertTaxPeriod.
const char* const kMonthFields[] = {"xjan", "xfeb", "xmar", "xapr", "xmei", "xjun",
                                    "xjul", "xags", "xsep", "xokt", "xnov", "xdes"};
} // namespace

SspcpReportQuery::SspcpReportQuery(Database& db) : ReportQuery(db) {}

// The value is trimmed and parsed as an integer, and the result always has five entries. For
// example, " 3 " sets only the third mark, while "0", "6" or a non-number set none because ok or
// the comparison fails for every i.
QStringList SspcpReportQuery::bankKindMarks(const QString& jnbank)
{
    bool ok = false;
    const int kind = jnbank.trimmed().toInt(&ok);
    QStringList marks;
    for (int i = 1; i <= 5; ++i)
        marks << ReportFormats::mark(ok && kind == i);
    return marks;
}

std::unique_ptr<SspcpReportQuery> SspcpReportQuery::LoadSspcpReport(Database& db, const QStringList& selection,
                                                                    const QString& status, const Progress& progress)
{
    // The constructor is private, so the object is created with new inside this static member
    // rather than through make_unique.
    std::unique_ptr<SspcpReportQuery> report(new SspcpReportQuery(db));
    report->m_branch = report->setting(QStringLiteral("cabang"));
    report->m_bankName = report->setting(QStringLiteral("nama_bank"));
    report->m_kpknName = report->setting(QStringLiteral("kpkn_name"));
    report->m_kpknCode = report->setting(QStringLiteral("kpkn_kode"));
    report->m_officer = report->setting(QStringLiteral("nm_pejabat"));
    report->m_marks = bankKindMarks(report->setting(QStringLiteral("jnbank")));

    // Runs after every setting is stored, so anything findSlips does with the rows already sees
    // the members fetch depends on.
    report->findSlips(kFrom, selection, status, progress);
    return report;
}

ReportQuery::Fields SspcpReportQuery::fetch(qint64 id) const
{
    // The query text is built once, on the first call; the placeholder takes the rowid of the slip
    // to read.
    static const QString sql = QStringLiteral("select A.*, B.NAMADOK") + kFrom + QStringLiteral(" and A.rowid = ?");
    return fetchWith(sql, id, [this](const RecordRow& r) {
        Fields f;
        f.insert(QStringLiteral("status_doc"), r.text(QStringLiteral("TRA")));
        f.insert(QStringLiteral("kod_ktr"), r.text(QStringLiteral("KOD_KPBC")));
        f.insert(QStringLiteral("nm_kpbc"), r.text(QStringLiteral("KET_KPBC")));

        // The code is matched against "01" to "04", so "02" marks only JenPenNeg2 and a bare "2"
        // without its leading zero marks none.
        const QString receiptKind = r.text(QStringLiteral("JENPENNEG")).trimmed();
        for (int i = 1; i <= 4; ++i)
            f.insert(QStringLiteral("JenPenNeg%1").arg(i),
                     ReportFormats::mark(receiptKind == QStringLiteral("0%1").arg(i)));
        // The identity codes map to boxes out of numeric order: code 5 goes to box 1, code 2 to
        // box 2 and code 3 to box 3. Any other code marks no box.
        const QString identity = r.text(QStringLiteral("KOD_ID")).trimmed();
        f.insert(QStringLiteral("JenIden1"), ReportFormats::mark(identity == QLatin1String("5")));
        f.insert(QStringLiteral("JenIden2"), ReportFormats::mark(identity == QLatin1String("2")));
        f.insert(QStringLiteral("JenIden3"), ReportFormats::mark(identity == QLatin1String("3")));

        SlipFields::insertBoxes(f, QStringLiteral("NPWP1"), r.text(QStringLiteral("NPWP_IM")));
        f.insert(QStringLiteral("nama_im"), r.text(QStringLiteral("NAM_IM")));
        f.insert(QStringLiteral("alm1_im"), r.text(QStringLiteral("ALA1_IM")));
        f.insert(QStringLiteral("alm2_im"), r.text(QStringLiteral("ALA2_IM")));
        // The post code is split by position into the five boxes kd_pos1 to kd_pos5, one character
        // each.
        const QString postCode = r.text(QStringLiteral("KOD_POS"));
        for (int i = 1; i <= 5; ++i)
            f.insert(QStringLiteral("kd_pos%1").arg(i), ReportFormats::character(postCode, i));

        f.insert(QStringLiteral("dokDasUr"), r.text(QStringLiteral("NAMADOK")));
        f.insert(QStringLiteral("car"), SlipFields::number(r, QStringLiteral("-")));
        f.insert(QStringLiteral("tan_p"), SlipFields::date(r, QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("ccl"), SlipFields::instalment(r, QStringLiteral("Cicilan ke-")));

        for (int n = 1; n <= LevyLines::kCount; ++n)
            f.insert(QStringLiteral("jm%1").arg(n),
                     ReportFormats::moneyIfPositive(r.number(LevyLines::amountColumn(n))));
        f.insert(QStringLiteral("npwp1"), CodeText::npwpDisplay(r.text(QStringLiteral("NPWP16")).trimmed()));
        f.insert(QStringLiteral("npwp2"), CodeText::npwpDisplay(r.text(QStringLiteral("NPWP18")).trimmed()));
        f.insert(QStringLiteral("npwp3"), CodeText::npwpDisplay(r.text(QStringLiteral("NPWP19")).trimmed()));

        SlipFields::insertTaxPeriod(f, r, kMonthFields);

        // The figure and its amount in words both come from this single TOT value, so the two
        // always agree.
        const double total = r.number(QStringLiteral("TOT"));
        f.insert(QStringLiteral("jmTot"), ReportFormats::money(total));
        f.insert(QStringLiteral("dg_huruf"), SlipFields::amountInWords(total));

        // Copies the five bank kind marks computed by the loader into dit1 to dit5; every slip of
        // the report carries the same marks.
        for (int i = 0; i < 5; ++i)
            f.insert(QStringLiteral("dit%1").arg(i + 1), m_marks.value(i));
        // A slip carries the branch and treasury office it was taken for; older slips without
        // them take the current settings.
        const QString branch =
            r.isBlank(QStringLiteral("Cabang_bank")) ? m_branch : r.text(QStringLiteral("Cabang_bank"));
        f.insert(QStringLiteral("ditNama"), m_bankName + QStringLiteral(", ") + branch);
        // With bank "008", location "12" and reference "345", ditKode becomes "008-12" and
        // ditNoSSPCP becomes "008-12-345".
        const QString bank = r.text(QStringLiteral("KOD_BANK"));
        const QString location = r.text(QStringLiteral("LOK_BANK"));
        f.insert(QStringLiteral("ditKode"), bank + QLatin1Char('-') + location);
        f.insert(QStringLiteral("ditNoSSPCP"),
                 bank + QLatin1Char('-') + location + QLatin1Char('-') + r.text(QStringLiteral("REF_BANK")));
        // The receipt date is formatted and its time column is appended after one space.
        f.insert(QStringLiteral("ditTgl"),
                 ReportFormats::date(r.value(QStringLiteral("TAN_RB")), QStringLiteral("dd-MM-yyyy")) +
                     QLatin1Char(' ') + r.text(QStringLiteral("WAK_RB")));
        // Each of the two treasury office fields falls back on its own, so a slip with a unit but
        // no code shows its unit beside the current code setting.
        f.insert(QStringLiteral("ditKPPNUnit"),
                 r.isBlank(QStringLiteral("Unt_KPPN")) ? m_kpknName : r.text(QStringLiteral("Unt_KPPN")));
        f.insert(QStringLiteral("ditKPPNKode"),
                 r.isBlank(QStringLiteral("Kod_KPPN")) ? m_kpknCode : r.text(QStringLiteral("Kod_KPPN")));
        f.insert(QStringLiteral("NTB"), r.text(QStringLiteral("NTB")));
        f.insert(QStringLiteral("NTPN"), r.text(QStringLiteral("NTPN")));
        f.insert(QStringLiteral("nmPejabat"), m_officer);
        return f;
    });
}
