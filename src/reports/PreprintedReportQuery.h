#pragma once
#include "reports/ReportQuery.h"

#include <memory>

// The data of `preprinted`: a slip's values to be placed onto the pre-printed SSPCP paper form,
// one record per slip of the selection whose payment code is in kode_pembayaran (matched by its
// column kode_pembayaran) and whose status passes the filter. The older paper form groups the
// levies differently from the plain-paper one: jm4 is lines 4 to 6 together, jm5 ... jm12 are
// lines 7 to 14, jm13 the total.
class PreprintedReportQuery : public ReportQuery
{
public:
    static std::unique_ptr<PreprintedReportQuery> LoadPreprintedReport(Database& db, const QStringList& selection,
                                                                       const QString& status,
                                                                       const Progress& progress = {});

    QString reportName() const override { return QStringLiteral("preprinted"); }

    // The x letters that cover the printed document number for payment codes 6 (28), 9 and 10 (27).
    static QString cover(int paymentCode);

protected:
    Fields fetch(qint64 id) const override;

private:
    explicit PreprintedReportQuery(Database& db) : ReportQuery(db) {}
};
