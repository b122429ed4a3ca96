/*
 * Builds the field values for the pre-printed SSPCP form. LoadPreprintedReport fills the bank and
 * office labels from settings and finds the slips through the join with kode_pembayaran. Then
 * fetch reads one slip, together with its payment code's value_pembayaran, and maps its columns to
 * the form's field names. The payment code decides the document number pieces, the date shown, the
 * strip characters and the cover letters.
 */
#include "reports/PreprintedReportQuery.h"

#include "reports/RecordRow.h"
#include "reports/ReportFormats.h"
#include "reports/SlipFields.h"

namespace {
// The inner-join condition leaves out any slip whose KOD_P has no row in kode_pembayaran. fetch
// reuses the same text, so a fetched slip meets the same rule.
const QString kFrom = QStringLiteral(" from SSPCP A, kode_pembayaran B where A.KOD_P = B.kode_pembayaran");
// Twelve month field names in calendar order, handed to SlipFields::insertTaxPeriod.
const char* const kMonthFields[] = {"xjan", "xfeb", "xmar", "xapr", "xmei", "xjun",
                                    "xjul", "xags", "xsep", "xokt", "xnov", "xdes"};

// The paper form's document number boxes: the number as the payment code defines it, cut into
// the pieces the boxes hold.
struct DocumentPieces
{
    QString car1, car2, car3, car4;
};

// Codes 6 and 10 use N_SPKBM alone, code 9 appends UR_CICIL to it, and any other code joins the
// four import columns.
DocumentPieces documentPieces(const RecordRow& r, int code)
{
    QString car;
    if (code == 6 || code == 10)
        car = r.text(QStringLiteral("N_SPKBM"));
    else if (code == 9)
        car = r.text(QStringLiteral("N_SPKBM")) + r.text(QStringLiteral("UR_CICIL"));
    else
        car = r.text(QStringLiteral("KOD_IM")) + r.text(QStringLiteral("REG_IM")) + r.text(QStringLiteral("TAN_AP")) +
              r.text(QStringLiteral("NOM_AP"));
    DocumentPieces p;
    // car1 is always the first six characters. A 9-character number puts its last three in car2
    // and leaves car4 empty, and a 6-character one leaves both empty. Any other length gives car2
    // characters 7 to 12 and car4 characters 21 to 26; each is empty when the number is too short
    // to reach it.
    p.car1 = car.mid(0, 6);
    p.car2 = car.size() == 9 ? car.mid(6, 3) : car.size() == 6 ? QString() : car.mid(6, 6);
    // car3 is the raw approval column, whatever the code.
    p.car3 = r.text(QStringLiteral("TAN_AP"));
    p.car4 = car.size() == 9 || car.size() == 6 ? QString() : car.mid(20, 6);
    return p;
}

// The approval date "yyyymmdd" as "dd / mm / yyyy"; codes 6 and 9 show their basis-document date.
QString documentDate(const RecordRow& r, int code)
{
    // For codes 6 and 9 the date goes through ReportFormats::date, which shows the stored text
    // unchanged when it does not read as a date.
    if (code == 6 || code == 9)
        return ReportFormats::date(r.value(QStringLiteral("T_SPKBM")), QStringLiteral("dd / MM / yyyy"));
    const QString approval = r.text(QStringLiteral("TAN_AP")).trimmed();
    // A blank approval date leaves the field empty rather than printing bare separators.
    if (approval.isEmpty())
        return QString();
    // Characters 7–8, 5–6 and 1–4 are taken as day, month and year. A shorter value gives short or
    // empty pieces, not an error.
    return approval.mid(6, 2) + QStringLiteral(" / ") + approval.mid(4, 2) + QStringLiteral(" / ") + approval.mid(0, 4);
}
} // namespace

QString PreprintedReportQuery::cover(int paymentCode)
{
    if (paymentCode == 6)
        return QString(28, QLatin1Char('x'));
    if (paymentCode == 9 || paymentCode == 10)
        return QString(27, QLatin1Char('x'));
    // Any other code gets an empty string, so nothing is covered.
    return QString();
}

std::unique_ptr<PreprintedReportQuery> PreprintedReportQuery::LoadPreprintedReport(Database& db,
                                                                                   const QStringList& selection,
                                                                                   const QString& status,
                                                                                   const Progress& progress)
{
    // The constructor is private, so the object is made with new here instead of std::make_unique.
    std::unique_ptr<PreprintedReportQuery> report(new PreprintedReportQuery(db));
    // The header labels come from three settings and are filled whether or not any slip is found.
    report->m_labels.insert(QStringLiteral("lnamabank"), report->setting(QStringLiteral("nama_bank")));
    report->m_labels.insert(QStringLiteral("lcabang"), report->setting(QStringLiteral("cabang")));
    report->m_labels.insert(QStringLiteral("kpkn"), report->setting(QStringLiteral("kpkn_name")));

    report->findSlips(kFrom, selection, status, progress);
    return report;
}

