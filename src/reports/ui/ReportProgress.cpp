#include "reports/ui/ReportProgress.h"

#include "widgets/KeyboardReturn.h"

#include <QProgressDialog>

ReportProgress::ReportProgress(QWidget* parent, const QString& label)
    : m_dialog(new QProgressDialog(label, QStringLiteral("Batal"), 0, 0, parent)), m_label(label)
{
    m_dialog->setObjectName(QStringLiteral("reportProgress"));
    KeyboardReturn::whenGone(m_dialog);
    m_dialog->setWindowTitle(QStringLiteral("Pabeka"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(500);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
}

ReportProgress::~ReportProgress()
{
    delete m_dialog;
}

std::function<bool(int, int)> ReportProgress::callback()
{
    return [this](int done, int total) {
        if (m_dialog->maximum() != total)
            m_dialog->setMaximum(total);
        m_dialog->setLabelText(QStringLiteral("%1 (%2 dari %3)").arg(m_label).arg(done).arg(total));
        m_dialog->setValue(done);
        return !m_dialog->wasCanceled();
    };
}

bool ReportProgress::stopped() const
{
    return m_dialog->wasCanceled();
}
