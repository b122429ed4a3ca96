#pragma once
#include "reports/ReportLayout.h"

// `RptSspcp1`: the SSPCP form on plain A4 paper, one page per slip, drawn with every box and
// caption of the official form and filled from SspcpReportQuery's fields.
class RptSspcp1 : public ReportLayout
{
public:
    int pageCount(const ReportQuery& data) const override;
    void paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const override;
};
