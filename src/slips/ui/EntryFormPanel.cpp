/*
 * Builds every control of the slip entry form on one panel and indexes them by name so the form
 * can find them. The constructor installs a vertical layout on the panel and then runs the build
 * steps in reading order; each step fetches that layout back with a static_cast, so each relies on
 * it being installed first. Every editable box and list is appended to m_tabOrder as it is
 * created, so creation order becomes tab order, which orderTabs applies last after moving the
 * office box to the front. Read-only boxes go into the name tables but never into the tab order.
 */
#include "slips/ui/EntryFormPanel.h"

#include "core/LevyLines.h"
#include "slips/SlipBinding.h"
#include "slips/SlipControls.h"
#include "widgets/AmountBox.h"
#include "widgets/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text)
{
    // Plain text, so a caption with markup characters such as '<' shows as typed instead of being
    // read as rich text.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QGroupBox* section(const QString& title, QVBoxLayout* into)
{
    // Adds the group to the given layout and makes its font bold; child widgets inherit that font,
    // so each build step later unbolds the group's children with plainFont.
    auto* box = new QGroupBox(title);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    into->addWidget(box);
    return box;
}

// Children of a section keep the ordinary weight; only the section's title is bold.
void plainFont(QWidget* w, const QWidget* section)
{
    // Copying the section's font and clearing bold gives the child a font of its own, which stops
    // it inheriting the bold one from the group box.
    QFont f = section->font();
    f.setBold(false);
    w->setFont(f);
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    // Places the widgets side by side, 6 pixels apart; with stretch the trailing spring keeps them
    // at their own widths against the left edge, while without it a widget with an expanding size
    // policy takes the spare width.
    auto* r = new QHBoxLayout;
    r->setSpacing(6);
    for (QWidget* w : widgets)
        r->addWidget(w);
    if (stretch)
        r->addStretch(1);
    return r;
}

// Average character widths to pixels, with room for the frame.
int charsWide(const QWidget* w, int chars)
{
    // The digit 0 stands for one character: with a 7-pixel '0', charsWide(w, 11) gives 7 × 11 + 14
    // = 91 pixels.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 14;
}

} // namespace

EntryFormPanel::EntryFormPanel(QWidget* panel) : m_panel(panel)
{
    m_panel->setObjectName(QStringLiteral("Picture1"));
    // This is the layout each build step later retrieves with static_cast.
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(8);
    // The order of these calls is both the order on screen and, through m_tabOrder, the tab order;
    // buildSections also builds sections D and E through buildLevies.
    buildHeader();
    buildOffice();
    buildSections();
    buildBankBlock();
    layout->addStretch(1);
    // Runs last, once every tab stop has been appended to m_tabOrder.
    orderTabs();
}

bool EntryFormPanel::alwaysReadOnly(const QString& name)
{
    // Built on the first call only. Besides these names, any control the binding classes as a
    // Setting is read-only too.
    static const QStringList names{SlipControls::BankCode,
                                   SlipControls::BankLocation,
                                   SlipControls::Total,
                                   SlipControls::Words,
                                   SlipControls::Status,
                                   SlipControls::DocumentDay,
                                   SlipControls::DocumentTime,
                                   QStringLiteral("txtTGL_KIRIM"),
                                   QStringLiteral("txtTGL_EDIFACT"),
                                   SlipControls::Response,
                                   SlipControls::Car,
                                   SlipControls::OfficeLocalName};
    return names.contains(name) || SlipBinding::kindOf(name) == SlipBinding::Kind::Setting;
}

QLineEdit* EntryFormPanel::addTo(QLineEdit* box, const QString& name, int maxLength, int width)
{
    // Every box carries its binding name as objectName; a maxLength or width of 0 or less leaves
    // Qt's default in place.
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (width > 0)
        box->setFixedWidth(width);
    if (alwaysReadOnly(name)) {
        box->setReadOnly(true);
        // Shown values are not stops on the way through the slip; a click still selects them.
        box->setFocusPolicy(Qt::ClickFocus);
    } else {
        // Only editable boxes are appended, in creation order, which orderTabs turns into the tab
        // chain.
        m_tabOrder << box;
    }
    // Read-only and hidden boxes are findable by name as well; inserting a second box under the
    // same name replaces the first in the table.
    m_boxes.insert(name, box);
    return box;
}

