#pragma once
#include <QWidget>

class CheckBoxList;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Session;

// The communication window's second tab: the connection log, newest run first, and the report of
// the entry shown. An entry is shown by a click on its row while at least one row is ticked; the
// shown entry (its id in the hidden box Text1) is the one "&Hapus Log" deletes.
class ConnectionLogTab : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionLogTab(Session& session, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }
    QString reportText() const;
    QString shownId() const;

public slots:
    // Reads the list again; the shown entry stays as it was.
    void refresh();
    // Reads the list again and shows no entry.
    void reload();
    void showSelected();
    void deleteShown();

private:
    void clearShown();

    Session& m_session;
    CheckBoxList* m_list;
    QPlainTextEdit* m_report;
    QLineEdit* m_shownId;
};
