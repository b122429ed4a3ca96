#include "maintenance/ui/WorkProgressDialog.h"

#include "core/AmountText.h"
#include "widgets/KeyboardReturn.h"

#include <QApplication>
#include <QProgressDialog>

namespace {
int g_showDelay = 400;
}

void WorkProgressDialog::setShowDelay(int milliseconds)
{
    g_showDelay = milliseconds;
}

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& what, Unit unit)
    : m_dialog(std::make_unique<QProgressDialog>(parent)), m_what(what), m_unit(unit)
{
    KeyboardReturn::whenGone(m_dialog.get());
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Pabeka"));
    m_dialog->setLabelText(what);
    m_dialog->setCancelButtonText(QStringLiteral("Berhenti"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(g_showDelay);
    m_dialog->setMinimumWidth(360);
    m_dialog->setValue(0);
}

WorkProgressDialog::~WorkProgressDialog()
{
    m_dialog->close();
}

WorkProgress WorkProgressDialog::callback()
{
    return [this](qint64 done, qint64 total) {
        if (total > 0) {
            // The bar counts in steps the dialog can hold whatever the total is.
            const int percent = static_cast<int>(done * 100 / total);
            m_dialog->setMaximum(100);
            m_dialog->setValue(qMin(percent, 99));
            m_dialog->setLabelText(m_unit == Unit::Slips
                                       ? QStringLiteral("%1 %2 dari %3 SSPCP")
                                             .arg(m_what, AmountText::formatAmount(static_cast<double>(done)),
                                                  AmountText::formatAmount(static_cast<double>(total)))
                                       : QStringLiteral("%1 %2%").arg(m_what).arg(percent));
        } else {
            m_dialog->setRange(0, 0);
        }
        QApplication::processEvents();
        return !m_dialog->wasCanceled();
    };
}
