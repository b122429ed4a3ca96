#pragma once
#include <QWidget>

class CheckBoxList;
class QLabel;
class QPushButton;
class QTreeView;
class StatusLineModel;
struct Session;

// The communication window's first tab: the slips waiting in the translator's queue, the
// "&Mulai Komunikasi" button that starts a communication run, and the run's status lines as they
// arrive. The run's outcome is summed up below the lines; its report goes to the connection log.
class QueueTab : public QWidget
{
    Q_OBJECT

public:
    explicit QueueTab(Session& session, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }
    QStringList statusLines() const;
    StatusLineModel* statusModel() const { return m_status; }

public slots:
    void refresh();
    // The run itself, which asks first; the queue is read again when it ends.
    void startCommunication();

signals:
    // True from the moment the run starts (after the question) until it has ended.
    void busyChanged(bool busy);

private:
    Session& m_session;
    CheckBoxList* m_list;
    QLabel* m_count;
    StatusLineModel* m_status;
    QTreeView* m_statusView;
    QLabel* m_outcome;
};
