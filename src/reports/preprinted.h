#pragma once
#include "reports/ReportLayout.h"

// `preprinted`: only the values of a slip, one page per slip, placed into the boxes of the
// pre-printed SSPCP paper form (the older form with twelve levy lines and NPWP, NTPP and NTB boxes
// for the three tax lines). The whole placement moves by the workstation's offset, so the values
// land in the boxes whatever the printer's paper feed does.
class preprinted : public ReportLayout
{
public:
    explicit preprinted(const QPointF& offset = {}) : m_offset(offset) {}

    int pageCount(const ReportQuery& data) const override;
    void paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const override;
    QPointF offset() const override { return m_offset; }

private:
    QPointF m_offset;
};
