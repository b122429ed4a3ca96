#pragma once
#include "admin/Importers.h"
#include "admin/ui/RecordWindow.h"

#include <QList>

class QComboBox;

// `fdata_importir`, "Perusahaan": keeps the importers and payers. A row chosen in the list fills
// the boxes (the kind by its name, the NPWP grouped); "&Simpan" stores the boxes as the importer
// of that name (replacing it), "&Hapus" removes the importer of the name after a question,
// "&Baru" empties the boxes for a new importer.
//
// The boxes go from one to the next with Enter: the office code, register number and NPWP only
// when they hold digits ("Pengisian Salah" otherwise), the postcode on to "&Simpan". Name,
// addresses and postcode turn to upper case as they are typed. The NPWP box shows the digits
// while it has the focus and the grouped form otherwise.
//
// Boxes: tnama, tkodekantor, tnomorregister, ckodeid, tnpwp, talamat1, talamat2, tkodepos.
class fdata_importir : public RecordWindow
{
    Q_OBJECT

public:
    explicit fdata_importir(Session& session, QWidget* parent = nullptr);

public slots:
    void refill() override;
    // "&Baru": also reads the kinds again and starts on the third.
    void startNew() override;
    void save() override;
    void remove() override;

protected:
    void showRow(int sourceRow) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillKinds();
    Importer importerInBoxes();
    // Enter in a box that takes digits only: on to `next` when it holds digits.
    void nextWhenNumeric(QLineEdit* box, QWidget* next);

    Importers m_table;
    QList<Importer> m_importers;
    QLineEdit* m_name;
    QLineEdit* m_officeCode;
    QLineEdit* m_register;
    QComboBox* m_kind;
    QLineEdit* m_npwp;
    QLineEdit* m_address1;
    QLineEdit* m_address2;
    QLineEdit* m_postcode;
};
