#pragma once
#include <QWidget>

class CheckBoxList;
class QLabel;
class QPushButton;
class QTabWidget;
struct Session;

// `fedifactF`: builds the EDIFACT messages of ticked READY slips (tab 0) and cancels those of
// ticked QUEUED slips (tab 1). The lists are read again on every refresh and tab change, a page
// at a time, keeping the reader's place; the "Hasil" cells of the builds and the count of the last
// run ("lblHasil", beside the build button) are the only things the window remembers. Builds and
// cancels show their progress and can be stopped between two slips. The window has no border and
// cannot be moved.
class EdifactWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EdifactWindow(Session& session, QWidget* parent = nullptr);

    CheckBoxList* buildList() const { return m_buildList; }
    CheckBoxList* cancelList() const { return m_cancelList; }

    // "Hasil" is the column after the shared ones.
    static int resultColumn();

public slots:
    void loadBuildTab();
    void loadCancelTab();
    void buildChecked();
    void cancelChecked();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void showTab(int index);
    void closeWindow();
    void setQueuedCount(int count);

    Session& m_session;
    QTabWidget* m_tabs;
    CheckBoxList* m_buildList;
    CheckBoxList* m_cancelList;
    QLabel* m_readyCount;
    QLabel* m_queuedCount;
    QLabel* m_result;
    QPushButton* m_build;
    QPushButton* m_cancel;
};
