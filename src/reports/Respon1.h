#pragma once
#include "reports/ReportLayout.h"

// `Respon1`: the responses the customs authority sent for a selection of slips, one page per
// response: the slip it answers, when it was sent and received, its twenty lines and the officer.
class Respon1 : public ReportLayout
{
public:
    int pageCount(const ReportQuery& data) const override;
    void paintPage(ReportCanvas& canvas, const ReportQuery& data, int page) const override;
};
