#pragma once
#include <QWidget>

class LookupTableModel;
class QLabel;
class QTreeView;
struct Session;

// "History Respon" (object name fhistory_respon): every response a slip received, newest first, by the reference
// responses carry (bank code, location, reference and receipt date yyyymmdd). A double click asks for the report of the
// chosen response, and so does Enter in the list; the report itself is not this window's business.
class ResponseHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    ResponseHistoryWindow(Session& session, const QString& nomRef, QWidget* parent = nullptr);

    QTreeView* list() const { return m_view; }
    LookupTableModel* model() const { return m_model; }
    // The row's key: the response's created_date followed by its running number.
    QString key(int row) const;

public slots:
    // Double click or Enter: the report of the selected response.
    void printChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // `car` is the slip's key, `kind` the response's "Jenis Respon", `historyKey` the row's key.
    void responseReportRequested(const QString& car, const QString& kind, const QString& historyKey);

private:
    Session& m_session;
    QTreeView* m_view;
    LookupTableModel* m_model;
    QLabel* m_count;
};
