/*
 * Builds the importer window on top of RecordWindow and keeps the list, the boxes and the stored
 * importers in step. The constructor lays the boxes out in two form columns and registers each
 * text box under its column name. It then sets up the list columns, tab order, focus colours and
 * event filters, and fills the kinds and the list. `refill` copies every importer into
 * `m_importers` and turns each one into a row of display strings; `showRow` reads back from
 * `m_importers` by source row. The list and that copy must therefore always be rebuilt together.
 * `save` gathers the boxes into an `Importer`, checks it, stores it with the session's user and
 * time, and refills. `eventFilter` switches the NPWP box between its two forms as the focus moves
 * and drives Enter from box to box.
 */
#include "admin/ui/fdata_importir.h"

#include "admin/ui/CreatedStamp.h"
#include "admin/ui/ReferenceListView.h"
#include "core/Clock.h"
#include "core/CodeText.h"
#include "core/KeystrokeFilters.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/FocusColours.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The box's text turns to upper case as it is typed; the caret keeps its place.
void upperCaseAsTyped(QLineEdit* box)
{
    // Only `textEdited` is used, which fires for typing but not for `setText`, so the values
    // `showRow` puts in are left as stored and the `setText` below cannot set off this handler
    // again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const KeystrokeFilters::Edit e = KeystrokeFilters::upperCaseFilter(text, box->cursorPosition());
        // The text is replaced only when the filter changed it, so typing that is already upper
        // case leaves the box and caret alone.
        if (e.text != text) {
            box->setText(e.text);
            box->setCursorPosition(e.caret);
        }
    });
}

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast to `QKeyEvent` happens only after the event type has been checked as `KeyPress`.
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The NPWP box holds 15 digits while it is edited and the grouped form of 20 characters otherwise.
constexpr int kNpwpShownLength = 20;
} // namespace

fdata_importir::fdata_importir(Session& session, QWidget* parent)
    : RecordWindow(session, QStringLiteral("fdata_importir"), QStringLiteral("Nomor EDI"), QStringLiteral("Perusahaan"),
                   QStringLiteral("Dibuat Tgl"),
                   {QStringLiteral("Nama"), QStringLiteral("Kode Kantor"), QStringLiteral("Nomor Register"),
                    QStringLiteral("Kode ID"), QStringLiteral("NPWP"), QStringLiteral("Alamat 1"),
                    QStringLiteral("Alamat 2"), QStringLiteral("Kodepos"), QStringLiteral("Dibuat Tgl"),
                    QStringLiteral("Dibuat Oleh")},
                   parent),
      m_table(session.db), m_name(textBox(QStringLiteral("tnama"), Importers::NameLength, 52)),
      m_officeCode(textBox(QStringLiteral("tkodekantor"), Importers::OfficeCodeLength, 8)),
      m_register(textBox(QStringLiteral("tnomorregister"), Importers::RegisterLength, 8)), m_kind(new QComboBox(this)),
      m_npwp(textBox(QStringLiteral("tnpwp"), kNpwpShownLength, 22)),
      m_address1(textBox(QStringLiteral("talamat1"), Importers::AddressLength, 32)),
      m_address2(textBox(QStringLiteral("talamat2"), Importers::AddressLength, 32)),
      m_postcode(textBox(QStringLiteral("tkodepos"), Importers::PostcodeLength, 7))
{
    m_kind->setObjectName(QStringLiteral("ckodeid"));
    m_kind->setMinimumContentsLength(16);

    // Two columns of fields: who the importer is, and where it is.
    auto* identity = new QFormLayout;
    identity->addRow(QStringLiteral("Nama"), m_name);
    auto* codes = new QHBoxLayout;
    codes->addWidget(m_officeCode);
    codes->addSpacing(12);
    codes->addWidget(new QLabel(QStringLiteral("Nomor Register :"), this));
    codes->addWidget(m_register);
    codes->addStretch(1);
    identity->addRow(QStringLiteral("Kode Kantor"), codes);
    identity->addRow(QStringLiteral("Kode ID"), m_kind);
    identity->addRow(QStringLiteral("NPWP :"), m_npwp);
    auto* place = new QFormLayout;
    place->addRow(QStringLiteral("Alamat"), m_address1);
    place->addRow(QString(), m_address2);
    place->addRow(QStringLiteral("Kode Pos"), m_postcode);
    auto* fields = new QHBoxLayout;
    fields->addLayout(identity);
    fields->addSpacing(24);
    fields->addLayout(place);
    // Each text box is registered under its column name; the kind combo `m_kind` is not among
    // them.
    addBox(QStringLiteral("NAM_IM"), m_name);
    addBox(QStringLiteral("KOD_IM"), m_officeCode);
    addBox(QStringLiteral("REG_IM"), m_register);
    addBox(QStringLiteral("NPWP_IM"), m_npwp);
    addBox(QStringLiteral("ALA1_IM"), m_address1);
    addBox(QStringLiteral("ALA2_IM"), m_address2);
    addBox(QStringLiteral("KOD_POS"), m_postcode);
    arrange(fields);

    // Index 8 is "Dibuat Tgl" in the ten list headers (Nama is 0), so that column is marked as
    // holding dates.
    list()->model()->setColumnKind(8, ReferenceTableModel::ColumnKind::Date);
    // One cap per list header, ten in all, in header order.
    list()->setColumnCaps({24, 8, 8, 12, 20, 18, 14, 6, 16, 14});

    setTabOrder(m_name, m_officeCode);
    setTabOrder(m_officeCode, m_register);
    setTabOrder(m_register, m_kind);
    setTabOrder(m_kind, m_npwp);
    setTabOrder(m_npwp, m_address1);
    setTabOrder(m_address1, m_address2);
    setTabOrder(m_address2, m_postcode);

    auto* colours = new FocusColours(this);
    // The filter is installed on every box so that Enter and the NPWP focus changes reach
    // `eventFilter`.
    for (QLineEdit* b : {m_name, m_officeCode, m_register, m_npwp, m_address1, m_address2, m_postcode}) {
        colours->watch(b, FocusColours::LeaveColour::Lilac);
        b->installEventFilter(this);
    }
    colours->watch(m_kind, FocusColours::LeaveColour::Lilac);
    colours->watch(list()->searchBox());
    m_kind->installEventFilter(this);
    // Office code, register number and NPWP are left out because they take digits only.
    for (QLineEdit* b : {m_name, m_address1, m_address2, m_postcode})
        upperCaseAsTyped(b);

    setPreferredSize(QSize(1340, 590));
    resize(sizeHint());
    // The kinds are filled before the list, so the combo already holds the names `showRow` looks
    // up with `findText`.
    fillKinds();
    refill();
}

