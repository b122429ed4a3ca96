#pragma once
#include "admin/CustomsOffices.h"
#include "admin/ui/RecordWindow.h"

#include <QList>

// `fdata_kpbc`, "KPBC": keeps the customs offices. A row chosen in the list fills the boxes;
// "&Simpan" stores the boxes as the office of that local name (replacing it), "&Hapus" removes the
// office of the local name after a question, "&Baru" empties the boxes for a new office, and
// "Tam&pilkan" (btampil, also Enter in a box) reads the list again.
//
// Boxes: tkodekantor, tnamalokal, tnomoredi, tkpbc.
class fdata_kpbc : public RecordWindow
{
    Q_OBJECT

public:
    explicit fdata_kpbc(Session& session, QWidget* parent = nullptr);

public slots:
    // "Tam&pilkan".
    void refill() override;
    void save() override;
    void remove() override;

protected:
    void showRow(int sourceRow) override;

private:
    CustomsOffice officeInBoxes() const;

    CustomsOffices m_table;
    QList<CustomsOffice> m_offices;
    QLineEdit* m_code;
    QLineEdit* m_localName;
    QLineEdit* m_ediNumber;
    QLineEdit* m_name;
};
