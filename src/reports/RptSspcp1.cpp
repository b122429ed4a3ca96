/*
 * Draws one payment slip form per page, from the record whose index is the page number. paintPage
 * stacks the sections from the top down. Each helper draws its frame at the y it is given and
 * returns the y of its bottom edge. The receipt block takes whatever height is left down to
 * kBottom. Coordinates are millimetres on A4 portrait, and the form spans x from 10 to 200 mm.
 * Every value is a record field looked up by name, so an empty record draws the blank form.
 */
#include "reports/RptSspcp1.h"

#include "core/LevyLines.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportQuery.h"

namespace {
// Horizontal edges of every frame; W is the frame width, 190 mm.
constexpr double L = 10;  // left edge of the form
constexpr double R = 200; // right edge
constexpr double W = R - L;
// Vertical range of the whole form; the receipt block always ends at kBottom.
constexpr double kTop = 8;
constexpr double kBottom = 289;

using Fields = ReportQuery::Fields;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A caption followed by its value, on one line.
void captioned(ReportCanvas& c, double x, double y, double captionWidth, double valueWidth, const QString& caption,
               const QString& value, const QFont& captionFont, const QFont& valueFont)
{
    // Both boxes are 5 mm high, and the value starts where the caption's width ends.
    c.text(QRectF(x, y, captionWidth, 5), caption, captionFont);
    c.text(QRectF(x + captionWidth, y, valueWidth, 5), value, valueFont);
}

// A mark box with its caption to the right.
void markWithCaption(ReportCanvas& c, double x, double y, const QString& mark, const QString& caption, double width)
{
    // The 4 mm box sits 0.5 mm below the line top, centring it on a 5 mm line; the caption starts
    // 1.5 mm after the box.
    c.markBox(QRectF(x, y + 0.5, 4, 4), mark);
    c.text(QRectF(x + 5.5, y, width - 5.5, 5), caption, ReportCanvas::font(7.5));
}

double header(ReportCanvas& c, const Fields& f)
{
    // Three columns, split by rules at 78 and 140 mm, all 30 mm high.
    const double h = 30;
    c.rect(QRectF(L, kTop, W, h), 0.3);
    c.line(78, kTop, 78, kTop + h);
    c.line(140, kTop, 140, kTop + h);
    const QFont bold = ReportCanvas::font(7.5, true);
    const QFont plain = ReportCanvas::font(7.5);
    c.text(QRectF(L + 2, kTop + 1.5, 64, 4.5), s("KEMENTERIAN KEUANGAN R.I"), bold);
    c.text(QRectF(L + 2, kTop + 6, 64, 4.5), s("DIREKTORAT JENDRAL BEA DAN CUKAI"), bold);
    c.text(QRectF(L + 2, kTop + 13.4, 11, 4.5), s("Kantor :"), plain, Qt::AlignLeft | Qt::AlignTop);
    // The nm_kpbc value may need two lines, so it wraps in an 8.5 mm box.
    c.wrappedText(QRectF(L + 13, kTop + 13.4, 54, 8.5), f.value(s("nm_kpbc")), ReportCanvas::font(7.5, true));
    c.text(QRectF(L + 2, kTop + 23, 21, 5), s("Kode Kantor  : "), plain);
    c.text(QRectF(L + 23, kTop + 23, 44, 5), f.value(s("kod_ktr")), ReportCanvas::font(8, true));

    c.text(QRectF(78, kTop + 4, 62, 7), s("SURAT SETORAN"), ReportCanvas::font(12, true), Qt::AlignCenter);
    c.text(QRectF(78, kTop + 12, 62, 6), s("PABEAN, CUKAI DAN PAJAK"), ReportCanvas::font(9.5, true), Qt::AlignCenter);
    c.text(QRectF(78, kTop + 19, 62, 6), s("( SSPCP )"), ReportCanvas::font(9.5, true), Qt::AlignCenter);

    const QFont small = ReportCanvas::font(6.5);
    const double x = 142;
    // The first three Lembar lines each take one 5 mm line. The fourth is drawn after the loop
    // because its text wraps over two lines.
    const char* const copies[][2] = {
        {"Lembar ke-1", "Wajib Bayar"}, {"Lembar ke-2", "KPPN"}, {"Lembar ke-3", "Kantor Bea dan Cukai"}};
    double y = kTop + 1.5;
    for (const auto& copy : copies) {
        c.text(QRectF(x, y, 15, 4.5), s(copy[0]), small);
        c.text(QRectF(x + 15, y, 3, 4.5), s(":"), small);
        c.text(QRectF(x + 18, y, 39, 4.5), s(copy[1]), small);
        y += 5;
    }
    c.text(QRectF(x, y, 15, 4.5), s("Lembar ke-4"), small);
    c.text(QRectF(x + 15, y, 3, 4.5), s(":"), small);
    c.wrappedText(QRectF(x + 18, y + 0.6, 39, 9), s("Bank Devisa Persepsi / Bank Persepsi / Pos Persepsi"), small);
    // The header's bottom, 8 + 30 = 38 mm, is where section A starts.
    return kTop + h;
}

double sectionA(ReportCanvas& c, const Fields& f, double y)
{
    const double h = 9;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y, 64, h), s("A.  JENIS PENERIMAAN NEGARA"), ReportCanvas::font(8, true));
    const char* const kinds[] = {"IMPOR", "EKSPOR", "CUKAI", "BARANG TERTENTU"};
    const double xs[] = {80, 106, 132, 158};
    // Fields JenPenNeg1 to JenPenNeg4 fill the four boxes; the last caption is longer, so it gets
    // 40 mm instead of 25.
    for (int i = 0; i < 4; ++i)
        markWithCaption(c, xs[i], y + 2, f.value(QStringLiteral("JenPenNeg%1").arg(i + 1)), s(kinds[i]),
                        i == 3 ? 40 : 25);
    return y + h;
}

