/*
 * Paints the pre-printed form as one page per record, reading each page's record fields and
 * drawing them at fixed millimetre positions. Twelve levy amounts are stacked at a fixed step, and
 * the last three lines also carry NPWP boxes and NTPP and NTB texts. The total, the amount in
 * words, the tax months and year, and the bank block sit at positions counted down from the line
 * below the twelfth levy line. Moving any of the constants above therefore shifts everything
 * placed from it.
 */
#include "reports/preprinted.h"

#include "reports/ReportCanvas.h"
#include "reports/ReportQuery.h"

namespace {
// Positions of the paper form's boxes, in mm from its top-left corner.
constexpr double kValueX = 42;    // left edge of the value boxes
constexpr double kAmountX = 150;  // left edge of the amount column
constexpr double kAmountR = 198;  // right edge of the amount column
constexpr double kCell = 4.6;     // width of one character box
constexpr double kLevyTop = 116;  // first levy line
constexpr double kLevyStep = 6.4; // distance between levy lines

// Turns a UTF-8 literal into a QString, for field names and texts.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The page count equals the record count, so an empty selection yields zero pages.
int preprinted::pageCount(const ReportQuery& data) const
{
    return data.count();
}

void preprinted::paintPage(ReportCanvas& c, const ReportQuery& data, int page) const
{
    // Page n shows record n; there is no header page or summary page.
    const ReportQuery::Fields f = data.record(page);
    const auto v = [&f](const char* field) { return f.value(s(field)); };
    const QFont value = ReportCanvas::font(8.5, true);
    const QFont small = ReportCanvas::font(7.5);

    c.text(QRectF(160, 10, 38, 5), v("status_doc"), small, Qt::AlignRight | Qt::AlignVCenter);
    c.text(QRectF(kValueX, 34, 40, 5), v("kod_ktr"), value);

    // NPWP1 fills fifteen character boxes, each kCell wide, starting at the value column.
    c.charBoxes(QPointF(kValueX, 57), kCell, 5, 15, boxedLetters(f, s("NPWP1"), 15), false);
    c.text(QRectF(kValueX, 63.5, 156 - kValueX + 40, 5), v("nama_im"), value);
    c.text(QRectF(kValueX, 69, 156 - kValueX + 40, 5), v("alm1_im"), value);
    c.text(QRectF(kValueX, 74, 156 - kValueX + 40, 5), v("alm2_im"), value);
    c.charBoxes(QPointF(kValueX, 80), kCell, 5, 5, boxedNumbers(f, s("kd_pos"), 5), false);

    // The basis document: its kind, the number in four pieces with their separators, and for the
    // codes whose number does not fit those pieces a row of x over them.
    c.text(QRectF(kValueX, 89, 100, 5), v("kd_p"), value);
    // All the pieces of the basis document number share this row and sit side by side at fixed
    // widths. The instalment and the document date are on the same row.
    const double ny = 96;
    c.text(QRectF(kValueX, ny, 15, 5), v("cr1"), value);
    c.text(QRectF(kValueX + 15, ny, 3, 5), v("strip1"), value, Qt::AlignCenter);
    c.text(QRectF(kValueX + 18, ny, 15, 5), v("cr2"), value);
    c.text(QRectF(kValueX + 33, ny, 3, 5), v("strip2"), value, Qt::AlignCenter);
    c.text(QRectF(kValueX + 36, ny, 20, 5), v("cr3"), value);
    c.text(QRectF(kValueX + 56, ny, 3, 5), v("strip3"), value, Qt::AlignCenter);
    c.text(QRectF(kValueX + 59, ny, 15, 5), v("cr4"), value);
    c.text(QRectF(kValueX, ny + 5, 74, 4.5), v("korden"), small);
    c.text(QRectF(kValueX + 76, ny, 20, 5), v("ccl1"), value);
    c.text(QRectF(160, ny, 38, 5), v("tan_p"), value);

    for (int n = 1; n <= 12; ++n) {
        const double y = kLevyTop + (n - 1) * kLevyStep;
        c.text(QRectF(kAmountX, y, kAmountR - kAmountX, 5), f.value(QStringLiteral("jm%1").arg(n)), value,
               Qt::AlignRight | Qt::AlignVCenter);
        if (n >= 10) {
            const int tax = n - 8; // lines 10 to 12 carry NPWP2 to NPWP4
            c.charBoxes(QPointF(12, y), 3.6, 5, 15, boxedLetters(f, QStringLiteral("NPWP%1").arg(tax), 15), false);
            c.text(QRectF(68, y, 36, 5), f.value(QStringLiteral("ntpp%1").arg(n - 9)), small);
            c.text(QRectF(106, y, 40, 5), f.value(QStringLiteral("ntb%1").arg(n - 9)), small);
        }
    }
    // The total sits one step below the last levy line plus 1 mm: 116 + 12 × 6.4 + 1 = 193.8 mm.
    const double totalY = kLevyTop + 12 * kLevyStep + 1;
    c.text(QRectF(kAmountX, totalY, kAmountR - kAmountX, 5), v("jm13"), ReportCanvas::font(10, true),
           Qt::AlignRight | Qt::AlignVCenter);
    c.wrappedText(QRectF(kValueX, totalY + 7, kAmountR - kValueX, 9), v("dg_huruf"), ReportCanvas::font(8.5, true));

    // This gives 213.8 mm. The twelve month cells are 8.5 mm wide each from kValueX, and the four
    // year boxes start at 150 mm on the same row.
    const double monthY = totalY + 20;
    const char* const months[] = {"xjan", "xfeb", "xmar", "xapr", "xmei", "xjun",
                                  "xjul", "xags", "xsep", "xokt", "xnov", "xdes"};
    for (int m = 0; m < 12; ++m)
        c.text(QRectF(kValueX + m * 8.5, monthY, 8.5, 5), v(months[m]), value, Qt::AlignCenter);
    c.charBoxes(QPointF(150, monthY), kCell, 5, 4, boxedNumbers(f, s("th"), 4), false);

    // This gives 227.8 mm. The bank name, branch and treasury office come from report-wide labels,
    // while the codes, reference, date and time come from the slip.
    const double bankY = monthY + 14;
    c.text(QRectF(kValueX, bankY, 110, 5), data.label(s("lnamabank")), value);
    c.text(QRectF(kValueX, bankY + 5.5, 110, 5), data.label(s("lcabang")), value);
    c.text(QRectF(kValueX, bankY + 11, 12, 5), v("kd_bank"), value);
    c.text(QRectF(kValueX + 14, bankY + 11, 14, 5), v("kd_lok"), value);
    c.text(QRectF(kValueX + 30, bankY + 11, 20, 5), v("ref_bnk"), value);
    c.text(QRectF(kValueX, bankY + 16.5, 28, 5), v("tgl_footer"), value);
    c.text(QRectF(kValueX + 30, bankY + 16.5, 14, 5), v("waktu"), value);
    c.text(QRectF(kValueX, bankY + 22, 110, 5), data.label(s("kpkn")), value);
}
