#pragma once
#include "admin/CustomsOffices.h"
#include "admin/ui/AdminWindow.h"

#include <QList>

class CreatedStamp;
class QLineEdit;
class ReferenceListView;

// `fdata_kpbc`, "KPBC": keeps the customs offices. A row chosen in the list fills the boxes;
// "&Simpan" stores the boxes as the office of that local name (replacing it), "&Hapus" removes the
// office of the local name after a question, "&Baru" empties the boxes for a new office, and
// "Tam&pilkan" (Enter in a box) reads the list again.
//
// Boxes: tkodekantor, tnamalokal, tnomoredi, tkpbc; buttons bbaru, bsimpan, bhapus, btampil,
// btutup.
class fdata_kpbc : public AdminWindow
{
    Q_OBJECT

public:
    explicit fdata_kpbc(Session& session, QWidget* parent = nullptr);

    ReferenceListView* list() const { return m_list; }
    CreatedStamp* stamp() const { return m_stamp; }

public slots:
    // "Tam&pilkan".
    void refill();
    // "&Baru".
    void startNew();
    // "&Simpan".
    void save();
    // "&Hapus".
    void remove();

private:
    void showOffice(int row);
    CustomsOffice officeInBoxes() const;
    void emptyBoxes();

    CustomsOffices m_table;
    QList<CustomsOffice> m_offices;
    QLineEdit* m_code;
    QLineEdit* m_localName;
    QLineEdit* m_ediNumber;
    QLineEdit* m_name;
    CreatedStamp* m_stamp;
    ReferenceListView* m_list;
};
