#pragma once
#include "reports/ReportLayout.h"

// `rekap`: the recap of a selection, one three-line row per slip under the heading "LAPORAN REKAP
// SSPCP", and the grand total after the last row.
class rekap : public ReportLayout
{
public:
    static constexpr int kRowsPerPage = 16;

    int pageCount(const ReportQuery& data) const override;
    void paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const override;
};
