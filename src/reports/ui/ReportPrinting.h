#pragma once
#include "reports/ReportCatalog.h"

class QWidget;
class ReportPreview;
struct Session;

// How a window asks for a report: the report is read (with a progress dialog a large selection can
// be stopped from), the user is told when there is nothing to print, and the preview opens as a
// window of its own in front of `owner`'s window.
struct ReportPrinting
{
    // The preview shown, or nullptr when nothing was shown (the reason was shown already, or the
    // user stopped the reading).
    static ReportPreview* open(Session& session, const ReportCatalog::Request& request, QWidget* owner);

    // Every response the slip received, of any kind: what the communication window's sent-slips
    // list prints on a double click.
    static ReportPreview* openResponses(Session& session, const QString& car, QWidget* owner);
    // The response of one row of the response history window: `kindLabel` is the row's "Jenis
    // Respon", `historyKey` its key.
    static ReportPreview* openHistoryResponse(Session& session, const QString& car, const QString& kindLabel,
                                              const QString& historyKey, QWidget* owner);
};
