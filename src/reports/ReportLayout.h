#pragma once
#include "reports/ReportQuery.h"

#include <QPointF>
#include <QString>

class ReportCanvas;

// The design of one report: how many A4 portrait pages its data fills and what each page shows.
// A layout draws only; the data comes bound from its ReportQuery. Pages are numbered from 0 and
// any page can be drawn on its own, so a preview draws only the page it shows.
class ReportLayout
{
public:
    virtual ~ReportLayout() = default;

    virtual int pageCount(const ReportQuery& data) const = 0;
    virtual void paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const = 0;
    // Where the page is moved on the paper, in mm (right, down); only the pre-printed form moves.
    virtual QPointF offset() const { return {}; }

    // "Halaman n dari N" at the foot of a page.
    static QString pageText(int page, int pages);

    // The one-character fields of a boxed number joined, a blank for each empty one: prefix + "A",
    // "B", ... (lettered) or prefix + "1", "2", ... (numbered).
    static QString boxedLetters(const ReportQuery::Fields& fields, const QString& prefix, int count);
    static QString boxedNumbers(const ReportQuery::Fields& fields, const QString& prefix, int count);
};
