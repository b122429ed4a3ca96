/*
 * Lists document codes from DocumentCodeGroups in a CheckBoxList, narrowed by an active or
 * inactive filter and by a search box. Checked codes can be switched between active and inactive
 * or deleted, and new codes are added through a panel that opens below the list. reload() reads
 * the codes for the current filter and then calls applySearch(), which hides rows that do not
 * match and unchecks them, so batch actions only touch rows the user can see. Codes and groups
 * travel as "number-name" text, and CodeText::codePart recovers the number. showAddPanel() and
 * hideAddPanel() grow and shrink the window, or its MDI frame, by the panel's height;
 * reloadAsOpened() closes the panel and returns to the first filter.
 */
#include "admin/ui/fDok_dasar.h"

#include "core/CodeText.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/CheckBoxList.h"
#include "widgets/FocusColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Same order as the labels given to setColumns in the constructor; only GroupColumn is read by
// index.
enum Column { CodeColumn, GroupColumn, ImporColumn, EksporColumn, CukaiColumn, TertentuColumn, ActiveColumn };

// Accepts empty text or digits only; each box sets its own length limit.
QValidator* digitsOnly(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}
} // namespace

fDok_dasar::fDok_dasar(Session& session, QWidget* parent)
    : AdminWindow(session, QStringLiteral("fDok_dasar"), QStringLiteral("Groups Dokumen Dasar"), parent),
      m_codes(session.db), m_list(new CheckBoxList(this)), m_search(new QLineEdit(this)), m_filter(new QComboBox(this)),
      m_activate(button(QStringLiteral("Cmd_aktif"), QStringLiteral("Akt&if"))),
      m_deactivate(button(QStringLiteral("CmdNoAktif"), QStringLiteral("&Not Aktif"))),
      m_addPanel(new QGroupBox(QStringLiteral("Tambah Kode Dokumen"), this)), m_groups(new QComboBox(m_addPanel)),
      m_newGroup(new QCheckBox(QStringLiteral("Group &Baru"), m_addPanel)), m_newGroupCode(new QLineEdit(m_addPanel)),
      m_newGroupName(new QLineEdit(m_addPanel)), m_newGroupFields(new QWidget(m_addPanel)),
      m_code(new QLineEdit(m_addPanel)), m_description(new QLineEdit(m_addPanel))
{
    m_list->setObjectName(QStringLiteral("lsvDok_das"));
    m_list->view()->setObjectName(QStringLiteral("lsvDok_das_view"));
    m_list->setColumns({QStringLiteral("Kode Bayar"), QStringLiteral("Kode Group"), QStringLiteral("Impor"),
                        QStringLiteral("Ekspor"), QStringLiteral("Cukai"), QStringLiteral("Tertentu"),
                        QStringLiteral("Aktif")});
    // The window lays out its own buttons for these.
    m_list->selectAllButton()->hide();
    m_list->unselectAllButton()->hide();
    m_list->setCounterPrefix(QStringLiteral("Dipilih : "));
    QHeaderView* header = m_list->view()->header();
    header->setStretchLastSection(false);
    // Widths are measured in average characters plus 16 pixels; the code column gets 72
    // characters.
    const int unit = fontMetrics().averageCharWidth();
    const int widths[] = {72, 26, 8, 8, 8, 9, 7};
    // widths holds one entry for each of the seven columns set above.
    for (int c = 0; c < 7; ++c)
        header->resizeSection(c, widths[c] * unit + 16);

    m_filter->setObjectName(QStringLiteral("CbxGroup"));
    m_filter->addItems({QStringLiteral("Aktif"), QStringLiteral("Non Aktif")});
    // Index 0 is the filter that reloadAsOpened() returns to.
    m_filter->setCurrentIndex(0);
    m_search->setObjectName(QStringLiteral("txtCari"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("ketik untuk menyaring daftar"));
    auto* searchLabel = new QLabel(QStringLiteral("&Cari :"), this);
    searchLabel->setBuddy(m_search);
    auto* filterLabel = new QLabel(QStringLiteral("Tampil&kan :"), this);
    filterLabel->setBuddy(m_filter);
    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_filter);
    top->addSpacing(24);
    top->addWidget(searchLabel);
    top->addWidget(m_search, 1);

    QPushButton* selectAll = button(QStringLiteral("Cmd_SelectAll"), QStringLiteral("Select &All"));
    QPushButton* unselect = button(QStringLiteral("CmdUnselect"), QStringLiteral("&Unselect All"));
    QPushButton* remove = button(QStringLiteral("CmdDelete"), QStringLiteral("De&lete"));
    QPushButton* add = button(QStringLiteral("CmdAdd"), QStringLiteral("A&dd"));
    QPushButton* close = button(QStringLiteral("CmdTutup"), QStringLiteral("&Tutup"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(selectAll);
    commands->addWidget(unselect);
    commands->addStretch(1);
    // "Aktif" and "Not Aktif" share one place; the filter decides which is shown.
    commands->addWidget(m_activate);
    commands->addWidget(m_deactivate);
    commands->addWidget(remove);
    commands->addWidget(add);
    commands->addWidget(close);

    // The add panel.
    m_addPanel->setObjectName(QStringLiteral("FrmAdd"));
    m_groups->setObjectName(QStringLiteral("cmbGroup"));
    m_groups->setMinimumContentsLength(28);
    m_newGroup->setObjectName(QStringLiteral("ChkGroup"));
    m_newGroupCode->setObjectName(QStringLiteral("txtKode_Group"));
    m_newGroupCode->setValidator(digitsOnly(this));
    m_newGroupCode->setMaxLength(4);
    // Room for six characters around a box limited to four digits.
    m_newGroupCode->setFixedWidth(unit * 6 + 16);
    m_newGroupName->setObjectName(QStringLiteral("txtNama_Goup"));
    m_newGroupName->setMaxLength(50);
    m_code->setObjectName(QStringLiteral("txtKode"));
    m_code->setValidator(digitsOnly(this));
    m_code->setMaxLength(9);
    m_code->setFixedWidth(unit * 10 + 16);
    m_description->setObjectName(QStringLiteral("txtUraian"));
    m_description->setMaxLength(100);
    auto* newGroupLayout = new QHBoxLayout(m_newGroupFields);
    newGroupLayout->setContentsMargins(0, 0, 0, 0);
    newGroupLayout->addWidget(m_newGroupCode);
    auto* nameLabel = new QLabel(QStringLiteral("Nama Goup"), m_newGroupFields);
    nameLabel->setObjectName(QStringLiteral("lblNama_Goup"));
    newGroupLayout->addWidget(nameLabel);
    newGroupLayout->addWidget(m_newGroupName, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_groups, 1);
    groupRow->addWidget(m_newGroupFields, 1);
    groupRow->addWidget(m_newGroup);

    auto* kindRow = new QHBoxLayout;
    const char* kindNames[] = {"Impor", "Ekspor", "Cukai", "Tertentu"};
    for (int k = 0; k < 4; ++k) {
        // The index order is fixed: saveNewCode() reads 0 as Impor, 1 as Ekspor, 2 as Cukai and 3
        // as Tertentu.
        m_kinds[k] = new QCheckBox(QLatin1String(kindNames[k]), m_addPanel);
        m_kinds[k]->setObjectName(QStringLiteral("ChkJenPen%1").arg(k));
        kindRow->addWidget(m_kinds[k]);
    }
    kindRow->addStretch(1);
    m_saveCode = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    kindRow->addWidget(m_saveCode);

    auto* panel = new QGridLayout(m_addPanel);
    panel->addWidget(new QLabel(QStringLiteral("Kode Group"), m_addPanel), 0, 0);
    panel->addLayout(groupRow, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Kode"), m_addPanel), 1, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(new QLabel(QStringLiteral("Uraian"), m_addPanel));
    codeRow->addWidget(m_description, 1);
    panel->addLayout(codeRow, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Jenis Penerimaan :"), m_addPanel), 2, 0);
    panel->addLayout(kindRow, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(commands);
    layout->addWidget(m_addPanel);

    auto* colours = new FocusColours(this);
    colours->watchChildren(this);

    // Each filter change swaps the visible button and re-reads the codes for that filter.
    connect(m_filter, &QComboBox::currentTextChanged, this, [this] {
        showFilterButtons();
        reload();
    });
    // Searching narrows the rows already loaded and does not read the codes again.
    connect(m_search, &QLineEdit::textChanged, this, &fDok_dasar::applySearch);
    connect(m_activate, &QPushButton::clicked, this, &fDok_dasar::activateChecked);
    connect(m_deactivate, &QPushButton::clicked, this, &fDok_dasar::deactivateChecked);
    connect(selectAll, &QPushButton::clicked, this, &fDok_dasar::selectAllShown);
    connect(unselect, &QPushButton::clicked, this, &fDok_dasar::unselectAll);
    connect(remove, &QPushButton::clicked, this, &fDok_dasar::deleteChecked);
    connect(add, &QPushButton::clicked, this, &fDok_dasar::showAddPanel);
    connect(close, &QPushButton::clicked, this, &AdminWindow::closeWindow);
    connect(m_newGroup, &QCheckBox::toggled, this, &fDok_dasar::setNewGroup);
    connect(m_saveCode, &QPushButton::clicked, this, &fDok_dasar::saveNewCode);

    // Starting state: the existing-group combo is shown, the panel is hidden, and the button
    // matches the first filter.
    setNewGroup(false);
    m_addPanel->hide();
    showFilterButtons();
    setPreferredSize(QSize(1100, 520));
    resize(sizeHint());
    reload();
}

bool fDok_dasar::addPanelShown() const
{
    // isHidden reports the panel's own state even before the window itself is shown.
    return !m_addPanel->isHidden();
}

int fDok_dasar::visibleRowCount() const
{
    // Counts the rows not hidden by the search.
    int shown = 0;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (!m_list->view()->isRowHidden(r, QModelIndex()))
            ++shown;
    }
    return shown;
}

void fDok_dasar::showFilterButtons()
{
    // The combo's text is mapped to a filter; only Active shows "Not Aktif", and every other
    // filter shows "Aktif".
    const bool showingActive =
        DocumentCodeGroups::filterOf(m_filter->currentText()) == DocumentCodeGroups::Filter::Active;
    m_deactivate->setVisible(showingActive);
    m_activate->setVisible(!showingActive);
}

void fDok_dasar::reload()
{
    QList<CheckBoxListModel::Row> rows;
    for (const DocumentCode& c : m_codes.codes(DocumentCodeGroups::filterOf(m_filter->currentText()))) {
        // Each row has a key, its cells and an unchecked state. The key and first cell are both
        // "code-name", for example 12 and "Faktur" give "12-Faktur", and the group cell is built
        // the same way; switchChecked() and deleteChecked() read the numbers back through
        // codePart.
        rows.append({QString::number(c.code) + QLatin1Char('-') + c.name,
                     {QString::number(c.code) + QLatin1Char('-') + c.name,
                      QString::number(c.group) + QLatin1Char('-') + c.groupName, c.impor, c.ekspor, c.cukai, c.tertentu,
                      c.active ? QStringLiteral("Ya") : QStringLiteral("Tidak")},
                     false});
    }
    m_list->setRows(std::move(rows));
    // Reapplied so that text already in the search box still narrows the freshly loaded rows.
    applySearch();
}

void fDok_dasar::reloadAsOpened()
{
    hideAddPanel();
    // Changing the index fires currentTextChanged, which reloads, so reload() is called directly
    // only when the index does not change; the list is read exactly once either way.
    if (m_filter->currentIndex() != 0)
        m_filter->setCurrentIndex(0); // reloads through its signal
    else
        reload();
}

void fDok_dasar::applySearch()
{
    // Surrounding spaces are ignored, and an empty search shows every row.
    const QString text = m_search->text().trimmed();
    QTreeView* view = m_list->view();
    for (int r = 0; r < m_list->rowCount(); ++r) {
        bool match = text.isEmpty();
        // A row matches if any cell contains the text in any case; for example, "ya" matches every
        // active row through the Aktif column's "Ya".
        for (int c = 0; !match && c < m_list->model()->columnCount(); ++c)
            match = m_list->cellText(r, c).contains(text, Qt::CaseInsensitive);
        view->setRowHidden(r, QModelIndex(), !match);
        // Hidden rows are unchecked, so no action reaches a row the user cannot see.
        if (!match && m_list->isChecked(r))
            m_list->setChecked(r, false);
    }
}

void fDok_dasar::selectAllShown()
{
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (!m_list->view()->isRowHidden(r, QModelIndex()))
            m_list->setChecked(r, true);
    }
}

void fDok_dasar::unselectAll()
{
    m_list->unselectAll();
}

void fDok_dasar::activateChecked()
{
    switchChecked(true);
}

void fDok_dasar::deactivateChecked()
{
    switchChecked(false);
}

void fDok_dasar::switchChecked(bool active)
{
    // With nothing checked, only a message is shown and nothing is written.
    if (m_list->checkedCount() == 0) {
        m_session.prompter.message(messageTitle(), QStringLiteral("Harap check data terlebih dahulu"));
        return;
    }
    QList<DocumentCode> checked;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (!m_list->isChecked(r))
            continue;
        DocumentCode code;
        // The code comes from the row key and the group from the group column; only these two
        // fields of each DocumentCode are filled.
        code.code = CodeText::codePart(m_list->key(r)).toInt();
        code.group = CodeText::codePart(m_list->cellText(r, GroupColumn)).toInt();
        checked.append(code);
    }
    // All checked codes go in one call. On failure the error text from lastError() is shown, and
    // the list is reloaded either way.
    if (!m_codes.setActive(checked, active))
        m_session.prompter.error(messageTitle(), QStringLiteral("Status kode gagal diubah: ") + m_codes.lastError());
    reload();
}

void fDok_dasar::deleteChecked()
{
    // Only the code numbers are collected; no group is sent with them.
    QList<int> codes;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (m_list->isChecked(r))
            codes.append(CodeText::codePart(m_list->key(r)).toInt());
    }
    if (!m_codes.deleteCodes(codes))
        m_session.prompter.error(messageTitle(), QStringLiteral("Kode gagal dihapus: ") + m_codes.lastError());
    // After deleting, the panel closes and the filter returns to its first entry.
    reloadAsOpened();
}

void fDok_dasar::showAddPanel()
{
    // The group list is refilled on every click, even with the panel already open, so groups added
    // in the meantime appear.
    m_groups->clear();
    for (const DocumentGroup& g : m_codes.activeGroups())
        m_groups->addItem(QString::number(g.group) + QStringLiteral("- ") + g.name);
    // The window grows only when the panel was hidden, so repeated clicks do not keep enlarging
    // it.
    if (m_addPanel->isHidden()) {
        m_addPanel->show();
        // Enter in the panel's boxes saves the code.
        setDefaultButton(m_saveCode);
        // The window grows by the panel, as far as the main window leaves room for it.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        // The growth is the panel's size hint plus the layout spacing; a hint of 120 with spacing
        // 6 grows the window by 126.
        const int grow = m_addPanel->sizeHint().height() + layout()->spacing();
        int height = frame->height() + grow;
        // Inside an area the height is capped at the area's height, and the frame moves up if its
        // bottom would pass the area's edge. For example, with an area 600 high, y 300 and a new
        // height of 376, the frame moves to y 224; y never goes below 0.
        if (QWidget* area = frame->parentWidget(); area && frame != this) {
            height = qMin(height, area->height());
            if (frame->y() + height > area->height())
                frame->move(frame->x(), qMax(0, area->height() - height));
        }
        frame->resize(frame->width(), height);
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->raise();
    m_code->setFocus();
}

void fDok_dasar::hideAddPanel()
{
    if (m_addPanel->isHidden())
        return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // The shrink uses the panel's actual height, measured before hiding, not its size hint.
    const int shrink = m_addPanel->height() + layout()->spacing();
    m_addPanel->hide();
    // With no default button, Enter no longer saves a code.
    setDefaultButton(nullptr);
    frame->resize(frame->width(), frame->height() - shrink);
}

void fDok_dasar::setNewGroup(bool newGroup)
{
    // Exactly one of the existing-group combo and the new-group fields is visible at a time.
    m_newGroupFields->setVisible(newGroup);
    m_groups->setVisible(!newGroup);
}

void fDok_dasar::saveNewCode()
{
    NewDocumentCode code;
    code.code = m_code->text();
    code.name = m_description->text();
    code.newGroup = m_newGroup->isChecked();
    // A new group's number comes from its box; an existing group's number is the prefix of the
    // combo's "number- name" text.
    code.group = code.newGroup ? m_newGroupCode->text() : CodeText::codePart(m_groups->currentText());
    code.groupName = m_newGroupName->text();
    code.impor = m_kinds[0]->isChecked();
    code.ekspor = m_kinds[1]->isChecked();
    code.cukai = m_kinds[2]->isChecked();
    code.tertentu = m_kinds[3]->isChecked();
    // A non-empty refusal means nothing was added. Its column picks where focus goes: KDDOK goes
    // to the code box, KDGROUP to the group box in use, and any other column only shows the
    // message.
    if (const FieldRefusal refusal = m_codes.addCode(code)) {
        m_session.prompter.error(messageTitle(), refusal.message);
        if (refusal.column == QLatin1String("KDDOK"))
            m_code->setFocus();
        else if (refusal.column == QLatin1String("KDGROUP"))
            (code.newGroup ? static_cast<QWidget*>(m_newGroupCode) : m_groups)->setFocus();
        return;
    }
    // After a successful add, every box and kind is cleared. Unchecking the new-group box brings
    // the combo back through setNewGroup(), and reloadAsOpened() then hides the panel and re-reads
    // the list.
    for (QLineEdit* box : {m_code, m_description, m_newGroupCode, m_newGroupName})
        box->clear();
    for (QCheckBox* kind : m_kinds)
        kind->setChecked(false);
    m_newGroup->setChecked(false);
    reloadAsOpened();
}
