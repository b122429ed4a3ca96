/*
 * A modal progress dialog driven by step(), which updates the bar, pumps events and shows the
 * window only once the work has run past the show delay. A busy flag keeps exactly one wait cursor
 * pushed while work runs. A static list of living windows lets makeWayForMessages hide them all
 * and restart their delay.
 */
#include "widgets/ProgressWindow.h"

#include "widgets/KeyboardReturn.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The delay is in milliseconds and shared by every window. It is read on each step.
int g_showDelay = 400;

// The windows alive now; there is one user-interface thread.
QList<ProgressWindow*>& living()
{
    static QList<ProgressWindow*> windows;
    return windows;
}
} // namespace

void ProgressWindow::setShowDelay(int milliseconds)
{
    g_showDelay = milliseconds;
}

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title, const QString& stopText)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    // This is called before the window is shown, as whenGone requires.
    KeyboardReturn::whenGone(this);
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    if (!stopText.isEmpty()) {
        m_stop = new QPushButton(stopText, this);
        m_stop->setObjectName(QStringLiteral("cmdBerhenti"));
        m_stop->setDefault(true);
        layout->addWidget(m_stop, 0, Qt::AlignHCenter);
        connect(m_stop, &QPushButton::clicked, this, &ProgressWindow::stop);
    }
    living().append(this);
}

ProgressWindow::~ProgressWindow()
{
    living().removeAll(this);
    // If the window is still busy, its wait cursor is popped here.
    setBusy(false);
}

bool ProgressWindow::step(const QString& label, qint64 done, qint64 total)
{
    if (total > 0) {
        m_bar->setRange(0, 100);
        // For example, done 3 of total 8 gives 300/8 = 37. Values outside 0..100 are clamped.
        m_bar->setValue(static_cast<int>(qBound(qint64(0), done * 100 / total, qint64(100))));
    } else {
        // A range of 0..0 shows a busy bar when the total is unknown.
        m_bar->setRange(0, 0);
    }
    m_label->setText(label);
    // The clock starts on the first step, or on the first step after makeWay invalidated it.
    if (!m_running.isValid())
        m_running.start();
    setBusy(true);
    if (!isVisible() && m_running.elapsed() >= g_showDelay) {
        show();
        raise();
        activateWindow();
    }
    // Until the window is up nothing may be clicked or typed into the windows behind it.
    QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Returns false once the stop button, Escape or the close button has asked the work to stop.
    return !m_stopped;
}

void ProgressWindow::stop()
{
    // A window without a stop button can't be stopped, so Escape leaves it running.
    if (m_stop)
        m_stopped = true;
}

QString ProgressWindow::labelText() const
{
    return m_label->text();
}

void ProgressWindow::reject()
{
    // Escape and the title bar's close button stop the work where it can stop; the window goes
    // with the work, not before it.
    stop();
}

void ProgressWindow::makeWayForMessages()
{
    for (ProgressWindow* w : living())
        w->makeWay();
}

void ProgressWindow::makeWay()
{
    if (isVisible())
        hide();
    // Invalidating the clock means a later step waits the full delay again before showing.
    m_running.invalidate();
    setBusy(false);
}

void ProgressWindow::setBusy(bool busy)
{
    // The guard keeps override and restore calls paired, since Qt stacks override cursors.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
