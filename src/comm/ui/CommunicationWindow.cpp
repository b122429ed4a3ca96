#include "comm/ui/CommunicationWindow.h"

#include "comm/ui/ConnectionLogTab.h"
#include "comm/ui/QueueTab.h"
#include "comm/ui/SentSlipsTab.h"
#include "widgets/CheckBoxList.h"
#include "widgets/WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

CommunicationWindow::CommunicationWindow(Session& session, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_queue(new QueueTab(session, m_tabs)),
      m_log(new ConnectionLogTab(session, m_tabs)), m_sent(new SentSlipsTab(session, m_tabs))
{
    setObjectName(QStringLiteral("Fconnection"));
    setWindowTitle(QStringLiteral("Komunikasi"));

    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(m_queue, QStringLiteral("Antrian"));
    m_tabs->addTab(m_log, QStringLiteral("Log Koneksi"));
    m_tabs->addTab(m_sent, QStringLiteral("Dokumen Terkirim"));

    QPushButton* close = WindowFrame::layOut(this, QStringLiteral("Komunikasi"), m_tabs, QStringLiteral("Command2"));
    close->setAutoDefault(false);
    setMinimumSize(900, 480);

    connect(m_tabs, &QTabWidget::currentChanged, this, &CommunicationWindow::showTab);
    connect(close, &QPushButton::clicked, this, &CommunicationWindow::closeWindow);
    connect(m_queue, &QueueTab::busyChanged, this, &CommunicationWindow::setBusy);
    connect(m_sent, &SentSlipsTab::busyChanged, this, &CommunicationWindow::setBusy);
    connect(m_sent, &SentSlipsTab::responseReportRequested, this, &CommunicationWindow::responseReportRequested);

    m_queue->refresh();
    m_log->refresh();
}

CommunicationWindow::~CommunicationWindow()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void CommunicationWindow::showTab(int index)
{
    if (index == 0)
        m_queue->refresh();
    else if (index == 1)
        m_log->reload();
    else
        m_sent->refresh();
}

void CommunicationWindow::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    if (busy) {
        m_busy = true;
        m_disabledWhileBusy.clear();
        for (QAbstractButton* b : findChildren<QAbstractButton*>())
            if (b->isEnabled()) {
                b->setEnabled(false);
                m_disabledWhileBusy.append(b);
            }
        m_tabs->tabBar()->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        // The wait for the translator holds clicks and keys back; they arrive now, at commands
        // that are still off, so none of them starts the work a second time.
        QCoreApplication::processEvents();
        for (const QPointer<QAbstractButton>& b : std::as_const(m_disabledWhileBusy))
            if (b)
                b->setEnabled(true);
        m_disabledWhileBusy.clear();
        m_tabs->tabBar()->setEnabled(true);
        m_busy = false;
    }
    emit busyChanged(busy);
}

bool CommunicationWindow::event(QEvent* event)
{
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && m_tabs->currentIndex() == 0)
        m_queue->list()->view()->setFocus();
    return QWidget::event(event);
}

void CommunicationWindow::closeEvent(QCloseEvent* event)
{
    // A run or resend is not left half done by closing the window under it.
    if (m_busy) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void CommunicationWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape that no control of the window took closes it, as "&Tutup" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CommunicationWindow::closeWindow()
{
    if (m_busy)
        return;
    // Inside the main window the frame goes, and with it the window; its closing gives the main
    // window its menus back.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