double sectionB(ReportCanvas& c, const Fields& f, double y)
{
    const double h = 36;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y + 1, 64, 6), s("B.  JENIS IDENTITAS"), ReportCanvas::font(8, true));
    const char* const kinds[] = {"NPWP", "PASPOR", "KTP"};
    const double xs[] = {80, 106, 132};
    for (int i = 0; i < 3; ++i)
        markWithCaption(c, xs[i], y + 1.5, f.value(QStringLiteral("JenIden%1").arg(i + 1)), s(kinds[i]), 25);

    const QFont caption = ReportCanvas::font(7.5);
    const QFont value = ReportCanvas::font(8, true);
    const double vx = L + 30;
    c.text(QRectF(L + 4, y + 8, 24, 5), s("NOMOR"), caption);
    // Fields NPWP1A to NPWP1O, fifteen lettered fields, fill fifteen 5 mm boxes with one character
    // each.
    c.charBoxes(QPointF(vx, y + 8), 5, 5, 15, ReportLayout::boxedLetters(f, s("NPWP1"), 15));
    c.text(QRectF(L + 4, y + 14.5, 24, 5), s("NAMA"), caption);
    c.text(QRectF(vx, y + 14.5, R - vx - 2, 5), f.value(s("nama_im")), value);
    c.text(QRectF(L + 4, y + 20, 24, 5), s("ALAMAT"), caption);
    c.text(QRectF(vx, y + 20, R - vx - 2, 4.5), f.value(s("alm1_im")), value);
    c.text(QRectF(vx, y + 24.5, R - vx - 2, 4.5), f.value(s("alm2_im")), value);
    c.text(QRectF(L + 4, y + 30, 24, 5), s("Kode Pos "), caption);
    // Fields kd_pos1 to kd_pos5 fill five boxes in the same way.
    c.charBoxes(QPointF(vx, y + 30), 5, 5, 5, ReportLayout::boxedNumbers(f, s("kd_pos"), 5));
    return y + h;
}

