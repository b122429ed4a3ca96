#pragma once
#include "reports/ReportCatalog.h"
#include "reports/SlipSearch.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeView;
class SlipSearchModel;
struct Session;

// "Pencarian SSPCP": finds slips by date, number or status, opens one in the entry form, and
// prints the ticked ones (form, recap, responses). The list sits on SlipSearchModel, which reads
// its rows a page at a time, so a search over a whole table of slips shows at once.
class flistsspcp : public QWidget
{
    Q_OBJECT

public:
    explicit flistsspcp(Session& session, QWidget* parent = nullptr);

    SlipSearchModel* model() const { return m_model; }
    QTreeView* list() const { return m_list; }
    // The criteria as the controls hold them.
    SlipSearch::Criteria criteria() const;
    // "n Items(s)" of the status bar.
    QString itemsText() const;
    // Wide enough for every column of a slip on a 1366-pixel screen.
    QSize sizeHint() const override;
    // Switches the button of a report kind (form, recap, responses) on or off, as the user's
    // rights have it; an off button prints nothing.
    void allowReport(ReportCatalog::Kind kind, bool allowed);

public slots:
    // "&Cari": empties the list and searches with the current criteria.
    void search();
    // Empties the list (the main window does this before it shows the window and searches).
    void clearList();
    // "&Detail", a double click or Enter in the list: the selected slip in the entry form.
    void openSelected();

signals:
    // The entry form is to show the slip with this CAR; the window has hidden itself.
    void slipRequested(const QString& car);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseOption();
    QPushButton* reportButton(ReportCatalog::Kind kind) const;
    void printChecked(ReportCatalog::Kind kind);
    void showCount();
    void closeWindow();

    Session& m_session;
    SlipSearchModel* m_model;
    QRadioButton* m_all;
    QRadioButton* m_byDate;
    QRadioButton* m_byNumber;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_fromLabel;
    QLabel* m_toLabel;
    QComboBox* m_numberKind;
    QLineEdit* m_number;
    QComboBox* m_status;
    QTreeView* m_list;
    QStatusBar* m_statusBar;
    QPushButton* m_print = nullptr;
    QPushButton* m_recap = nullptr;
    QPushButton* m_responses = nullptr;
};
