#pragma once
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of long work (a batch build, a backup, reading a file, compacting): a line saying how
// far the work has come, a bar and, where the work can stop between two of its steps, a stop
// button (Enter and Escape press it).
//
// It is up only while the work runs. The work's own steps bring it up, once the work has run for
// a moment (showDelay) with no message in between; before that the windows are kept painted but
// take no keys or clicks, so nothing else starts meanwhile. Every message the program shows makes
// it go first (makeWayForMessages, called by the program's message boxes), so a question asked or a
// report given by the work is never hidden under it and Enter answers the message; the work's next
// step brings it back after the same moment. The busy pointer follows the window's work in the same
// way: never over a message.
class ProgressWindow : public QDialog
{
    Q_OBJECT

public:
    // No `stopText`: the work cannot be stopped part way, and the window has no button.
    ProgressWindow(QWidget* parent, const QString& title, const QString& stopText = QString());
    ~ProgressWindow() override;

    // One step of the work: `done` of `total` (a total of 0: not known), said by `label`. Keeps
    // the windows painted; false once the clerk asked the work to stop.
    bool step(const QString& label, qint64 done, qint64 total);
    // Asks the work to stop at its next step (the stop button, Enter, Escape).
    void stop();
    bool stopRequested() const { return m_stopped; }

    QString labelText() const;
    QPushButton* stopButton() const { return m_stop; }

    // Every progress window of the program steps aside for a message about to be shown.
    static void makeWayForMessages();
    // How long work runs before its window appears, in milliseconds (tests use 0).
    static void setShowDelay(int milliseconds);

protected:
    void reject() override;

private:
    void makeWay();
    void setBusy(bool busy);

    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_stop = nullptr;
    QElapsedTimer m_running; // since the first step after the last message
    bool m_stopped = false;
    bool m_busy = false;
};
