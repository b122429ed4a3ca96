// The "&Komunikasi" command of the command table: one communication window, centred in the frame.
#include "app/MainWindow.h"
#include "comm/ui/CommunicationWindow.h"
#include "reports/ui/ReportPrinting.h"

void MainWindow::showCommunicationWindow()
{
    if (activateChild(QStringLiteral("Fconnection")))
        return;
    auto* window = new CommunicationWindow(m_session);
    // A double click on a sent slip shows every response it received.
    connect(window, &CommunicationWindow::responseReportRequested, this,
            [this](const QString& car) { ReportPrinting::openResponses(m_session, car, this); });
    openCentred(window);
}
