#include "maintenance/ui/CompactCommand.h"

#include "maintenance/DatabaseCompactor.h"
#include "widgets/ProgressWindow.h"

bool CompactCommand::run(Session& session, QWidget* parent)
{
    // The file is compacted all at once: there is nothing to stop between, so no button.
    ProgressWindow wait(parent, QStringLiteral("Pabeka"));
    wait.setObjectName(QStringLiteral("dlgCompacting"));
    return DatabaseCompactor(session).compactAsked([&wait](qint64 done, qint64 total) {
        wait.step(QStringLiteral("Compacting..."), done, total);
        return true;
    });
}
