#include "maintenance/ui/CompactCommand.h"

#include "maintenance/DatabaseCompactor.h"

#include <QApplication>
#include <QProgressDialog>

bool CompactCommand::run(Session& session, QWidget* parent)
{
    QProgressDialog wait(parent);
    wait.setObjectName(QStringLiteral("dlgCompacting"));
    wait.setWindowTitle(QStringLiteral("Pabeka"));
    wait.setLabelText(QStringLiteral("Compacting..."));
    wait.setCancelButton(nullptr); // the file is compacted all at once: there is nothing to stop between
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setRange(0, DatabaseCompactor::Steps);
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    bool busy = false;
    const auto setBusy = [&](bool on) {
        if (on == busy)
            return;
        busy = on;
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            wait.show();
        } else {
            wait.close();
            QApplication::restoreOverrideCursor();
        }
    };
    // The work's last progress call comes before its report, so the report is never hidden
    // behind the wait window or shown with the busy pointer.
    const bool ok = DatabaseCompactor(session).compactAsked([&](qint64 done, qint64 total) {
        setBusy(done < total);
        wait.setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        return true;
    });
    setBusy(false);
    return ok;
}