double sectionC(ReportCanvas& c, const Fields& f, double y)
{
    const double h = 14;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y + 1, 60, 5), s("C.  DOKUMEN DASAR PEMBAYARAN :"), ReportCanvas::font(8, true));
    // The dokDasUr value shares the title line and starts right of the 60 mm title.
    c.text(QRectF(L + 62, y + 1, R - L - 64, 5), f.value(s("dokDasUr")), ReportCanvas::font(8, true));
    const QFont caption = ReportCanvas::font(7.5);
    const QFont value = ReportCanvas::font(8, true);
    c.text(QRectF(L + 4, y + 7.5, 15, 5), s("NOMOR :"), caption);
    c.text(QRectF(L + 19, y + 7.5, 80, 5), f.value(s("car")), value);
    c.text(QRectF(L + 100, y + 7.5, 30, 5), f.value(s("ccl")), caption);
    c.text(QRectF(142, y + 7.5, 18, 5), s("TANGGAL :"), caption);
    c.text(QRectF(160, y + 7.5, 38, 5), f.value(s("tan_p")), value);
    return y + h;
}

double sectionD(ReportCanvas& c, const Fields& f, double y)
{
    const double titleH = 6;
    const double headH = 5;
    const double lineH = 4.5;
    const double codeX = 126;
    const double amountX = 148;
    // The section's height follows the number of levy lines, so every later section moves with it:
    // n lines give 6 + 5 + 4.5n mm.
    const QList<LevyLines::Line>& lines = LevyLines::inFormOrder();
    const double h = titleH + headH + lineH * double(lines.size());
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y, 100, titleH), s("D.  PEMBAYARAN PENERIMAAN NEGARA"), ReportCanvas::font(8, true));
    c.text(QRectF(150, y, 15, titleH), s("Status  : "), ReportCanvas::font(7.5));
    c.text(QRectF(165, y, 33, titleH), f.value(s("status_doc")), ReportCanvas::font(7.5, true));

    double top = y + titleH;
    c.shade(QRectF(L, top, W, headH));
    c.line(L, top, R, top);
    c.line(L, top + headH, R, top + headH);
    const QFont head = ReportCanvas::font(7, true);
    c.text(QRectF(L, top, codeX - L, headH), s("AKUN"), head, Qt::AlignCenter);
    c.text(QRectF(codeX, top, amountX - codeX, headH), s("KODE AKUN"), head, Qt::AlignCenter);
    c.text(QRectF(amountX, top, R - amountX, headH), s("JUMLAH PEMBAYARAN"), head, Qt::AlignCenter);
    // The column rules run from the top of the head row to the section's bottom edge.
    c.line(codeX, top, codeX, y + h);
    c.line(amountX, top, amountX, y + h);

    const QFont name = ReportCanvas::font(7);
    const QFont value = ReportCanvas::font(7.5, true);
    double ly = top + headH;
    // Counts only the lines that carry an NPWP, so the first such line shows npwp1 and the second
    // npwp2, wherever they stand in the list.
    int taxpayer = 0;
    for (const LevyLines::Line& line : lines) {
        const bool withNpwp = line.extra == LevyLines::Extra::TaxpayerNumber;
        // A line with an NPWP narrows its caption to 48 mm to leave room for the number. Other
        // lines use the width up to the account column.
        c.text(QRectF(L + 2, ly, withNpwp ? 48 : codeX - L - 3, lineH), s(line.caption), name);
        if (withNpwp) {
            ++taxpayer;
            c.text(QRectF(L + 52, ly, 11, lineH), s("NPWP :"), name);
            c.text(QRectF(L + 63, ly, codeX - L - 64, lineH), f.value(QStringLiteral("npwp%1").arg(taxpayer)), value);
        }
        c.text(QRectF(codeX, ly, amountX - codeX, lineH), s(line.account), name, Qt::AlignCenter);
        c.text(QRectF(amountX + 2, ly, 8, lineH), s("Rp."), name);
        // Amounts are keyed by jm plus the line's own number, not by its position in the form
        // order.
        c.text(QRectF(amountX + 10, ly, R - amountX - 12, lineH), f.value(QStringLiteral("jm%1").arg(line.number)),
               value, Qt::AlignRight | Qt::AlignVCenter);
        ly += lineH;
        // The rule under the last line is skipped because the frame's bottom edge draws it. The
        // 0.1 mm tolerance absorbs rounding in the sum of 4.5 mm steps.
        if (ly < y + h - 0.1)
            c.line(L, ly, R, ly, 0.08);
    }
    return y + h;
}

