#pragma once
#include <QDialog>
#include <QMap>

class LookupTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
struct Session;

// The frame the three lookup windows share: caption "Hasil Pencarian", a heading, a hint, two
// search boxes, "&Cari", "&Pilih" (the default button), the list and "Ditemukan : " with the
// count. Opening searches with the boxes as they are, and the list follows them as they are
// typed in; Enter in a box searches, Down goes to the list. Typing while the list has the focus
// types into the box the window was opened with (the identity box when that alone was given, else
// the first), so the list follows the keys in every lookup alike. A double click, Enter in the list or
// "&Pilih" takes the selected row -- the one the user sees, never another -- and closes; an empty
// list just closes. The window has a fixed size and cannot be maximised.
//
// The chosen values go out keyed by the entry form's control names; the form applies them.
class LookupWindow : public QDialog
{
    Q_OBJECT

public:
    QLineEdit* firstBox() const { return m_first; }
    QLineEdit* secondBox() const { return m_second; }
    QTreeView* list() const { return m_view; }
    LookupTableModel* model() const { return m_model; }
    int rowCount() const;
    // The row selected in the list; -1 when none is.
    int selectedRow() const;

public slots:
    // "&Cari".
    void search();
    // "&Pilih".
    void choose();

signals:
    void chosen(const QMap<QString, QString>& values);

protected:
    LookupWindow(Session& session, const QString& objectName, const QString& heading, const QString& hint,
                 const QString& firstCaption, const QString& secondCaption, const QStringList& columns,
                 const QString& firstFilter, const QString& secondFilter, QWidget* parent);

    // Rows for the boxes' texts.
    virtual QList<QStringList> rowsFor(const QString& first, const QString& second) = 0;
    // The values a row writes into the entry form; an empty map writes nothing (the window still
    // closes).
    virtual QMap<QString, QString> valuesOf(const QStringList& row) = 0;

    // Whether activating the window puts the focus on the list.
    void setFocusListOnActivate(bool on) { m_focusList = on; }
    // The first search, run once the subclass is complete.
    void searchNow() { search(); }
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;

private:
    QLineEdit* m_first;
    QLineEdit* m_second;
    QLineEdit* m_typedInto;
    QTreeView* m_view;
    LookupTableModel* m_model;
    QLabel* m_found;
    bool m_focusList = false;
};
