#pragma once
#include "reports/ReportQuery.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>

class Database;
class ReportLayout;

// The four reports by kind: how each is asked for, loaded and drawn, and what the user is told
// when there is nothing to print. The windows and the command line go through here.
class ReportCatalog
{
public:
    enum class Kind { Sspcp, Preprinted, Recap, Response };

    // What to print: the selection (CAR keys in print order) and the filters of the kind:
    // `status` for the slip reports, `kindLabel` and `historyKey` for the response report.
    struct Request
    {
        Kind kind = Kind::Sspcp;
        QStringList selection;
        QString status;
        QString kindLabel;
        QString historyKey;
    };

    // "sspcp", "preprinted", "rekap", "respon" (the command line's and the toolbar's words).
    static std::optional<Kind> fromName(const QString& name);
    static QString name(Kind kind);
    // Caption of the preview window.
    static QString title(Kind kind);

    static std::unique_ptr<ReportQuery> load(Database& db, const Request& request, const QDate& today,
                                             const ReportQuery::Progress& progress = {});
    // The layout; the pre-printed form takes its offsets from the data folder's pabeka.ini.
    static std::unique_ptr<ReportLayout> layout(Kind kind, const QString& dataDir);

    // Shown when nothing is ticked.
    static QString noSelectionMessage();
    // Shown when the selection holds nothing the report prints.
    static QString emptyMessage(Kind kind);
};
