#pragma once
#include "reports/ReportQuery.h"

#include <QDate>
#include <memory>

// The data of `Respon1`: one record per response received for the slips of the selection, the
// responses of one slip oldest first. A response counts when its kind is in jenis_respon and its
// slip's payment code in kode_pembayaran. Two filters narrow it down:
// - the response kind label: "Penerimaan", "Reject Validasi", "Validasi Konfirmasi Bayar",
//   "Petugas", "Batas Waktu Rekonsiliasi" and "Rekonsiliasi" keep the responses of kinds 100, 110,
//   120, 130, 140 and 200; any other label (a status word, "", a description) keeps every kind;
// - the history key of a row of the response history window (the response's created_date followed
//   by the row's running number) keeps the responses stored at that moment; "" keeps all.
class ResponseReportQuery : public ReportQuery
{
public:
    static std::unique_ptr<ResponseReportQuery> LoadResponseReport(Database& db, const QStringList& selection,
                                                                   const QString& kindLabel, const QString& historyKey,
                                                                   const QDate& today, const Progress& progress = {});

    QString reportName() const override { return QStringLiteral("Respon1"); }

    // The response kind code a label stands for; "" for a label that filters nothing.
    static QString kindCode(const QString& label);
    // The created_date inside a history key: the key without its trailing running number.
    static QString historyCreatedDate(const QString& historyKey);

protected:
    Fields fetch(qint64 id) const override;

private:
    explicit ResponseReportQuery(Database& db) : ReportQuery(db) {}
};
