/*
 * Wraps a ProgressWindow that has a "Berhenti" button and hands long jobs a callback. The callback
 * turns each (done, total) report into a label and passes it to step, and returns step's answer so
 * the job can stop. The callback captures this, so the dialog must outlive every use of it.
 */
#include "maintenance/ui/WorkProgressDialog.h"

#include "core/AmountText.h"
#include "widgets/ProgressWindow.h"

// The delay is a static setting of ProgressWindow, so it applies to every progress window, not
// just this one.
void WorkProgressDialog::setShowDelay(int milliseconds)
{
    ProgressWindow::setShowDelay(milliseconds);
}

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& what, Unit unit)
    : m_window(std::make_unique<ProgressWindow>(parent, QStringLiteral("Pabeka"), QStringLiteral("Berhenti"))),
      m_what(what), m_unit(unit)
{
    m_window->setObjectName(QStringLiteral("dlgProgress"));
}

WorkProgressDialog::~WorkProgressDialog() = default;

WorkProgress WorkProgressDialog::callback()
{
    return [this](qint64 done, qint64 total) {
        QString label = m_what;
        // When total is zero or negative the label is only the job's name, and no division takes
        // place.
        if (total > 0) {
            // Integer division rounds down: 3 done out of 8 gives 37.
            const auto percent = done * 100 / total;
            // With 3 of 8 done, the Slips unit shows "Backup 3 dari 8 SSPCP" with both numbers
            // passed through formatAmount, and the Percent unit shows "Membaca file 37%".
            label = m_unit == Unit::Slips ? QStringLiteral("%1 %2 dari %3 SSPCP")
                                                .arg(m_what, AmountText::formatAmount(static_cast<double>(done)),
                                                     AmountText::formatAmount(static_cast<double>(total)))
                                          : QStringLiteral("%1 %2%").arg(m_what).arg(percent);
        }
        return m_window->step(label, done, total);
    };
}
