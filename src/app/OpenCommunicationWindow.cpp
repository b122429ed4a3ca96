// The "&Komunikasi" command of the command table: one communication window, centred in the frame.
#include "app/MainWindow.h"
#include "comm/ui/CommunicationWindow.h"

void MainWindow::showCommunicationWindow()
{
    if (!activateChild(QStringLiteral("Fconnection")))
        openCentred(new CommunicationWindow(m_session));
}
