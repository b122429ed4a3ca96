#pragma once
#include "maintenance/WorkProgress.h"

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress window of long maintenance work: what is being done, "120 dari 10.000" (or a
// percentage of a file being read), a bar, and "Berhenti", which asks the work to stop at its
// next point where nothing is half done. Application-modal, so nothing else starts meanwhile;
// it keeps the windows painted while the work runs and appears only when the work takes a while.
class WorkProgressDialog
{
public:
    enum class Unit { Slips, Percent };

    WorkProgressDialog(QWidget* parent, const QString& what, Unit unit = Unit::Slips);
    ~WorkProgressDialog();

    // The callback for the logic; valid while this object lives.
    WorkProgress callback();
    QProgressDialog* dialog() const { return m_dialog.get(); }

    // How long work may run before the window appears, in milliseconds (tests use 0).
    static void setShowDelay(int milliseconds);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QString m_what;
    Unit m_unit;
};
