/*
 * Draws one response per page, from the record whose index is the page number; the print date and
 * the nama_bank and lokasi_bank labels come from the report's labels. Positions are millimetres
 * from the top-left corner of A4. A running y moves down block by block, so each block starts
 * below the one above it.
 */
#include "reports/Respon1.h"

#include "reports/ReportCanvas.h"
#include "reports/ReportQuery.h"

namespace {
// Left and right edges of the content, in mm.
constexpr double L = 15;
constexpr double R = 195;
constexpr double kCaption = 30; // width of a caption column
constexpr double kRight = 110;  // where the right-hand column of a row starts

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A caption and its value on one 5 mm line. The caption takes the first kCaption mm and the bold
// value takes the rest of `width`.
void item(ReportCanvas& c, double x, double y, double width, const QString& caption, const QString& value)
{
    c.text(QRectF(x, y, kCaption, 5), caption, ReportCanvas::font(8));
    c.text(QRectF(x + kCaption, y, width - kCaption, 5), value, ReportCanvas::font(8.5, true));
}
} // namespace

int Respon1::pageCount(const ReportQuery& data) const
{
    return data.count();
}

void Respon1::paintPage(ReportCanvas& c, const ReportQuery& data, int page) const
{
    const ReportQuery::Fields f = data.record(page);
    // A missing field gives "", so a record that could not be read draws an empty form.
    const auto v = [&f](const char* field) { return f.value(s(field)); };

    c.text(QRectF(L, 12, 110, 5.5), s("KEMENTERIAN KEUANGAN REPUBLIK INDONESIA"), ReportCanvas::font(10, true));
    c.text(QRectF(L, 17.5, 110, 5.5), s("DIREKTORAT JENDRAL BEA DAN CUKAI"), ReportCanvas::font(10, true));
    c.text(QRectF(135, 12, 25, 5), s("Tanggal cetak  :"), ReportCanvas::font(8));
    c.text(QRectF(160, 12, R - 160, 5), data.label(s("ltgl")), ReportCanvas::font(8, true));
    c.line(L, 25, R, 25, 0.4);
    item(c, L, 28, 150, s("Bank "), data.label(s("nama_bank")));
    item(c, L, 33, 150, s("Cabang"), data.label(s("lokasi_bank")));

    double y = 41;
    c.shade(QRectF(L, y, R - L, 8));
    c.rect(QRectF(L, y, R - L, 8), 0.25);
    c.text(QRectF(L + 2, y, kCaption, 8), s("Jenis Respon"), ReportCanvas::font(8.5));
    c.text(QRectF(L + 2 + kCaption, y, R - L - kCaption - 4, 8), v("jenis_respon"), ReportCanvas::font(10, true));
    y += 11;

    const double full = R - L;
    // A left-column value stops 3 mm before the right column: 110 − 15 − 3 = 92 mm, ending at 107
    // mm, so it never runs into a right-hand item on the same line.
    const double half = kRight - L - 3;
    item(c, L, y, full, s("Dokumen"), v("kd_p"));
    y += 5.5;
    // trimmed() drops the spacer when the cicilan text is empty.
    item(c, L, y, full, s("Nomor"), (v("car") + QStringLiteral("   ") + v("cicilan")).trimmed());
    y += 5.5;
    item(c, L, y, half, s("Tanggal   :"), v("tgl_spkbm"));
    y += 5.5;
    // With both KPBC fields empty, " - " trims to "-".
    item(c, L, y, full, s("KPBC"), (v("no_kpbc") + QStringLiteral(" - ") + v("ket_kpbc")).trimmed());
    y += 5.5;
    item(c, L, y, half, s("Waktu Kirim "), (v("tgl_c") + QLatin1Char(' ') + v("wkt_c")).trimmed());
    item(c, kRight, y, R - kRight, s("Waktu Terima"), (v("tgl_t") + QLatin1Char(' ') + v("wkt_t")).trimmed());
    y += 5.5;
    // Not trimmed, so a record without bank fields shows "--".
    item(c, L, y, half, s("Nomor SSPCP"),
         v("kd_bnk") + QLatin1Char('-') + v("lok_bnk") + QLatin1Char('-') + v("rf_bnk"));
    item(c, kRight, y, R - kRight, s("Tanggal   :"), v("tgl_rb"));
    y += 5.5;
    // `total` is already formatted by the query; only the prefix is added here.
    item(c, L, y, half, s("Jumlah"), QStringLiteral("Rp. ") + v("total"));
    y += 8;

    c.text(QRectF(L, y, 40, 5), s("Importir"), ReportCanvas::font(8.5, true));
    y += 5.5;
    item(c, L + 4, y, full - 4, s("Nama"), v("nama_im"));
    y += 5.5;
    item(c, L + 4, y, full - 4, s("NPWP"), v("npwp_imp"));
    y += 8;

    c.text(QRectF(L, y, 40, 5), s("Keterangan  :"), ReportCanvas::font(8.5, true));
    y += 5.5;
    const double lineH = 5.2;
    // One frame holds twenty 5.2 mm lines plus 1 mm of padding above and below: 20 × 5.2 + 2 = 106
    // mm.
    c.rect(QRectF(L, y, full, lineH * 20 + 2), 0.2);
    for (int k = 1; k <= 20; ++k) {
        const QRectF box(L + 2, y + 1 + (k - 1) * lineH, full - 4, lineH);
        // Fields ur_re1 to ur_re20 fill the boxes from top to bottom.
        c.text(box, f.value(QStringLiteral("ur_re%1").arg(k)), ReportCanvas::font(8.5));
    }
    // Moves below the frame with 4 mm to spare: 106 mm for the frame plus 6.
    y += lineH * 20 + 6;

    c.text(QRectF(L, y, 40, 5), s("Petugas"), ReportCanvas::font(8.5, true));
    y += 5.5;
    item(c, L + 4, y, full - 4, s("Nama"), v("nama_pejabat"));
    y += 5.5;
    item(c, L + 4, y, full - 4, s("NIP"), v("nip_pejabat"));

    // The page count equals the record count, so the footer gives this response's place among all
    // the responses.
    c.text(QRectF(L, 284, R - L, 5), pageText(page, pageCount(data)), ReportCanvas::font(7),
           Qt::AlignRight | Qt::AlignVCenter);
}
