#pragma once
#include "reports/ReportQuery.h"

#include <QDate>
#include <memory>

// The data of `rekap`: one record per slip of the selection whose status passes the filter (the
// slip table alone, so a slip with an unknown payment code is still counted), the date of the
// recap in the header label `ltgl` and the grand total in the footer label `jumlah_total`.
class RecapReportQuery : public ReportQuery
{
public:
    static std::unique_ptr<RecapReportQuery> LoadRecapReport(Database& db, const QStringList& selection,
                                                             const QString& status, const QDate& today,
                                                             const Progress& progress = {});

    QString reportName() const override { return QStringLiteral("rekap"); }
    // The grand total in rupiah.
    double total() const { return m_total; }

protected:
    Fields fetch(qint64 id) const override;
    void noteFound(const Statement& row) override;

private:
    explicit RecapReportQuery(Database& db) : ReportQuery(db) {}
    double m_total = 0;
};
