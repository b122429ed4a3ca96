#pragma once
#include "reports/ReportQuery.h"

#include <QDate>
#include <memory>

// The data of `RptSspcp1`, the SSPCP form on plain paper: one record per slip of the selection
// whose payment code is in kode_pembayaran and whose status passes the filter.
class SspcpReportQuery : public ReportQuery
{
public:
    static std::unique_ptr<SspcpReportQuery> LoadSspcpReport(Database& db, const QStringList& selection,
                                                             const QString& status, const Progress& progress = {});

    QString reportName() const override { return QStringLiteral("RptSspcp1"); }

    // The five bank kind marks for the setting 'jnbank': "1" marks the first ... "5" the fifth;
    // any other value marks none.
    static QStringList bankKindMarks(const QString& jnbank);

protected:
    Fields fetch(qint64 id) const override;

private:
    explicit SspcpReportQuery(Database& db);

    QString m_bankName;
    QString m_branch;
    QString m_kpknName;
    QString m_kpknCode;
    QString m_officer;
    QStringList m_marks;
};