QLineEdit* EntryFormPanel::addBox(const QString& name, int width)
{
    // A name that SlipControls maps to a levy line above 0 gets an AmountBox, listed in m_amounts;
    // amount and date boxes get no maximum length here.
    if (SlipControls::levyLine(name) > 0) {
        auto* amount = new AmountBox;
        m_amounts << amount;
        return addTo(amount, name, 0, width);
    }
    if (name == SlipControls::ReceiptDate || name == SlipControls::DocumentDate) {
        auto* date = new DateBox;
        m_dates << date;
        return addTo(date, name, 0, width);
    }
    // Any other box takes its maximum length from the binding; a value of 0 or less sets none.
    return addTo(new QLineEdit, name, SlipBinding::maxLength(name), width);
}

QComboBox* EntryFormPanel::addList(const QString& name, int width)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    // The list is sized to at least 12 characters and does not grow to fit its longest entry.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(12);
    // Without a fixed width the list spreads across its cell horizontally.
    if (width > 0)
        list->setFixedWidth(width);
    else
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lists.insert(name, list);
    // Every list is a tab stop; none is treated as read-only here.
    m_tabOrder << list;
    return list;
}

QLabel* EntryFormPanel::addLabel(const QString& name, const QString& text)
{
    // Labels are filled later by the slip logic and are never tab stops.
    QLabel* label = caption(text);
    label->setObjectName(name);
    m_labels.insert(name, label);
    return label;
}

void EntryFormPanel::buildHeader()
{
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    // One width, 11 characters, for all three date boxes of the header.
    const int dateWidth = charsWide(m_panel, 11);

    // Grid columns: 0 and 2 hold captions, 1 and 3 their boxes, 4 the page label and the history
    // button; the response box spans columns 1 to 3.
    header->addWidget(caption(QStringLiteral("Tanggal Dokumen")), 0, 0);
    header->addLayout(
        row({addBox(SlipControls::DocumentDay, dateWidth), addBox(SlipControls::DocumentTime, charsWide(m_panel, 6))}),
        0, 1);
    header->addWidget(caption(QStringLiteral("Status Data/Com")), 1, 0);
    header->addWidget(addBox(SlipControls::Status, charsWide(m_panel, 12)), 1, 1);
    header->addWidget(caption(QStringLiteral("Dibuat Oleh")), 2, 0);
    header->addWidget(addLabel(SlipControls::CreatedBy), 2, 1);

    header->addWidget(caption(QStringLiteral("Tgl Pengiriman")), 0, 2);
    header->addWidget(addBox(QStringLiteral("txtTGL_KIRIM"), dateWidth), 0, 3);
    header->addWidget(caption(QStringLiteral("Tgl Pembuatan EDIFACT")), 1, 2);
    header->addWidget(addBox(QStringLiteral("txtTGL_EDIFACT"), dateWidth), 1, 3);

    header->addWidget(caption(QStringLiteral("Respon Dari Bea Cukai :")), 3, 0);
    header->addWidget(addBox(SlipControls::Response), 3, 1, 1, 3);

    QLabel* page = addLabel(SlipControls::PageLabel);
    page->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(page, 0, 4);
    m_history = new QPushButton(QStringLiteral("&History Respon"));
    m_history->setObjectName(QStringLiteral("cmdHistory"));
    header->addWidget(m_history, 1, 4);
    // Only the two box columns take spare width.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    // The slip's key rides along unseen: undo finds its row again by it.
    QLineEdit* car = addTo(new QLineEdit, SlipControls::Car, 0, 0);
    // Not placed in any layout, the box needs the panel as parent set by hand; being read-only it
    // is no tab stop either.
    car->setParent(m_panel);
    car->hide();
}

