/*
 * Draws report pages with QPainter, either on a paged device (PDF writer or printer) or on an
 * image for the preview. Each page gets a fresh ReportCanvas, scaled from millimetres to device
 * dots and shifted by the layout's offset. writePdf wraps a QPdfWriter around a QSaveFile and
 * leaves the drawing to paintPages. pageImage draws a single page onto a white image.
 */
#include "reports/ReportRenderer.h"

#include "reports/ReportCanvas.h"
#include "reports/ReportLayout.h"
#include "reports/ReportQuery.h"
#include "reports/ReportsLog.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
constexpr double kMmPerInch = 25.4;
// PDF resolution in dots per inch; millimetre coordinates are scaled by this divided by 25.4.
constexpr int kPdfResolution = 600;
} // namespace

QPageLayout ReportRenderer::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool ReportRenderer::paintPages(const ReportLayout& layout, const ReportQuery& data, QPagedPaintDevice& device,
                                int first, int last, const Progress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The canvas works in millimetres: at 600 dpi one mm is 600 / 25.4, about 23.6 dots.
    const double dotsPerMm = device.logicalDpiY() / kMmPerInch;
    const int total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        // The callback counts from `first`: drawing pages 3 to 5 reports 0, 1 and 2 of 3 before
        // each page, then 3 of 3 after the loop.
        if (progress && !progress(page - first, total)) {
            painter.end();
            return false;
        }
        // The device already has its first page open, so newPage is called only from the second
        // page on.
        if (page > first)
            device.newPage();
        // Each page gets its own canvas, but all of them use the one painter.
        ReportCanvas canvas(painter, dotsPerMm, layout.offset());
        layout.paintPage(canvas, data, page);
    }
    if (progress)
        progress(total, total);
    return painter.end();
}

Outcome ReportRenderer::writePdf(const ReportLayout& layout, const ReportQuery& data, const QString& path,
                                 const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::failure(
            QStringLiteral("File %1 tidak dapat dibuat: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The writer lives only inside this block, so it is gone before commit() moves the file
        // into place.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(pageLayout());
        writer.setCreator(QStringLiteral("Pabeka"));
        writer.setTitle(data.reportName());
        const int pages = layout.pageCount(data);
        // With no records pageCount is 0, and std::max still draws page 0. The PDF therefore
        // always has at least one page.
        if (!paintPages(layout, data, writer, 0, std::max(0, pages - 1), progress)) {
            // Drops the partly written file, so an existing file at `path` stays as it was.
            file.cancelWriting();
            return Outcome::failure(QStringLiteral("Pembuatan PDF dihentikan"));
        }
    }
    if (!file.commit())
        return Outcome::failure(
            QStringLiteral("File %1 tidak dapat ditulis: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return Outcome::success();
}

QImage ReportRenderer::pageImage(const ReportLayout& layout, const ReportQuery& data, int page, double dpi)
{
    const double dotsPerMm = dpi / kMmPerInch;
    QImage image(qRound(ReportCanvas::kPageWidth * dotsPerMm), qRound(ReportCanvas::kPageHeight * dotsPerMm),
                 QImage::Format_RGB32);
    // Stores the resolution in the image itself: 96 dpi gives round(96 / 25.4 × 1000) = 3780 dots
    // per metre.
    const int dotsPerMeter = qRound(dpi / kMmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new RGB32 image has no defined contents, so it is filled white before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportCanvas canvas(painter, dotsPerMm, layout.offset());
    layout.paintPage(canvas, data, page);
    return image;
}
