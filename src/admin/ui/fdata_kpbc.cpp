#include "admin/ui/fdata_kpbc.h"

#include "admin/ui/CreatedStamp.h"
#include "admin/ui/ReferenceListView.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "widgets/FocusColours.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

fdata_kpbc::fdata_kpbc(Session& session, QWidget* parent)
    : AdminWindow(session, QStringLiteral("fdata_kpbc"), QStringLiteral("KPBC"), parent), m_table(session.db),
      m_code(textBox(QStringLiteral("tkodekantor"), CustomsOffices::CodeLength, 10)),
      m_localName(textBox(QStringLiteral("tnamalokal"), CustomsOffices::LocalNameLength, 28)),
      m_ediNumber(textBox(QStringLiteral("tnomoredi"), CustomsOffices::EdiNumberLength, 18)),
      m_name(textBox(QStringLiteral("tkpbc"), CustomsOffices::NameLength, 52)),
      m_stamp(new CreatedStamp(QStringLiteral("Dibuat Tgl."), this)),
      m_list(new ReferenceListView({QStringLiteral("Kode Kantor"), QStringLiteral("Nama Lokal"),
                                    QStringLiteral("Nomor EDI"), QStringLiteral("K.P.B.C"),
                                    QStringLiteral("Dibuat Tgl"), QStringLiteral("Dibuat Oleh")},
                                   this))
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kode Kantor"), m_code);
    fields->addRow(QStringLiteral("Nama Lokal"), m_localName);
    fields->addRow(QStringLiteral("EDI Number"), m_ediNumber);
    fields->addRow(QStringLiteral("KPBC"), m_name);
    auto* stampColumn = new QVBoxLayout;
    stampColumn->addWidget(m_stamp);
    stampColumn->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addSpacing(24);
    top->addLayout(stampColumn);
    top->addStretch(1);

    QPushButton* newButton = button(QStringLiteral("bbaru"), QStringLiteral("&Baru"));
    QPushButton* saveButton = button(QStringLiteral("bsimpan"), QStringLiteral("&Simpan"));
    QPushButton* deleteButton = button(QStringLiteral("bhapus"), QStringLiteral("&Hapus"));
    QPushButton* showButton = button(QStringLiteral("btampil"), QStringLiteral("Tam&pilkan"));
    QPushButton* closeButton = button(QStringLiteral("btutup"), QStringLiteral("&Tutup"));
    showButton->setDefault(true);
    setDefaultButton(showButton);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {newButton, saveButton, deleteButton, showButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    m_list->model()->setColumnKind(4, ReferenceTableModel::ColumnKind::Date);
    m_list->setColumnCaps({8, 25, 15, 50, 16, 20});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("KPBC")));
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);

    auto* colours = new FocusColours(this);
    for (QLineEdit* b : {m_code, m_localName, m_ediNumber, m_name})
        colours->watch(b);
    colours->watch(m_list->searchBox());

    connect(newButton, &QPushButton::clicked, this, &fdata_kpbc::startNew);
    connect(saveButton, &QPushButton::clicked, this, &fdata_kpbc::save);
    connect(deleteButton, &QPushButton::clicked, this, &fdata_kpbc::remove);
    connect(showButton, &QPushButton::clicked, this, &fdata_kpbc::refill);
    connect(closeButton, &QPushButton::clicked, this, &AdminWindow::closeWindow);
    connect(m_list, &ReferenceListView::sourceRowChosen, this, &fdata_kpbc::showOffice);

    resize(1200, 580);
    refill();
}

void fdata_kpbc::refill()
{
    m_offices = m_table.all();
    QList<QStringList> rows;
    rows.reserve(m_offices.size());
    for (const CustomsOffice& o : m_offices)
        rows.append({o.code, o.localName, o.ediNumber, o.name, CreatedStamp::listDate(o.createdDate), o.createdBy});
    m_list->setRows(std::move(rows));
}

void fdata_kpbc::showOffice(int row)
{
    if (row < 0 || row >= m_offices.size())
        return;
    const CustomsOffice& o = m_offices[row];
    showStored(m_code, o.code);
    showStored(m_localName, o.localName);
    showStored(m_ediNumber, o.ediNumber);
    showStored(m_name, o.name);
    m_stamp->showRow(o.createdDate, o.createdBy);
}

void fdata_kpbc::emptyBoxes()
{
    for (QLineEdit* b : {m_code, m_localName, m_ediNumber, m_name})
        emptyBox(b);
}

void fdata_kpbc::startNew()
{
    emptyBoxes();
    m_stamp->showNew(m_session.clock.now(), Settings(m_session.db).userFullName(m_session.userId));
    m_code->setFocus();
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
        const QHash<QString, QLineEdit*> boxes{{QStringLiteral("KOD_KPBC"), m_code},
                                               {QStringLiteral("NAM_KPBC"), m_localName},
                                               {QStringLiteral("NOM_KPBC"), m_ediNumber},
                                               {QStringLiteral("KET_KPBC"), m_name}};
        if (QLineEdit* b = boxes.value(refusal.column))
            b->setFocus();
        return;
    }
    if (!m_table.save(office, m_session.userId, m_session.clock.now())) {
        m_session.prompter.error(messageTitle(), QStringLiteral("Data KPBC gagal disimpan: ") + m_table.lastError());
        return;
    }
    refill();
    startNew();
}

void fdata_kpbc::remove()
{
    if (m_code->text().isEmpty()) {
        m_session.prompter.message(messageTitle(),
                                   QStringLiteral("Harap Memilih Terlebih Dahulu Nama KPBC yang akan di hapus"));
        return;
    }
    const QString localName = m_localName->text();
    if (!m_session.prompter.question(messageTitle(), QStringLiteral("Apakah Anda Yakin Untuk Menghapus ") + localName +
                                                         QStringLiteral(" ?")))
        return;
    if (!m_table.remove(localName)) {
        m_session.prompter.error(messageTitle(), QStringLiteral("Data KPBC gagal dihapus: ") + m_table.lastError());
        return;
    }
    emptyBoxes();
    m_stamp->clear();
    refill();
}
