#pragma once
#include "admin/ui/ReferenceTableModel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeView;

// A maintenance window's list of reference rows with a search box above it that narrows the list
// as the user types, and a label with the number of rows shown. Clicking a heading sorts by that
// column (again for descending). Moving to a row, by mouse or keys, announces which of the rows
// handed to setRows() it is.
//
// Children: the search box "txtCari", the list "ListView1", the count "lblJumlah".
class ReferenceListView : public QWidget
{
    Q_OBJECT

public:
    ReferenceListView(const QStringList& columns, QWidget* parent = nullptr);

    ReferenceTableModel* model() const { return m_model; }
    QTreeView* view() const { return m_view; }
    QLineEdit* searchBox() const { return m_search; }

    // Replaces the rows; the search text and the sort stay, nothing is selected.
    void setRows(QList<QStringList> rows);
    // The widest each column may grow, in upper-case characters. Columns are fitted to their
    // heading and to the rows at the top of the list whenever rows arrive; longer texts are cut
    // short with "..." and shown whole as the cell's tooltip. The last column takes what is left.
    void setColumnCaps(const QList<int>& characters);

signals:
    void sourceRowChosen(int sourceRow);

private:
    void updateCount();
    void fitColumns();

    ReferenceTableModel* m_model;
    QTreeView* m_view;
    QLineEdit* m_search;
    QLabel* m_count;
    QList<int> m_caps;
};
