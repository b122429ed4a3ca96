/*
 * Prepares a QPrinter with the renderer's page layout and prints a report's pages through
 * ReportRenderer::paintPages. Only the page range the print dialog asked for is printed, narrowed
 * to the pages the layout really has.
 */
#include "reports/ui/ReportPrinter.h"

#include "reports/ReportLayout.h"
#include "reports/ReportQuery.h"
#include "reports/ReportsLog.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

void ReportPrinter::prepare(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(ReportRenderer::pageLayout());
    printer.setCreator(QStringLiteral("Pabeka"));
}

bool ReportPrinter::print(const ReportLayout& layout, const ReportQuery& data, QPrinter& printer,
                          const ReportRenderer::Progress& progress)
{
    prepare(printer);
    const int pages = layout.pageCount(data);
    // An empty report counts as printed, and nothing is drawn.
    if (pages == 0)
        return true;
    int first = 0;
    int last = pages - 1;
    // The dialog's page numbers start at 1, so they are moved down to 0 and clamped into
    // 0..pages-1. A toPage of 0 means "to the end". Example with 10 pages and a range of 3 to 20:
    // first is 2 and last is 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, pages - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, pages - 1);
    }
    if (!ReportRenderer::paintPages(layout, data, printer, first, last, progress)) {
        qCWarning(lcReports).noquote() << "printing" << data.reportName() << "stopped or failed";
        return false;
    }
    return true;
}