double taxPeriod(ReportCanvas& c, const Fields& f, double y)
{
    const double h = 9.5;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y, 20, h), s("Masa Pajak"), ReportCanvas::font(7.5, true));
    // Captions and mark fields are parallel arrays indexed by month, 0 to 11.
    const char* const months[] = {"Jan", "Peb", "Mar", "Apr", "Mei", "Jun", "Jul", "Ags", "Sep", "Okt", "Nop", "Des"};
    const char* const fields[] = {"xjan", "xfeb", "xmar", "xapr", "xmei", "xjun",
                                  "xjul", "xags", "xsep", "xokt", "xnov", "xdes"};
    const double cell = 8.5;
    for (int m = 0; m < 12; ++m) {
        // Twelve 8.5 mm cells from 34 mm end at 136 mm, before the year caption at 142 mm.
        const double x = 34 + m * cell;
        c.text(QRectF(x, y + 0.6, cell, 3.8), s(months[m]), ReportCanvas::font(6.5), Qt::AlignCenter);
        // Each 4 mm box is centred in its cell: (8.5 − 4) / 2 = 2.25 mm in from the left.
        c.markBox(QRectF(x + (cell - 4) / 2, y + 4.6, 4, 4), f.value(s(fields[m])));
    }
    c.text(QRectF(142, y, 12, h), s("Tahun"), ReportCanvas::font(7.5, true));
    // Fields th1 to th4 fill the year boxes; 2.25 mm down centres 5 mm boxes in the 9.5 mm row.
    c.charBoxes(QPointF(155, y + 2.25), 5, 5, 4, ReportLayout::boxedNumbers(f, s("th"), 4));
    return y + h;
}

double sectionE(ReportCanvas& c, const Fields& f, double y)
{
    const double h = 15;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.text(QRectF(L + 2, y + 1, 110, 5), s("E. JUMLAH PEMBAYARAN PENERIMAAN NEGARA :"), ReportCanvas::font(8, true));
    c.text(QRectF(150, y + 1, 8, 5), s("Rp."), ReportCanvas::font(8, true));
    c.text(QRectF(158, y + 1, 40, 5), f.value(s("jmTot")), ReportCanvas::font(9, true),
           Qt::AlignRight | Qt::AlignVCenter);
    c.text(QRectF(L + 2, y + 7, 24, 5), s("Dengan Huruf  :"), ReportCanvas::font(7.5));
    // The dg_huruf text may run to two lines, so it wraps in a 7.4 mm box.
    c.wrappedText(QRectF(L + 26, y + 7.3, R - L - 28, 7.4), f.value(s("dg_huruf")), ReportCanvas::font(7.5, true));
    return y + h;
}

