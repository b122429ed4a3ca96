/*
 * Builds the slip search window. A criteria group holds three exclusive options, a date range, a
 * number kind with its number, and a status. Below it are a list backed by SlipSearchModel and a
 * row of buttons. A search copies the controls into SlipSearch::Criteria and fills the model. The
 * report buttons send the model's ticked keys to ReportPrinting::open. Opening a slip hides the
 * window and emits slipRequested for the main window to handle. Enter searches, or opens the
 * current slip when the list has focus, and Escape closes the window or its MDI frame.
 */
#include "reports/ui/flistsspcp.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "reports/SlipSearchModel.h"
#include "reports/ui/ReportPrinting.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Creates a named push button. With autoDefault set, Enter triggers whichever button holds the
// focus.
QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus (the window is no dialog).
    b->setAutoDefault(true);
    return b;
}

// Creates a named date picker that starts on the session's today, shows days first and offers a
// calendar popup.
QDateEdit* datePicker(const char* name, const QDate& today, QWidget* parent)
{
    auto* d = new QDateEdit(today, parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// What each column must show whole: dates, numbers and statuses at their longest. The document
// and payer names take what is left of a 1366-pixel screen (their tooltips show the whole text).
const char* const kColumnSamples[] = {"SPTNP (Surat Penetapan",
                                      "00/00/0000",
                                      "00000000000000000000000000",
                                      "00/00/0000",
                                      "0000000000000",
                                      "00/00/0000",
                                      "PT XXXXXXXXXXXXXXXXXXXX",
                                      "COMPLETED",
                                      "Belum Ada Respon",
                                      "000.000.000.000",
                                      "000000"};
} // namespace

// Builds and connects every control, then selects "Semua Data" so the date and number inputs start
// disabled and the status bar shows the count of the still empty model.
flistsspcp::flistsspcp(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(new SlipSearchModel(this))
{
    setObjectName(QStringLiteral("flistsspcp"));
    setWindowTitle(QStringLiteral("Pencarian SSPCP"));

    auto* heading = new QLabel(QStringLiteral("List SSPCP"), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* frame = new QGroupBox(QStringLiteral(" Kriteria Pencarian SSPCP "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_all = new QRadioButton(QStringLiteral("  Semua Data"), frame);
    m_all->setObjectName(QStringLiteral("Osemua_data"));
    m_byDate = new QRadioButton(QStringLiteral("  Berdasarkan Tanggal Pembentukan"), frame);
    m_byDate->setObjectName(QStringLiteral("oberdasarkan_tgl"));
    // This option has no text of its own; the number kind box beside it in the grid serves as its
    // label.
    m_byNumber = new QRadioButton(frame);
    m_byNumber->setObjectName(QStringLiteral("opersspcp"));
    // The group makes the three options exclusive and gives the single buttonToggled signal used
    // to switch inputs on and off.
    auto* options = new QButtonGroup(this);
    options->addButton(m_all);
    options->addButton(m_byDate);
    options->addButton(m_byNumber);

    const QDate today = session.clock.today();
    m_fromLabel = new QLabel(QStringLiteral("Mulai Tanggal :"), frame);
    m_from = datePicker("Dberdasarkan_tgl1", today, frame);
    m_toLabel = new QLabel(QStringLiteral("s/d "), frame);
    m_to = datePicker("Dberdasarkan_tgl2", today, frame);

    m_numberKind = new QComboBox(frame);
    m_numberKind->setObjectName(QStringLiteral("Combo1"));
    // Editable, so a kind not in the list can be typed; criteria() takes whatever text the box
    // holds.
    m_numberKind->setEditable(true);
    m_numberKind->addItems(SlipSearch::numberKinds());
    m_numberKind->setCurrentIndex(0);
    m_numberKind->setMinimumWidth(190);
    m_number = new QLineEdit(frame);
    m_number->setObjectName(QStringLiteral("tpersspcp"));
    m_number->setMinimumWidth(260);

    auto* statusLabel = new QLabel(QStringLiteral("Status Dokumen :"), frame);
    m_status = new QComboBox(frame);
    m_status->setObjectName(QStringLiteral("cstatus"));
    m_status->addItems(SlipSearch::statuses());
    // Index -1 leaves no status chosen, and that is the state both the search and the reports pass
    // on.
    m_status->setCurrentIndex(-1);
    m_status->setMinimumWidth(190);
    statusLabel->setBuddy(m_status);

    auto* find = button("Command1", QStringLiteral("&Cari"), frame);
    find->setMinimumWidth(100);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(m_all, 0, 0, 1, 2);
    grid->addWidget(m_byDate, 1, 0, 1, 2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_fromLabel);
    dates->addWidget(m_from);
    dates->addSpacing(8);
    dates->addWidget(m_toLabel);
    dates->addWidget(m_to);
    dates->addStretch(1);
    grid->addLayout(dates, 1, 2);
    grid->addWidget(m_byNumber, 2, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(m_numberKind);
    number->addWidget(m_number, 1);
    grid->addLayout(number, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->addWidget(statusLabel, 0, 3, Qt::AlignRight);
    grid->addWidget(m_status, 0, 4);
    grid->addWidget(find, 2, 4, Qt::AlignRight);
    grid->setColumnMinimumWidth(3, 40);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view never sorts by itself; header clicks sort through the model instead (see the
    // sectionClicked connection below).
    m_list->setSortingEnabled(false);
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setTextElideMode(Qt::ElideRight);
    const QFontMetrics metrics = m_list->fontMetrics();
    const QFontMetrics headingMetrics = header->fontMetrics();
    // kColumnSamples must hold one entry for each of the ColumnCount columns. Each width is the
    // larger of the sample text and the caption plus 4, plus the margin. Example: a 70 px sample
    // and an 80 px caption give 84 + 10 = 94 px.
    for (int c = 0; c < SlipSearchModel::ColumnCount; ++c) {
        const int cell = metrics.horizontalAdvance(QString::fromLatin1(kColumnSamples[c]));
        const int caption = headingMetrics.horizontalAdvance(SlipSearchModel::headings().at(c));
        // Room for the tick box in the first column, and the cell's margins everywhere.
        const int extra = c == 0 ? 30 : 10;
        header->resizeSection(c, std::max(cell, caption + 4) + extra);
    }
    // The two names share what the others leave of the list's width.
    header->setSectionResizeMode(SlipSearchModel::Document, QHeaderView::Stretch);
    header->setSectionResizeMode(SlipSearchModel::PayerName, QHeaderView::Stretch);
    // No column can be dragged or stretched below 60 px.
    header->setMinimumSectionSize(60);

    auto* selectAll = button("bselect_all", QStringLiteral("Select &All"), this);
    auto* unselect = button("bunselect", QStringLiteral("&UnSelect All"), this);
    // The three report buttons are kept so that reportButton and allowReport can find them by
    // kind.
    auto* print = m_print = button("bprint", QStringLiteral("&Print"), this);
    auto* recap = m_recap = button("command3", QStringLiteral("R&ekap"), this);
    auto* responses = m_responses = button("Command4", QStringLiteral("Resp&on"), this);
    // Alt+D opens the main window's "&DOC", which is up while this list is.
    auto* detail = button("bdetail", QStringLiteral("Deta&il"), this);
    auto* close = button("Command2", QStringLiteral("&Tutup"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(unselect);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(recap);
    buttons->addWidget(responses);
    buttons->addWidget(detail);
    buttons->addSpacing(16);
    buttons->addWidget(close);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(frame);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    setMinimumSize(900, 420);

    // buttonToggled fires for the option turned off as well as the one turned on. chooseOption
    // reads the current state each time, so the second call changes nothing.
    connect(options, &QButtonGroup::buttonToggled, this, [this] { chooseOption(); });
    connect(find, &QPushButton::clicked, this, &flistsspcp::search);
    connect(close, &QPushButton::clicked, this, &flistsspcp::closeWindow);
    connect(selectAll, &QPushButton::clicked, m_model, &SlipSearchModel::checkAll);
    connect(unselect, &QPushButton::clicked, m_model, &SlipSearchModel::uncheckAll);
    // All three report buttons share printChecked and differ only in the kind they pass.
    connect(print, &QPushButton::clicked, this, [this] { printChecked(ReportCatalog::Kind::Sspcp); });
    connect(recap, &QPushButton::clicked, this, [this] { printChecked(ReportCatalog::Kind::Recap); });
    connect(responses, &QPushButton::clicked, this, [this] { printChecked(ReportCatalog::Kind::Response); });
    connect(detail, &QPushButton::clicked, this, &flistsspcp::openSelected);
    connect(m_list, &QTreeView::doubleClicked, this, &flistsspcp::openSelected);
    // The model does the sorting; the indicator then shows the column and the order the model
    // reports.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        m_model->sortByColumn(column);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, m_model->sortOrder());
    });

    // The filter sees Enter in the list before the view does, so Enter there opens a slip instead
    // of reaching keyPressEvent.
    m_list->installEventFilter(this);
    m_all->setChecked(true);
    chooseOption();
    showCount();
}

// Any state other than date or number, including no option checked, means all data. Dates, number
// and status are read whichever option is chosen.
SlipSearch::Criteria flistsspcp::criteria() const
{
    SlipSearch::Criteria c;
    c.option = m_byDate->isChecked()     ? SlipSearch::Option::ByDate
               : m_byNumber->isChecked() ? SlipSearch::Option::ByNumber
                                         : SlipSearch::Option::AllData;
    c.from = m_from->date();
    c.to = m_to->date();
    c.numberKind = m_numberKind->currentText();
    c.number = m_number->text();
    c.status = m_status->currentText();
    return c;
}

// A fixed hint of 1340x600 pixels; the real lower bound is the 900x420 set in the constructor.
QSize flistsspcp::sizeHint() const
{
    return QSize(1340, 600);
}

QString flistsspcp::itemsText() const
{
    return m_statusBar->currentMessage();
}

// The date range is enabled only under the date option, and the number kind and number only under
// the number option. The status box stays usable under every option.
void flistsspcp::chooseOption()
{
    const bool byDate = m_byDate->isChecked();
    const bool byNumber = m_byNumber->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_from),
                       static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_to)})
        w->setEnabled(byDate);
    m_numberKind->setEnabled(byNumber);
    m_number->setEnabled(byNumber);
}

// The sort indicator is hidden because an emptied model no longer follows the clicked column.
void flistsspcp::clearList()
{
    m_model->clear();
    m_list->header()->setSortIndicatorShown(false);
    showCount();
}

// The results come back in the model's own order, so any old sort indicator would be wrong. The
// first row becomes current so that Enter or Detail has a slip to open.
void flistsspcp::search()
{
    m_list->header()->setSortIndicatorShown(false);
    SlipSearch(m_session).run(criteria(), *m_model);
    showCount();
    if (m_model->listedRows() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

void flistsspcp::showCount()
{
    m_statusBar->showMessage(QString::number(m_model->listedRows()) + QStringLiteral(" Items(s)"));
}

// With no current row, the first listed row is opened. The window and, when hosted, its MDI frame
// are hidden before the signal goes out, so the entry form is not left behind this list.
void flistsspcp::openSelected()
{
    if (m_model->listedRows() == 0)
        return;
    const QModelIndex current = m_list->currentIndex();
    const QString car = m_model->key(current.isValid() ? current.row() : 0);
    hide();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    emit slipRequested(car);
}

// Sspcp and Preprinted share the Print button. Because the switch only breaks for them, any other
// value also falls to m_print.
QPushButton* flistsspcp::reportButton(ReportCatalog::Kind kind) const
{
    switch (kind) {
    case ReportCatalog::Kind::Recap:
        return m_recap;
    case ReportCatalog::Kind::Response:
        return m_responses;
    case ReportCatalog::Kind::Sspcp:
    case ReportCatalog::Kind::Preprinted:
        break;
    }
    return m_print;
}

void flistsspcp::allowReport(ReportCatalog::Kind kind, bool allowed)
{
    reportButton(kind)->setEnabled(allowed);
}

// A kind whose button allowReport switched off prints nothing, whatever calls this. The window
// closes only when a preview actually opened. When open returns nullptr, the reason has already
// been shown or the user stopped, and the list stays for another try.
void flistsspcp::printChecked(ReportCatalog::Kind kind)
{
    if (!reportButton(kind)->isEnabled())
        return;
    // Nothing ticked is told to the user and no request is built.
    if (m_model->checkedCount() == 0) {
        m_session.prompter.message(QStringLiteral("Pabeka"), ReportCatalog::noSelectionMessage());
        return;
    }
    ReportCatalog::Request request;
    request.kind = kind;
    request.selection = m_model->checkedKeys();
    // The response report takes the status box as its kind label; no status is one, so every
    // response of the ticked slips prints.
    if (kind == ReportCatalog::Kind::Response)
        request.kindLabel = m_status->currentText();
    else
        request.status = m_status->currentText();
    if (ReportPrinting::open(m_session, request, this))
        closeWindow();
}

// Inside an MDI area the frame is closed, which also removes this widget with it. Otherwise the
// widget closes itself.
void flistsspcp::closeWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// Return and Enter in the list are consumed here after opening the slip. Every other key and
// object goes to the default handling.
bool flistsspcp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Escape closes the window like "&Tutup", and any other key takes the default path.
void flistsspcp::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the list opens a slip (see eventFilter); anywhere else it searches.
        search();
        return;
    case Qt::Key_Escape:
        closeWindow();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
