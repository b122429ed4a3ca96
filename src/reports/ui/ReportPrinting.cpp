/*
 * Opens a report preview for a request. It refuses an empty selection, then reads the data behind
 * a progress dialog that can be stopped. Read errors and empty results go to the session's
 * prompter instead of a window. When there is data, the preview takes ownership of it and opens as
 * its own window, centred and sized to the screen. The two helpers build Response requests for a
 * single CAR and pass them through open.
 */
#include "reports/ui/ReportPrinting.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "reports/ReportsLog.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportProgress.h"
#include "widgets/KeyboardReturn.h"
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Pixels a window manager's frame may take around the window, and its title bar above it.
constexpr int kFrameRoom = 8;
constexpr int kTitleBarRoom = 32;
} // namespace

ReportPreview* ReportPrinting::open(Session& session, const ReportCatalog::Request& request, QWidget* owner)
{
    const QString title = QStringLiteral("Pabeka");
    if (request.selection.isEmpty()) {
        session.prompter.message(title, ReportCatalog::noSelectionMessage());
        return nullptr;
    }
    // The progress dialog and the preview hang off the owner's top-level window, not the owner
    // widget itself.
    QWidget* window = owner ? owner->window() : nullptr;
    std::unique_ptr<ReportQuery> data;
    {
        // The progress window lives only in this block, so it is gone before any message or the
        // preview appears.
        ReportProgress progress(window, QStringLiteral("Membaca data SSPCP"));
        data = ReportCatalog::load(session.db, request, session.clock.today(), progress.callback());
        // A stop by the user shows nothing more, because the user chose it.
        if (data->stopped())
            return nullptr;
    }
    if (!data->error().isEmpty()) {
        session.prompter.error(title, QStringLiteral("Data laporan tidak dapat dibaca: ") + data->error());
        return nullptr;
    }
    if (data->isEmpty()) {
        session.prompter.message(title, ReportCatalog::emptyMessage(request.kind));
        return nullptr;
    }
    // The preview takes over the loaded data. Qt::Window makes it a separate window, although its
    // parent is the owner's window.
    auto* preview = new ReportPreview(session, request.kind, std::move(data), window);
    preview->setWindowFlag(Qt::Window);
    KeyboardReturn::whenGone(preview);
    // Centred on the screen, a page wide, as tall as the screen leaves beside a window manager's
    // frame.
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // The frame room is taken off each side and the title bar room off the top. Example: available
    // 1366x728 at 0,0 gives 1350x688 at 8,32.
    const QRect room = screen->availableGeometry().adjusted(kFrameRoom, kTitleBarRoom, -kFrameRoom, -kFrameRoom);
    preview->setGeometry(WindowPlacement::within(preview->sizeHint(), room));
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

ReportPreview* ReportPrinting::openResponses(Session& session, const QString& car, QWidget* owner)
{
    ReportCatalog::Request request;
    request.kind = ReportCatalog::Kind::Response;
    request.selection = {car};
    return open(session, request, owner);
}

ReportPreview* ReportPrinting::openHistoryResponse(Session& session, const QString& car, const QString& kindLabel,
                                                   const QString& historyKey, QWidget* owner)
{
    ReportCatalog::Request request;
    request.kind = ReportCatalog::Kind::Response;
    request.selection = {car};
    request.kindLabel = kindLabel;
    request.historyKey = historyKey;
    return open(session, request, owner);
}
