/*
 * Builds the Info dialog around a read-only copy of the report with a single default &Close
 * button. On the first done() it hands the report to SlipValidator::writeLastInfo for the data
 * folder, then closes.
 */
#include "slips/ui/InfoWindow.h"

#include "slips/SlipValidator.h"
#include "slips/ui/SlipsUiLog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

InfoWindow::InfoWindow(const QString& report, const QString& dataDir, QWidget* parent)
    : QDialog(parent), m_report(report), m_dataDir(dataDir)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setSizeGripEnabled(true);

    auto* text = new QPlainTextEdit(report);
    text->setObjectName(QStringLiteral("txtInfo"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);

    // The size is set before centring because the move uses rect(); the dialog is centred on the
    // parent's screen, or on the primary screen when there is no parent.
    resize(480, 360);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    close->setFocus();
}

void InfoWindow::done(int result)
{
    // m_written limits the write to one attempt however often done runs; a failed write is only
    // logged and the dialog still closes.
    if (!m_written) {
        m_written = true;
        if (!SlipValidator::writeLastInfo(m_dataDir, m_report))
            qCWarning(lcSlipsUi).noquote() << "LastInfo.txt could not be written in" << m_dataDir;
    }
    QDialog::done(result);
}
