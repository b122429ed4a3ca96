#pragma once
#include <QWidget>

class CheckBoxList;
class QLabel;
struct Session;

// The communication window's third tab: the slips that went through the queue, with their status
// and response. Ticked slips can be resent (their messages built and queued again); a double
// click asks for the response report of the selected slip.
class SentSlipsTab : public QWidget
{
    Q_OBJECT

public:
    explicit SentSlipsTab(Session& session, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }

    // "Hasil" is the column after the slip columns: the outcome of the last resend of the row.
    static int resultColumn();

public slots:
    void refresh();
    void resendChecked();
    void printSelected();

signals:
    // True from the answer Yes until the last slip is rebuilt.
    void busyChanged(bool busy);
    // `done` of `total` slips rebuilt so far (0 when the resend starts).
    void resendProgressed(int done, int total);
    // A double click (or Enter) on a slip that has a response: its response report is wanted.
    void responseReportRequested(const QString& car);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    CheckBoxList* m_list;
    QLabel* m_count;
    QLabel* m_progress;
};