void fdata_importir::fillKinds()
{
    m_kind->clear();
    for (const IdentityKind& kind : m_table.kinds())
        m_kind->addItem(kind.name);
    // The default is the third kind when there are at least three, otherwise the last. For
    // example, two kinds give index 1; no kinds give -1, which leaves the combo with no selection.
    m_kind->setCurrentIndex(m_kind->count() > 2 ? 2 : m_kind->count() - 1);
}

void fdata_importir::refill()
{
    // The fetched importers are kept so that `showRow` can index them by the list's source row;
    // the rows below are built in the same order.
    m_importers = m_table.all();
    QList<QStringList> rows;
    rows.reserve(m_importers.size());
    for (const Importer& i : m_importers) {
        rows.append({i.name, i.officeCode, i.registerNumber, i.kindName, CodeText::npwpDisplay(i.npwp), i.address1,
                     i.address2, i.postcode, CreatedStamp::listDate(i.createdDate), i.createdBy});
    }
    list()->setRows(std::move(rows));
}

void fdata_importir::showRow(int sourceRow)
{
    // A row outside the stored importers, including -1, leaves the boxes as they are.
    if (sourceRow < 0 || sourceRow >= m_importers.size())
        return;
    const Importer& i = m_importers[sourceRow];
    showStored(m_name, i.name);
    showStored(m_officeCode, i.officeCode);
    showStored(m_register, i.registerNumber);
    // A kind name the combo does not hold makes `findText` return -1, which clears the selection.
    m_kind->setCurrentIndex(m_kind->findText(i.kindName));
    // The NPWP follows the same two forms as `eventFilter`: bare digits while the box has the
    // focus, grouped otherwise.
    m_npwp->setText(m_npwp->hasFocus() ? i.npwp : CodeText::npwpDisplay(i.npwp));
    showStored(m_address1, i.address1);
    showStored(m_address2, i.address2);
    showStored(m_postcode, i.postcode);
    stamp()->showRow(i.createdDate, i.createdBy);
}

void fdata_importir::startNew()
{
    // The kinds are read again so that kinds added since the window opened can be chosen, and the
    // default index is set again.
    fillKinds();
    RecordWindow::startNew();
}

