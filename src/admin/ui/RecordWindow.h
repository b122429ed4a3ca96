#pragma once
#include "admin/ui/AdminWindow.h"

#include <QHash>

class CreatedStamp;
class QLayout;
class QLineEdit;
class ReferenceListView;

// What the two reference-record windows (offices, importers) share: the heading; the record's
// boxes beside its "made on / made by" stamp; the buttons "&Baru" (bbaru), "&Simpan" (bsimpan),
// "&Hapus" (bhapus), those a window adds, and "&Tutup" (btutup) at the right; and the searchable
// list below, whose chosen row the window shows in its boxes.
class RecordWindow : public AdminWindow
{
    Q_OBJECT

public:
    ReferenceListView* list() const { return m_list; }
    CreatedStamp* stamp() const { return m_stamp; }

public slots:
    // Reads the table into the list again.
    virtual void refill() = 0;
    // "&Baru": empty boxes, the stamp of a row made now by the user, the focus on the first box.
    virtual void startNew();
    // "&Simpan".
    virtual void save() = 0;
    // "&Hapus".
    virtual void remove() = 0;

protected:
    RecordWindow(Session& session, const QString& objectName, const QString& caption, const QString& headingText,
                 const QString& stampCaption, const QStringList& listColumns, QWidget* parent);

    // Builds the window around the boxes' layout; `extraButtons` follow "&Hapus". Call it once the
    // boxes are registered: they come first in tab order.
    void arrange(QLayout* fields, const QList<QPushButton*>& extraButtons = {});
    // Registers the box that shows a column: in tab order, emptied by emptyBoxes(), focused by
    // focusColumn(). The first box registered takes the focus on "&Baru".
    void addBox(const QString& column, QLineEdit* box);
    void focusColumn(const QString& column);
    void emptyBoxes();
    QPushButton* saveButton() const { return m_save; }

    // The "&Hapus" dialogue: with an empty `key` shows `nothingChosen`; otherwise asks `question`
    // (Yes/No). True when the user said Yes.
    bool confirmRemoval(const QString& key, const QString& nothingChosen, const QString& question);
    // After a removal: empty boxes, no stamp, the list read again.
    void afterRemoval();

    // Shows the handed-over list row `sourceRow` in the boxes.
    virtual void showRow(int sourceRow) = 0;

private:
    QString m_headingText;
    CreatedStamp* m_stamp;
    ReferenceListView* m_list;
    QPushButton* m_save;
    QHash<QString, QLineEdit*> m_boxOfColumn;
    QList<QLineEdit*> m_boxes;
};
