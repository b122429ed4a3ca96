/*
 * Builds the customs office window on RecordWindow, in the same pattern as the other record
 * windows. The constructor registers the four boxes under their column names and adds a
 * "Tam&pilkan" button that reads the list again. `refill` rebuilds `m_offices` and the rows
 * together, so `showRow` can index the stored offices by source row. `save` checks the boxes,
 * stores the office with the session's user and time, refills the list and empties the boxes;
 * `remove` asks first and then removes by local name.
 */
#include "admin/ui/fdata_kpbc.h"

#include "admin/ui/CreatedStamp.h"
#include "admin/ui/ReferenceListView.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/FocusColours.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

fdata_kpbc::fdata_kpbc(Session& session, QWidget* parent)
    : RecordWindow(session, QStringLiteral("fdata_kpbc"), QStringLiteral("KPBC"), QStringLiteral("KPBC"),
                   QStringLiteral("Dibuat Tgl."),
                   {QStringLiteral("Kode Kantor"), QStringLiteral("Nama Lokal"), QStringLiteral("Nomor EDI"),
                    QStringLiteral("K.P.B.C"), QStringLiteral("Dibuat Tgl"), QStringLiteral("Dibuat Oleh")},
                   parent),
      m_table(session.db), m_code(textBox(QStringLiteral("tkodekantor"), CustomsOffices::CodeLength, 10)),
      m_localName(textBox(QStringLiteral("tnamalokal"), CustomsOffices::LocalNameLength, 28)),
      m_ediNumber(textBox(QStringLiteral("tnomoredi"), CustomsOffices::EdiNumberLength, 18)),
      m_name(textBox(QStringLiteral("tkpbc"), CustomsOffices::NameLength, 52))
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kode Kantor"), m_code);
    fields->addRow(QStringLiteral("Nama Lokal"), m_localName);
    fields->addRow(QStringLiteral("EDI Number"), m_ediNumber);
    fields->addRow(QStringLiteral("KPBC"), m_name);
    addBox(QStringLiteral("KOD_KPBC"), m_code);
    addBox(QStringLiteral("NAM_KPBC"), m_localName);
    addBox(QStringLiteral("NOM_KPBC"), m_ediNumber);
    addBox(QStringLiteral("KET_KPBC"), m_name);

    // The button is made the default, so Enter in a box presses it and reads the list again.
    QPushButton* showButton = button(QStringLiteral("btampil"), QStringLiteral("Tam&pilkan"));
    showButton->setDefault(true);
    setDefaultButton(showButton);
    arrange(fields, {showButton});
    connect(showButton, &QPushButton::clicked, this, &fdata_kpbc::refill);

    // Index 4 is "Dibuat Tgl" among the six list headers, so that column is marked as holding
    // dates.
    list()->model()->setColumnKind(4, ReferenceTableModel::ColumnKind::Date);
    // One cap per header, six in all.
    list()->setColumnCaps({8, 25, 15, 50, 16, 20});

    auto* colours = new FocusColours(this);
    for (QLineEdit* b : {m_code, m_localName, m_ediNumber, m_name})
        colours->watch(b);
    colours->watch(list()->searchBox());

    setPreferredSize(QSize(1200, 580));
    resize(sizeHint());
    refill();
}

void fdata_kpbc::refill()
{
    m_offices = m_table.all();
    QList<QStringList> rows;
    rows.reserve(m_offices.size());
    for (const CustomsOffice& o : m_offices)
        rows.append({o.code, o.localName, o.ediNumber, o.name, CreatedStamp::listDate(o.createdDate), o.createdBy});
    list()->setRows(std::move(rows));
}

void fdata_kpbc::showRow(int sourceRow)
{
    // A row outside the stored offices, including -1, leaves the boxes as they are.
    if (sourceRow < 0 || sourceRow >= m_offices.size())
        return;
    const CustomsOffice& o = m_offices[sourceRow];
    showStored(m_code, o.code);
    showStored(m_localName, o.localName);
    showStored(m_ediNumber, o.ediNumber);
    showStored(m_name, o.name);
    stamp()->showRow(o.createdDate, o.createdBy);
}

CustomsOffice fdata_kpbc::officeInBoxes() const
{
    CustomsOffice office;
    office.code = m_code->text();
    office.localName = m_localName->text();
    office.ediNumber = m_ediNumber->text();
    office.name = m_name->text();
    return office;
}

void fdata_kpbc::save()
{
    const CustomsOffice office = officeInBoxes();
    if (const FieldRefusal refusal = CustomsOffices::check(office)) {
        // The boxes keep what was typed, so only the missing field has to be filled in.
        m_session.prompter.error(messageTitle(), refusal.message);
        // The focus goes to the box of the refused column.
        focusColumn(refusal.column);
        return;
    }
    if (!m_table.save(office, m_session.userId, m_session.clock.now())) {
        m_session.prompter.error(messageTitle(), QStringLiteral("Data KPBC gagal disimpan: ") + m_table.lastError());
        return;
    }
    // The list is refilled first so it shows the stored office, then the boxes are emptied for the
    // next one.
    refill();
    startNew();
}

void fdata_kpbc::remove()
{
    // The local name is read before the question, because it is used both in the question's text
    // and as the key passed to `remove`.
    const QString localName = m_localName->text();
    if (!confirmRemoval(m_code->text(), QStringLiteral("Harap Memilih Terlebih Dahulu Nama KPBC yang akan di hapus"),
                        QStringLiteral("Apakah Anda Yakin Untuk Menghapus ") + localName + QStringLiteral(" ?")))
        return;
    if (!m_table.remove(localName)) {
        m_session.prompter.error(messageTitle(), QStringLiteral("Data KPBC gagal dihapus: ") + m_table.lastError());
        return;
    }
    afterRemoval();
}
