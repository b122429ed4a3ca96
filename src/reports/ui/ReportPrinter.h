#pragma once
#include "reports/ReportRenderer.h"

class QPrinter;
class ReportLayout;
class ReportQuery;

// Puts a report on paper. Printing needs QtPrintSupport, which stands on the widgets, so it lives
// here beside the preview; the report library itself draws PDFs and images with QtGui alone.
struct ReportPrinter
{
    // Every page from the paper's corner on A4 portrait, as the layouts expect.
    static void prepare(QPrinter& printer);
    // Prints the pages the printer's range asks for (all when it asks for none). False when the
    // printer cannot start or the run was stopped.
    static bool print(const ReportLayout& layout, const ReportQuery& data, QPrinter& printer,
                      const ReportRenderer::Progress& progress = {});
};