void receipt(ReportCanvas& c, const Fields& f, double y)
{
    // Takes all the height left down to kBottom. Everything above sums to 132.5 + 4.5n mm for n
    // levy lines, which leaves 156.5 − 4.5n mm here.
    const double h = kBottom - y;
    // A rule at 105 mm splits the block. The left half holds the dit1 to dit5 marks and the blank
    // office lines; the right half holds the filled-in entries.
    const double mid = 105;
    c.rect(QRectF(L, y, W, h), 0.3);
    c.line(mid, y, mid, kBottom);
    const QFont caption = ReportCanvas::font(7);
    const QFont value = ReportCanvas::font(7.5, true);

    c.text(QRectF(L + 2, y + 1, 40, 5), s("Diterima Oleh :"), ReportCanvas::font(7.5, true));
    // dit1 to dit5 mark the receiving place, two boxes per row.
    markWithCaption(c, L + 2, y + 7, f.value(s("dit1")), s("Kantor Bea dan Cukai"), 46);
    markWithCaption(c, L + 50, y + 7, f.value(s("dit2")), s("Kantor Pos"), 42);
    markWithCaption(c, L + 2, y + 12.5, f.value(s("dit3")), s("Bank Devisa Persepsi"), 46);
    markWithCaption(c, L + 50, y + 12.5, f.value(s("dit4")), s("Bank Persepsi"), 42);
    markWithCaption(c, L + 2, y + 18, f.value(s("dit5")), s("Pos Persepsi"), 46);
    // What a customs office fills in by hand when it takes the payment itself.
    const char* const office[] = {"Kode Kantor", "NPWP", "Nama Kantor"};
    for (int i = 0; i < 3; ++i) {
        const double ly = y + 24.5 + i * 5;
        c.text(QRectF(L + 2, ly, 20, 5), s(office[i]), caption);
        c.text(QRectF(L + 22, ly, 3, 5), s(":"), caption);
        // Blank underlines for hand-filled entries, one per caption, 5 mm apart.
        c.line(L + 25, ly + 4.2, mid - 4, ly + 4.2, 0.1);
    }
    c.text(QRectF(L + 2, y + 40, 60, 5), s("Cap dan tanda tangan"), caption);
    // h + y equals kBottom, so the name line sits 6 mm above the form's bottom and moves with the
    // block's height.
    c.text(QRectF(L + 2, h + y - 6, 11, 5), s("Nama :"), caption);
    c.line(L + 13, y + h - 1.8, mid - 4, y + h - 1.8, 0.1);

    const double x = mid + 2;
    const double cw = 24;
    const double vw = R - x - cw - 2;
    // The bank's name and branch may need two lines.
    c.text(QRectF(x, y + 1, cw, 5), s("Nama Bank/Pos"), caption);
    c.wrappedText(QRectF(x + cw, y + 1.6, vw, 8), f.value(s("ditNama")), value);
    captioned(c, x, y + 10, cw, vw, s("Kode Bank/Pos"), f.value(s("ditKode")), caption, value);
    captioned(c, x, y + 15, cw, vw, s("Nomor SSPCP"), f.value(s("ditNoSSPCP")), caption, value);
    captioned(c, x, y + 20, cw, vw, s("Tanggal"), f.value(s("ditTgl")), caption, value);
    captioned(c, x, y + 25, cw, vw, s("NTB / NTP :"), f.value(s("NTB")), caption, value);
    // The unit and the KPPN code share one line: the unit gets 38 mm, and the code caption starts
    // 1 mm after it.
    captioned(c, x, y + 30, cw, 38, s("Unit KPPN"), f.value(s("ditKPPNUnit")), caption, value);
    captioned(c, x + cw + 39, y + 30, 9, R - (x + cw + 39) - 11, s("Kode :"), f.value(s("ditKPPNKode")), caption,
              value);
    captioned(c, x, y + 35, cw, vw, s("NTPN :"), f.value(s("NTPN")), caption, value);
    c.text(QRectF(x, y + 41, 60, 5), s("Cap dan tanda tangan"), caption);
    // The right-hand name line is also tied to the block's bottom, level with the left one.
    captioned(c, x, y + h - 6, 11, R - x - 13, s("Nama :"), f.value(s("nmPejabat")), caption, value);
}
} // namespace

int RptSspcp1::pageCount(const ReportQuery& data) const
{
    return data.count();
}

void RptSspcp1::paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const
{
    // record() returns empty fields for an index past the last record, which draws the blank form.
    const Fields f = data.record(page);
    // Each section starts where the previous one returned, so resizing or adding a section shifts
    // everything below it and shrinks the receipt.
    double y = header(canvas, f);
    y = sectionA(canvas, f, y);
    y = sectionB(canvas, f, y);
    y = sectionC(canvas, f, y);
    y = sectionD(canvas, f, y);
    y = taxPeriod(canvas, f, y);
    y = sectionE(canvas, f, y);
    receipt(canvas, f, y);
}