ReportQuery::Fields PreprintedReportQuery::fetch(qint64 id) const
{
    // Built once. limit 1 keeps a single row even if the join matches more than one payment-code
    // row for the slip.
    static const QString sql =
        QStringLiteral("select A.*, B.value_pembayaran") + kFrom + QStringLiteral(" and A.rowid = ? limit 1");
    return fetchWith(sql, id, [](const RecordRow& r) {
        Fields f;
        // A NULL or non-numeric KOD_P gives 0, which takes the default paths of documentPieces,
        // documentDate and cover.
        const int code = r.value(QStringLiteral("KOD_P")).toInt();
        f.insert(QStringLiteral("status_doc"), r.text(QStringLiteral("TRA")));
        f.insert(QStringLiteral("kod_ktr"), r.text(QStringLiteral("KOD_KPBC")));
        const QString postCode = r.text(QStringLiteral("KOD_POS"));
        // kd_pos1 to kd_pos5 each hold one character of the post code; a box past its end is
        // empty.
        for (int i = 1; i <= 5; ++i)
            f.insert(QStringLiteral("kd_pos%1").arg(i), ReportFormats::character(postCode, i));
        SlipFields::insertBoxes(f, QStringLiteral("NPWP1"), r.text(QStringLiteral("NPWP_IM")));
        SlipFields::insertBoxes(f, QStringLiteral("NPWP2"), r.text(QStringLiteral("NPWP12")));
        SlipFields::insertBoxes(f, QStringLiteral("NPWP3"), r.text(QStringLiteral("NPWP13")));
        SlipFields::insertBoxes(f, QStringLiteral("NPWP4"), r.text(QStringLiteral("NPWP14")));
        f.insert(QStringLiteral("nama_im"), r.text(QStringLiteral("NAM_IM")));
        f.insert(QStringLiteral("alm1_im"), r.text(QStringLiteral("ALA1_IM")));
        f.insert(QStringLiteral("alm2_im"), r.text(QStringLiteral("ALA2_IM")));
        f.insert(QStringLiteral("tan_p"), documentDate(r, code));

        const auto amount = [&r](int line) { return r.number(QStringLiteral("JUM_P%1").arg(line)); };
        f.insert(QStringLiteral("jm1"), ReportFormats::moneyIfPositive(amount(1)));
        f.insert(QStringLiteral("jm2"), ReportFormats::moneyIfPositive(amount(2)));
        f.insert(QStringLiteral("jm3"), ReportFormats::moneyIfPositive(amount(3)));
        f.insert(QStringLiteral("jm4"), ReportFormats::moneyIfPositive(amount(4) + amount(5) + amount(6)));
        for (int n = 5; n <= 12; ++n)
            f.insert(QStringLiteral("jm%1").arg(n), ReportFormats::moneyIfPositive(amount(n + 2)));
        const double total = r.number(QStringLiteral("TOT"));
        // Unlike the levy boxes, the total is printed even when it is zero.
        f.insert(QStringLiteral("jm13"), ReportFormats::money(total));
        // ntpp1 to ntpp3 and ntb1 to ntb3 come from the columns numbered 12 to 14.
        for (int i = 1; i <= 3; ++i) {
            f.insert(QStringLiteral("ntpp%1").arg(i), r.text(QStringLiteral("NTPP%1").arg(i + 11)));
            f.insert(QStringLiteral("ntb%1").arg(i), r.text(QStringLiteral("NTB%1").arg(i + 11)));
        }
        f.insert(QStringLiteral("kd_bank"), r.text(QStringLiteral("KOD_BANK")));
        f.insert(QStringLiteral("kd_lok"), r.text(QStringLiteral("LOK_BANK")));
        f.insert(QStringLiteral("ref_bnk"), r.text(QStringLiteral("REF_BANK")));
        f.insert(QStringLiteral("tgl_footer"),
                 ReportFormats::date(r.value(QStringLiteral("TAN_RB")), QStringLiteral("dd-MM-yyyy")));
        f.insert(QStringLiteral("waktu"), r.text(QStringLiteral("WAK_RB")));
        SlipFields::insertTaxPeriod(f, r, kMonthFields);
        f.insert(QStringLiteral("dg_huruf"), SlipFields::amountInWords(total));
        f.insert(QStringLiteral("kd_p"), r.text(QStringLiteral("value_pembayaran")));

        const DocumentPieces pieces = documentPieces(r, code);
        f.insert(QStringLiteral("cr1"), pieces.car1);
        f.insert(QStringLiteral("cr2"), pieces.car2);
        f.insert(QStringLiteral("cr3"), pieces.car3);
        f.insert(QStringLiteral("cr4"), pieces.car4);
        // strip1 to strip3 are a blank for the three document-number codes and a dash for any
        // other code.
        const bool documentCode = code == 6 || code == 9 || code == 10;
        for (int i = 1; i <= 3; ++i)
            f.insert(QStringLiteral("strip%1").arg(i), documentCode ? QStringLiteral(" ") : QStringLiteral("-"));
        // ccl1 repeats car2 only for code 9; for other codes it is empty.
        f.insert(QStringLiteral("ccl1"), code == 9 ? pieces.car2 : QString());
        f.insert(QStringLiteral("korden"), cover(code));
        return f;
    });
}