void EntryFormPanel::buildOffice()
{
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    QLabel* office = addLabel(SlipControls::OfficeLabel);
    office->setMinimumWidth(200);
    office->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Kept only in the name table: like the key box it has no layout, so it is parented to the
    // panel and hidden.
    QLineEdit* localName = addBox(SlipControls::OfficeLocalName);
    localName->setParent(m_panel);
    localName->hide();
    // No trailing stretch, so the office label, with its expanding policy and 200-pixel minimum,
    // takes the rest of the row.
    layout->addLayout(row({caption(QStringLiteral("Kantor Pabean (KPBC) :")),
                           addBox(SlipControls::Office, charsWide(m_panel, 8)), office},
                          false));
}

void EntryFormPanel::buildSections()
{
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());

    QGroupBox* a = section(QStringLiteral("A. JENIS PENERIMAAN NEGARA"), layout);
    auto* aLayout = new QHBoxLayout(a);
    // Section A holds only the receipt-kind list, fixed at 320 pixels and held left by the
    // stretch.
    aLayout->addWidget(addList(SlipControls::ReceiptKind, 320));
    aLayout->addStretch(1);

    QGroupBox* b = section(QStringLiteral("B. JENIS IDENTITAS"), layout);
    auto* bGrid = new QGridLayout(b);
    bGrid->addWidget(addList(SlipControls::Identity, 320), 0, 1);
    bGrid->addWidget(caption(QStringLiteral("NPWP")), 1, 0);
    // AlignLeft keeps the fixed-width box at its width instead of centring it in the stretching
    // column.
    bGrid->addWidget(addBox(SlipControls::PayerNpwp, charsWide(m_panel, 22)), 1, 1, Qt::AlignLeft);
    bGrid->addWidget(caption(QStringLiteral("Nama")), 2, 0);
    bGrid->addWidget(addBox(QStringLiteral("txtNAM_IM")), 2, 1);
    bGrid->addWidget(caption(QStringLiteral("Alamat")), 3, 0);
    bGrid->addWidget(addBox(QStringLiteral("txtALA1_IM")), 3, 1);
    bGrid->addWidget(addBox(QStringLiteral("txtALA2_IM")), 4, 1);
    bGrid->addWidget(caption(QStringLiteral("Kode Pos")), 5, 0);
    bGrid->addWidget(addBox(QStringLiteral("txtKOD_POS"), charsWide(m_panel, 7)), 5, 1, Qt::AlignLeft);
    bGrid->setColumnStretch(1, 1);

    QGroupBox* c = section(QStringLiteral("C. DOKUMEN DASAR PEMBAYARAN"), layout);
    auto* cGrid = new QGridLayout(c);
    cGrid->addWidget(caption(QStringLiteral("Kelompok Dokumen")), 0, 0);
    cGrid->addWidget(addList(SlipControls::Group), 0, 1);
    cGrid->addWidget(caption(QStringLiteral("Kode Dokumen")), 1, 0);
    cGrid->addWidget(addList(SlipControls::PaymentCode), 1, 1);

    // Captions the form shows or hides are kept in members so it can reach them without a name
    // lookup.
    m_documentNumberCaption = caption(QStringLiteral("Nomor "));
    m_documentNumberCaption->setObjectName(QStringLiteral("lblNomorDokumen"));
    cGrid->addWidget(m_documentNumberCaption, 2, 0);
    m_importerCaption = caption(QStringLiteral("Kode/Reg. Importir, Tgl/No. Persetujuan :"));
    m_importerCaption->setObjectName(QStringLiteral("lblImportir"));
    m_documentDateCaption = caption(QStringLiteral("Tgl :"));
    m_documentDateCaption->setObjectName(QStringLiteral("lblTglDokumen"));
    auto* number = new QHBoxLayout;
    number->setSpacing(6);
    // The document-number box starts at the narrow width.
    number->addWidget(addBox(SlipControls::DocumentNumber, narrowNumberWidth));
    number->addWidget(m_importerCaption);
    const int six = charsWide(m_panel, 8);
    number->addWidget(addBox(QStringLiteral("txtKOD_IM"), six));
    number->addWidget(addBox(QStringLiteral("txtREG_IM"), six));
    number->addWidget(addBox(QStringLiteral("txtTAN_AP"), charsWide(m_panel, 10)));
    number->addWidget(addBox(QStringLiteral("txtNOM_AP"), six));
    number->addWidget(m_documentDateCaption);
    number->addWidget(addBox(SlipControls::DocumentDate, charsWide(m_panel, 11)));
    number->addStretch(1);
    cGrid->addLayout(number, 2, 1);

    m_instalmentCaption = caption(QStringLiteral("Cicilan Ke :"));
    m_instalmentCaption->setObjectName(QStringLiteral("lblCicilan"));
    m_periodic = new QCheckBox(QStringLiteral("Pembayaran PNBP Berkala"));
    m_periodic->setObjectName(SlipControls::PeriodicCheck);
    // The check box is made by neither addBox nor addList, so it joins m_tabOrder by hand, between
    // the instalment box and the month box.
    m_tabOrder << m_periodic;
    m_periodicMonthCaption = caption(QStringLiteral("Nilai PNBP Terhutang (Bulun/Tahun)"));
    m_periodicMonthCaption->setObjectName(QStringLiteral("lblPNBP_Terutang"));
    auto* extra = new QHBoxLayout;
    extra->setSpacing(6);
    extra->addWidget(m_instalmentCaption);
    extra->addWidget(addBox(SlipControls::Instalment, charsWide(m_panel, 4)));
    extra->addWidget(m_periodic);
    extra->addWidget(m_periodicMonthCaption);
    extra->addWidget(addBox(SlipControls::PeriodicMonth, charsWide(m_panel, 9)));
    extra->addStretch(1);
    cGrid->addLayout(extra, 3, 1);
    cGrid->setColumnStretch(1, 1);

    // Widgets in nested row layouts are reparented to the group box once the layout is installed,
    // so the direct children cover every control of the section; this runs before buildLevies,
    // whose groups D and E get their own loop.
    for (QGroupBox* s : {a, b, c})
        for (QWidget* w : s->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            plainFont(w, s);

    buildLevies();
}