Importer fdata_importir::importerInBoxes()
{
    Importer importer;
    importer.name = m_name->text();
    importer.officeCode = m_officeCode->text();
    importer.registerNumber = m_register->text();
    // The importer stores the kind as a number, looked up from the name the combo shows.
    importer.kind = m_table.kindNumber(m_kind->currentText());
    // `npwpDigits` strips the grouping, so the same digits are stored whichever form the box is
    // showing.
    importer.npwp = CodeText::npwpDigits(m_npwp->text());
    importer.address1 = m_address1->text();
    importer.address2 = m_address2->text();
    importer.postcode = m_postcode->text();
    return importer;
}

void fdata_importir::save()
{
    const Importer importer = importerInBoxes();
    // On a refusal, the boxes keep what was typed and the focus goes to the refused column's box.
    if (const FieldRefusal refusal = Importers::check(importer)) {
        m_session.prompter.message(messageTitle(), refusal.message);
        focusColumn(refusal.column);
        return;
    }
    // A failed store reports the table's last error and leaves both the boxes and the list
    // unchanged.
    if (!m_table.save(importer, m_session.userId, m_session.clock.now())) {
        m_session.prompter.error(messageTitle(),
                                 QStringLiteral("Data Importir gagal disimpan: ") + m_table.lastError());
        return;
    }
    m_session.prompter.message(messageTitle(), QStringLiteral("Data Importir Telah Tersimpan"));
    // The list is rebuilt after a successful store, so the stored importers and rows match again;
    // the boxes keep their values.
    refill();
}

void fdata_importir::remove()
{
    // The importer is identified by the name in the box, both in the question and in the removal.
    const QString name = m_name->text();
    if (!confirmRemoval(name, QStringLiteral("Hapak Memilih Terlebih Dahulu Nama Importir yang akan di hapus"),
                        QStringLiteral("Apakah Anda Yakin Untuk Menghapus Importir ") + name + QStringLiteral(" ?")))
        return;
    if (!m_table.remove(name)) {
        m_session.prompter.error(messageTitle(), QStringLiteral("Data Importir gagal dihapus: ") + m_table.lastError());
        return;
    }
    afterRemoval();
}

void fdata_importir::nextWhenNumeric(QLineEdit* box, QWidget* next)
{
    // Focus moves on only when the box holds digits. Otherwise a message is shown and the focus
    // stays in the box to be corrected.
    if (Importers::isNumeric(CodeText::npwpDigits(box->text())))
        next->setFocus();
    else
        m_session.prompter.info(messageTitle(), QStringLiteral("Pengisian Salah"));
}

bool fdata_importir::eventFilter(QObject* watched, QEvent* event)
{
    // The order matters because `QLineEdit` cuts text down to its maximum length. On focus in, the
    // digits are put in before the limit shrinks to `NpwpLength`. On focus out, the limit grows
    // back to 20 before the grouped text is set, so it is not cut short.
    if (watched == m_npwp && event->type() == QEvent::FocusIn) {
        m_npwp->setText(CodeText::npwpDigits(m_npwp->text()));
        m_npwp->setMaxLength(Importers::NpwpLength);
    } else if (watched == m_npwp && event->type() == QEvent::FocusOut) {
        m_npwp->setMaxLength(kNpwpShownLength);
        m_npwp->setText(CodeText::npwpDisplay(CodeText::npwpDigits(m_npwp->text())));
    }
    // Events other than Enter, including the NPWP focus events handled above, also go on to
    // RecordWindow's filter.
    if (!isEnter(event))
        return RecordWindow::eventFilter(watched, event);
    if (watched == m_officeCode)
        nextWhenNumeric(m_officeCode, m_register);
    else if (watched == m_register)
        nextWhenNumeric(m_register, m_npwp);
    else if (watched == m_npwp)
        nextWhenNumeric(m_npwp, m_address1);
    else if (watched == m_name)
        m_officeCode->setFocus();
    else if (watched == m_kind)
        m_npwp->setFocus();
    else if (watched == m_address1)
        m_address2->setFocus();
    else if (watched == m_address2)
        m_postcode->setFocus();
    else if (watched == m_postcode)
        saveButton()->setFocus();
    else
        return RecordWindow::eventFilter(watched, event);
    // Enter is consumed here, so it does not also reach the box or a default button.
    return true;
}
