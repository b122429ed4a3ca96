#pragma once
#include "maintenance/WorkProgress.h"

#include <QString>
#include <memory>

class ProgressWindow;
class QWidget;

// The progress window of long maintenance work: what is being done, "120 dari 10.000" (or a
// percentage of a file being read), a bar, and "Berhenti", which asks the work to stop at its
// next point where nothing is half done. Up only while the work runs and never over a message
// (see ProgressWindow).
class WorkProgressDialog
{
public:
    enum class Unit { Slips, Percent };

    WorkProgressDialog(QWidget* parent, const QString& what, Unit unit = Unit::Slips);
    ~WorkProgressDialog();

    // The callback for the logic; valid while this object lives.
    WorkProgress callback();
    ProgressWindow* dialog() const { return m_window.get(); }

    // How long work may run before the window appears, in milliseconds (tests use 0).
    static void setShowDelay(int milliseconds);

private:
    std::unique_ptr<ProgressWindow> m_window;
    QString m_what;
    Unit m_unit;
};
