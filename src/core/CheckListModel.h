#pragma once
#include <QAbstractTableModel>
#include <QStringList>

// What a check-box list (CheckBoxList) needs of its rows, whether they are all held in memory
// (CheckBoxListModel) or fetched a page at a time from the database (PagedCheckListModel).
// Row i of the model is row i on screen; "in list order" means model order. Column 0 carries
// the tick.
class CheckListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int KeyRole = Qt::UserRole;

    // Every row of the list. A model may hand a long list to its view a part at a time
    // (canFetchMore()); rowCount() is then the part handed so far, and the rows past it can be
    // read, ticked and written all the same.
    virtual int listedRows() const { return rowCount(); }

    virtual QString key(int row) const = 0;
    // The row with this key, -1 when there is none.
    virtual int rowOfKey(const QString& key) const = 0;
    virtual QString cellText(int row, int column) const = 0;
    virtual void setCellText(int row, int column, const QString& text) = 0;

    virtual bool isChecked(int row) const = 0;
    virtual void setChecked(int row, bool checked) = 0;
    virtual void checkAll() = 0;
    virtual void uncheckAll() = 0;
    virtual int checkedCount() const = 0;
    // Keys of the ticked rows, top to bottom as shown.
    virtual QStringList checkedKeys() const = 0;

    // A click on a column heading: descending when that column is already sorted ascending,
    // otherwise that column ascending.
    virtual void sortByColumn(int column) = 0;
    // -1 while no sort is in force.
    virtual int sortColumn() const = 0;
    virtual Qt::SortOrder sortOrder() const = 0;

    // Without tick boxes the list only shows and sorts its rows (no row can be ticked).
    void setCheckable(bool checkable);
    bool isCheckable() const { return m_checkable; }

    QStringList columns() const { return m_captions; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Column 0 holds the tick, the only thing a user changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void checkedCountChanged(int count);

protected:
    // After a sort has put at place i the row that stood at oldRowOf[i]: the current row and the
    // selection follow their rows, and the views hear of the new layout (announced before the
    // sort with layoutAboutToBeChanged).
    void followRows(const QList<int>& oldRowOf);

    QStringList m_captions;
    bool m_checkable = true;
};