void EntryFormPanel::buildLevies()
{
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    QGroupBox* d = section(QStringLiteral("D. PEMBAYARAN PENERIMAAN NEGARA"), layout);
    auto* grid = new QGridLayout(d);
    grid->setVerticalSpacing(3);
    // One width, 20 characters, for every levy amount and for the total in section E.
    const int amountWidth = charsWide(m_panel, 20);
    int r = 0;
    // One grid row per levy line in LevyLines' form order: account code, caption, "Rp.", the
    // amount box, and in column 4 a detail or taxpayer-number box when the line has one.
    for (const LevyLines::Line& line : LevyLines::inFormOrder()) {
        QLabel* account = caption(QString::fromLatin1(line.account));
        account->setObjectName(QStringLiteral("lblAkun%1").arg(line.number));
        QLabel* text = caption(QString::fromUtf8(line.caption));
        text->setObjectName(QStringLiteral("lblJUM_P%1").arg(line.number));
        // A long caption wraps and makes its row taller instead of widening the grid.
        text->setWordWrap(true);
        grid->addWidget(account, r, 0);
        grid->addWidget(text, r, 1);
        grid->addWidget(caption(QStringLiteral("Rp.")), r, 2);
        grid->addWidget(addBox(SlipControls::levy(line.number), amountWidth), r, 3);
        // The amount comes first, on screen and on the way through the slip: a detail chosen while
        // its line is still 0 is emptied, and the taxpayer number follows from the amount.
        if (line.extra == LevyLines::Extra::AccountDetail) {
            grid->addWidget(addBox(QStringLiteral("txtDET_P%1").arg(line.number), charsWide(m_panel, 3)), r, 4);
        } else if (line.extra == LevyLines::Extra::TaxpayerNumber) {
            grid->addLayout(row({caption(QStringLiteral("NPWP :")),
                                 addBox(QStringLiteral("txtNPWP%1").arg(line.number), charsWide(m_panel, 21))},
                                false),
                            r, 4);
        }
        ++r;
    }
    // After the loop r is the row below the last levy line; the tax period sits there, spanning
    // columns 2 to 4, aligned right under the amounts.
    grid->addWidget(caption(QStringLiteral("Masa Pajak")), r, 1, Qt::AlignRight);
    grid->addLayout(row({addList(SlipControls::TaxMonth, 160), caption(QStringLiteral("Tahun")),
                         addBox(SlipControls::TaxYear, charsWide(m_panel, 6))},
                        false),
                    r, 2, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    QGroupBox* e = section(QStringLiteral("E. JUMLAH PEMBAYARAN PENERIMAAN NEGARA"), layout);
    auto* eGrid = new QGridLayout(e);
    eGrid->addWidget(caption(QStringLiteral("Rp.")), 0, 0);
    // The total and its words are always read-only, so section E adds no tab stops.
    eGrid->addWidget(addBox(SlipControls::Total, amountWidth), 0, 1, Qt::AlignLeft);
    eGrid->addWidget(caption(QStringLiteral("Dengan Huruf :")), 1, 0);
    eGrid->addWidget(addBox(SlipControls::Words), 1, 1);
    eGrid->setColumnStretch(1, 1);

    for (QGroupBox* s : {d, e})
        for (QWidget* w : s->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            plainFont(w, s);
}

void EntryFormPanel::buildBankBlock()
{
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    QGroupBox* bank = section(QStringLiteral("Diterima Oleh"), layout);
    auto* grid = new QGridLayout(bank);
    grid->addWidget(caption(QStringLiteral("BANK ")), 0, 0);
    grid->addWidget(addBox(SlipControls::BankName), 0, 1);
    grid->addWidget(caption(QStringLiteral("Cabang")), 1, 0);
    grid->addWidget(addBox(SlipControls::Branch), 1, 1);
    grid->addWidget(caption(QStringLiteral("Nomor SSPCP")), 2, 0);
    // The slip number is three boxes; the first two are always read-only, so only Reference is a
    // tab stop here.
    grid->addLayout(row({addBox(SlipControls::BankCode, charsWide(m_panel, 5)),
                         addBox(SlipControls::BankLocation, charsWide(m_panel, 6)),
                         addBox(SlipControls::Reference, charsWide(m_panel, 8))}),
                    2, 1);
    grid->addWidget(caption(QStringLiteral("Unit KPPN")), 3, 0);
    grid->addLayout(
        row({addBox(SlipControls::TreasuryCode, charsWide(m_panel, 8)), addBox(SlipControls::TreasuryName)}, false), 3,
        1);
    grid->addWidget(caption(QStringLiteral("Tanggal & Waktu (setoran)")), 4, 0);
    grid->addLayout(row({addBox(SlipControls::ReceiptDate, charsWide(m_panel, 11)),
                         addBox(SlipControls::ReceiptTime, charsWide(m_panel, 7))}),
                    4, 1);
    grid->addWidget(caption(QStringLiteral("NTPN")), 5, 0);
    // NTPN and NTB each take 18 characters and keep to the left of their column.
    grid->addWidget(addBox(QStringLiteral("txtNTPN"), charsWide(m_panel, 18)), 5, 1, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("NTB")), 6, 0);
    // The NTB box is the last one created, so it ends m_tabOrder.
    grid->addWidget(addBox(SlipControls::Ntb, charsWide(m_panel, 18)), 6, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    for (QWidget* w : bank->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        plainFont(w, bank);
}

void EntryFormPanel::orderTabs()
{
    // The office comes first: a fresh slip starts there and leaving the NTB returns there.
    QWidget* office = m_boxes.value(SlipControls::Office);
    // removeAll before prepend keeps the office in the list once: [x, office, y] becomes [office,
    // x, y].
    m_tabOrder.removeAll(office);
    m_tabOrder.prepend(office);
    // Each neighbouring pair is chained, so for [office, x, y] the calls set office then x, and x
    // then y.
    for (int i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder.at(i - 1), m_tabOrder.at(i));
}
