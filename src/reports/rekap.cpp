#include "reports/rekap.h"

#include "reports/ReportCanvas.h"
#include "reports/ReportQuery.h"

namespace {
constexpr double L = 10;
constexpr double R = 200;
constexpr double kHeadTop = 30;
constexpr double kHeadHeight = 6;
constexpr double kLine = 3.3;                  // one line of a slip's row
constexpr double kRowHeight = 4 * kLine + 1.2; // four lines and a little air
constexpr double kNumberRight = 60;            // "Nomor Pengajuan" column
constexpr double kAmountLeft = 158;            // "Jumlah" column: "Rp." and the amount

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

void pageHeader(ReportCanvas& c, const ReportQuery& data)
{
    c.text(QRectF(L, 10, R - L, 8), s("LAPORAN REKAP SSPCP"), ReportCanvas::font(13, true), Qt::AlignCenter);
    c.text(QRectF(L, 21, 20, 5), s("Tanggal    :"), ReportCanvas::font(8));
    c.text(QRectF(L + 20, 21, 40, 5), data.label(s("ltgl")), ReportCanvas::font(8, true));
    c.shade(QRectF(L, kHeadTop, R - L, kHeadHeight));
    c.rect(QRectF(L, kHeadTop, R - L, kHeadHeight), 0.25);
    const QFont head = ReportCanvas::font(8, true);
    c.text(QRectF(L + 2, kHeadTop, kNumberRight - L - 2, kHeadHeight), s("Nomor Pengajuan"), head);
    c.text(QRectF(kAmountLeft, kHeadTop, R - kAmountLeft - 2, kHeadHeight), s("Jumlah"), head,
           Qt::AlignRight | Qt::AlignVCenter);
}

// One slip: its document number and date on the left; its payer, slip number and office in the
// middle, each with its caption; its total on the right. The payer's name has two lines, so that
// a long one is printed whole rather than cut.
void row(ReportCanvas& c, const ReportQuery::Fields& f, double y)
{
    const QFont caption = ReportCanvas::font(7);
    const QFont value = ReportCanvas::font(7.5);
    const QFont strong = ReportCanvas::font(7.5, true);
    const double y1 = y + 0.6;
    const double y2 = y1 + kLine;
    const double y3 = y2 + kLine;
    const double y4 = y3 + kLine;
    c.text(QRectF(L + 2, y1, kNumberRight - L - 3, kLine), f.value(s("car")), strong);
    c.text(QRectF(L + 2, y2, kNumberRight - L - 3, kLine), f.value(s("tglDOk")), value);
    c.text(QRectF(L + 2, y3, kNumberRight - L - 3, kLine), f.value(s("cicilan")).trimmed(), caption);

    const double x = kNumberRight + 2;
    const double cw = 17; // caption width
    const double middle = x + 48;
    c.text(QRectF(x, y1, cw, kLine), s("NPWP"), caption);
    c.text(QRectF(x + cw, y1, middle - x - cw - 1, kLine), f.value(s("npwp_importir")), value);
    c.text(QRectF(middle, y1, cw, kLine), s("Nomor SSCP"), caption);
    c.text(QRectF(middle + cw, y1, kAmountLeft - middle - cw - 2, kLine), f.value(s("nom_sspcp")), value);
    c.text(QRectF(x, y2, cw, kLine), s("Nama"), caption);
    c.wrappedText(QRectF(x + cw, y2, kAmountLeft - x - cw - 2, 2 * kLine), f.value(s("nama_im")), value);
    c.text(QRectF(x, y4, cw, kLine), s("Kode KPBC"), caption);
    const QString office = f.value(s("kd_kpbc")) + QStringLiteral("  ") + f.value(s("kt_kpbc"));
    c.text(QRectF(x + cw, y4, kAmountLeft - x - cw - 2, kLine), office.trimmed(), value);

    c.text(QRectF(kAmountLeft, y1, 7, kLine), s("Rp."), caption);
    c.text(QRectF(kAmountLeft + 7, y1, R - kAmountLeft - 9, kLine), f.value(s("jml_tot")), strong,
           Qt::AlignRight | Qt::AlignVCenter);
    c.line(L, y + kRowHeight, R, y + kRowHeight, 0.08);
}
} // namespace

int rekap::pageCount(const ReportQuery& data) const
{
    return std::max(1, (data.count() + kRowsPerPage - 1) / kRowsPerPage);
}

void rekap::paintPage(ReportCanvas& c, const ReportQuery& data, int page) const
{
    pageHeader(c, data);
    const int first = page * kRowsPerPage;
    const int last = std::min(data.count(), first + kRowsPerPage);
    double y = kHeadTop + kHeadHeight;
    for (int i = first; i < last; ++i) {
        row(c, data.record(i), y);
        y += kRowHeight;
    }
    const int pages = pageCount(data);
    if (page == pages - 1) {
        c.line(L, y + 0.6, R, y + 0.6, 0.25);
        const QFont total = ReportCanvas::font(8.5, true);
        c.text(QRectF(kNumberRight + 2, y + 1.5, 40, 6), s("Total"), total);
        // The grand total may run to a dozen digits and more: it takes the room it needs.
        c.text(QRectF(kAmountLeft - 12, y + 1.5, 8, 6), s("Rp."), total);
        c.text(QRectF(kAmountLeft - 4, y + 1.5, R - kAmountLeft + 2, 6), data.label(s("jumlah_total")), total,
               Qt::AlignRight | Qt::AlignVCenter);
        c.line(L, y + 8, R, y + 8, 0.25);
    }
    c.text(QRectF(L, 284, R - L, 5), pageText(page, pages), ReportCanvas::font(7), Qt::AlignRight | Qt::AlignVCenter);
}
