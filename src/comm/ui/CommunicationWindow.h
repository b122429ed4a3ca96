#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class ConnectionLogTab;
class QAbstractButton;
class QTabWidget;
class QueueTab;
class SentSlipsTab;
struct Session;

// `Fconnection`, "Komunikasi": the translator's queue and the communication run (tab 0), the
// connection log (tab 1) and the sent slips with their resend (tab 2). Every list is read again
// when its tab is chosen or refreshed; the window keeps nothing else.
//
// While a run or a resend goes on the window stays painted and shows its progress, with a busy
// cursor; every command, the tabs and the closing are off until it has ended, so nothing starts
// twice.
class CommunicationWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CommunicationWindow(Session& session, QWidget* parent = nullptr);
    ~CommunicationWindow() override;

    QueueTab* queueTab() const { return m_queue; }
    ConnectionLogTab* logTab() const { return m_log; }
    SentSlipsTab* sentTab() const { return m_sent; }
    QTabWidget* tabs() const { return m_tabs; }
    bool isBusy() const { return m_busy; }

    // Wide enough for every column of the slip lists; fits the main window's frame at 1366x768.
    QSize sizeHint() const override { return {1300, 560}; }

signals:
    void busyChanged(bool busy);
    // The sent-slips tab asks for the response report of a slip.
    void responseReportRequested(const QString& car);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTab(int index);
    void setBusy(bool busy);
    void closeWindow();

    QTabWidget* m_tabs;
    QueueTab* m_queue;
    ConnectionLogTab* m_log;
    SentSlipsTab* m_sent;
    bool m_busy = false;
    QList<QPointer<QAbstractButton>> m_disabledWhileBusy;
};
