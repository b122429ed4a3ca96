/*
 * Maps each report kind to its command-line name, window caption, query loader, layout and
 * nothing-to-print messages, each through a switch over the four kinds. load passes the request's
 * status to the three slip reports and its kindLabel and historyKey to the response report. Only
 * the recap and response reports take today's date.
 */
#include "reports/ReportCatalog.h"

#include "reports/PreprintedOffsets.h"
#include "reports/PreprintedReportQuery.h"
#include "reports/RecapReportQuery.h"
#include "reports/Respon1.h"
#include "reports/ResponseReportQuery.h"
#include "reports/RptSspcp1.h"
#include "reports/SspcpReportQuery.h"
#include "reports/preprinted.h"
#include "reports/rekap.h"

std::optional<ReportCatalog::Kind> ReportCatalog::fromName(const QString& name)
{
    // Compared with name() without regard to case, so "REKAP" finds Kind::Recap; an unknown word
    // gives nullopt.
    for (Kind k : {Kind::Sspcp, Kind::Preprinted, Kind::Recap, Kind::Response}) {
        if (name.compare(ReportCatalog::name(k), Qt::CaseInsensitive) == 0)
            return k;
    }
    return std::nullopt;
}

QString ReportCatalog::name(Kind kind)
{
    switch (kind) {
    case Kind::Sspcp:
        return QStringLiteral("sspcp");
    case Kind::Preprinted:
        return QStringLiteral("preprinted");
    case Kind::Recap:
        return QStringLiteral("rekap");
    case Kind::Response:
        return QStringLiteral("respon");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

QString ReportCatalog::title(Kind kind)
{
    switch (kind) {
    case Kind::Sspcp:
        return QStringLiteral("Cetak SSPCP");
    case Kind::Preprinted:
        return QStringLiteral("Cetak SSPCP (Formulir Tercetak)");
    case Kind::Recap:
        return QStringLiteral("Rekap SSPCP");
    case Kind::Response:
        return QStringLiteral("Respon SSPCP");
    }
    return {};
}

std::unique_ptr<ReportQuery> ReportCatalog::load(Database& db, const Request& r, const QDate& today,
                                                 const ReportQuery::Progress& progress)
{
    switch (r.kind) {
    case Kind::Sspcp:
        return SspcpReportQuery::LoadSspcpReport(db, r.selection, r.status, progress);
    case Kind::Preprinted:
        return PreprintedReportQuery::LoadPreprintedReport(db, r.selection, r.status, progress);
    case Kind::Recap:
        return RecapReportQuery::LoadRecapReport(db, r.selection, r.status, today, progress);
    case Kind::Response:
        return ResponseReportQuery::LoadResponseReport(db, r.selection, r.kindLabel, r.historyKey, today, progress);
    }
    // A Kind outside the enum gives no query.
    return nullptr;
}

std::unique_ptr<ReportLayout> ReportCatalog::layout(Kind kind, const QString& dataDir)
{
    switch (kind) {
    case Kind::Sspcp:
        return std::make_unique<RptSspcp1>();
    case Kind::Preprinted:
        // Only the pre-printed layout depends on the data folder. Its offsets are read each time a
        // layout is made, so a changed pabeka.ini takes effect with the next layout.
        return std::make_unique<preprinted>(PreprintedOffsets::read(dataDir));
    case Kind::Recap:
        return std::make_unique<rekap>();
    case Kind::Response:
        return std::make_unique<Respon1>();
    }
    // A Kind outside the enum gives no layout.
    return nullptr;
}

QString ReportCatalog::noSelectionMessage()
{
    return QStringLiteral("Harap Mengcek terlebih dahulu item yang akan diprint");
}

QString ReportCatalog::emptyMessage(Kind kind)
{
    switch (kind) {
    case Kind::Sspcp:
    // Both SSPCP forms share one message.
    case Kind::Preprinted:
        return QStringLiteral("SSPCP yang akan diprint tidak ada");
    case Kind::Recap:
        return QStringLiteral("Rekap untuk SSPCP yang akan diprint tidak ada");
    case Kind::Response:
        return QStringLiteral("Respon SSPCP belum ada");
    }
    return {};
}
