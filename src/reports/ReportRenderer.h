#pragma once
#include "core/Outcome.h"

#include <QImage>
#include <QString>
#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class ReportLayout;
class ReportQuery;

// Puts the pages of a report on paper, into a PDF file or into an image for the preview. Every
// page is drawn on A4 portrait from the paper's corner (no printer margins), so a form lands where
// its layout puts it.
class ReportRenderer
{
public:
    // Called before each page is drawn: pages done so far, pages in all. Returning false stops
    // between two pages.
    using Progress = std::function<bool(int done, int total)>;

    // Writes every page to `path`. The file is readable by its owner only (it holds taxpayer data)
    // and appears only when complete: a failure or a stop leaves an earlier file of that name as
    // it was. The message of a failure is Indonesian.
    static Outcome writePdf(const ReportLayout& layout, const ReportQuery& data, const QString& path,
                            const Progress& progress = {});
    // Page `page` drawn at `dpi` dots per inch, on white.
    static QImage pageImage(const ReportLayout& layout, const ReportQuery& data, int page, double dpi);

    // Pages `first` to `last` (from 0) drawn on `device`, a PDF file or a printer. False when the
    // device cannot start or the run was stopped.
    static bool paintPages(const ReportLayout& layout, const ReportQuery& data, QPagedPaintDevice& device, int first,
                           int last, const Progress& progress);
    // A4 portrait without margins: the page every report is drawn on.
    static QPageLayout pageLayout();
};
