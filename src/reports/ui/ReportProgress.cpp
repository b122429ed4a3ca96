/*
 * Wraps a ProgressWindow with a "Batal" button. The callback turns each (done, total) report into
 * a "label (n dari N)" step, and the answer of step is passed back to the caller.
 */
#include "reports/ui/ReportProgress.h"

#include "widgets/ProgressWindow.h"

ReportProgress::ReportProgress(QWidget* parent, const QString& label)
    : m_window(std::make_unique<ProgressWindow>(parent, QStringLiteral("Pabeka"), QStringLiteral("Batal"))),
      m_label(label)
{
    m_window->setObjectName(QStringLiteral("reportProgress"));
}

ReportProgress::~ReportProgress() = default;

std::function<bool(int, int)> ReportProgress::callback()
{
    // The lambda captures this, so it must not be called after the ReportProgress is destroyed.
    return [this](int done, int total) {
        return m_window->step(QStringLiteral("%1 (%2 dari %3)").arg(m_label).arg(done).arg(total), done, total);
    };
}

bool ReportProgress::stopped() const
{
    return m_window->stopRequested();
}
