#include "reports/rekap.h"

#include "reports/ReportCanvas.h"
#include "reports/ReportQuery.h"

namespace {
constexpr double L = 10;
constexpr double R = 200;
constexpr double kHeadTop = 30;
constexpr double kHeadHeight = 6;
constexpr double kRowHeight = 10.5;
constexpr double kNumberRight = 56; // "Nomor Pengajuan" column
constexpr double kAmountLeft = 166; // "Jumlah" column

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

void row(ReportCanvas& c, const ReportQuery::Fields& f, double y)
{
    const QFont caption = ReportCanvas::font(7);
    const QFont value = ReportCanvas::font(7.5);
    const QFont strong = ReportCanvas::font(7.5, true);
    const double line2 = y + 5;
    c.text(QRectF(L + 2, y + 0.5, kNumberRight - L - 3, 4.5), f.value(s("car")), strong);
    c.text(QRectF(L + 2, line2, 20, 4.5), f.value(s("tglDOk")), value);
    c.text(QRectF(L + 22, line2, kNumberRight - L - 23, 4.5), f.value(s("cicilan")), caption);

    const double x = kNumberRight + 2;
    c.text(QRectF(x, y + 0.5, 9, 4.5), s("NPWP"), caption);
    c.text(QRectF(x + 9, y + 0.5, 43, 4.5), f.value(s("npwp_importir")), value);
    c.text(QRectF(x, line2, 9, 4.5), s("Nama"), caption);
    c.text(QRectF(x + 9, line2, 43, 4.5), f.value(s("nama_im")), value);
    const double x2 = x + 54;
    c.text(QRectF(x2, y + 0.5, 17, 4.5), s("Nomor SSCP"), caption);
    c.text(QRectF(x2 + 17, y + 0.5, kAmountLeft - x2 - 18, 4.5), f.value(s("nom_sspcp")), value);
    c.text(QRectF(x2, line2, 17, 4.5), s("Kode KPBC"), caption);
    const QString office = f.value(s("kd_kpbc")) + QLatin1Char(' ') + f.value(s("kt_kpbc"));
    c.text(QRectF(x2 + 17, line2, kAmountLeft - x2 - 18, 4.5), office.trimmed(), value);

    c.text(QRectF(kAmountLeft + 1, y + 0.5, 7, 4.5), s("Rp."), caption);
    c.text(QRectF(kAmountLeft + 8, y + 0.5, R - kAmountLeft - 10, 4.5), f.value(s("jml_tot")), strong,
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
        c.text(QRectF(kAmountLeft + 1, y + 1.5, 7, 6), s("Rp."), total);
        c.text(QRectF(kAmountLeft + 8, y + 1.5, R - kAmountLeft - 10, 6), data.label(s("jumlah_total")), total,
               Qt::AlignRight | Qt::AlignVCenter);
        c.line(L, y + 8, R, y + 8, 0.25);
    }
    c.text(QRectF(L, 284, R - L, 5), pageText(page, pages), ReportCanvas::font(7), Qt::AlignRight | Qt::AlignVCenter);
}
