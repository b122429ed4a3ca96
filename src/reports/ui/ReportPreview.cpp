/*
 * Shows one page of a report at a time. The layout is chosen from the catalog kind, and the page
 * count is taken once at construction. showPage clamps the index and updates the page box without
 * re-triggering itself; render then draws only that page to an image at screen dpi × zoom × device
 * pixel ratio. m_fit decides whether each render and resize recomputes the zoom from the scroll
 * area or keeps a fixed percentage, which is mirrored in the zoom box. Printing and PDF writing
 * are guarded by m_busy and skipped for an empty report. For the pre-printed kind, the offset
 * boxes rebuild the layout, store the offset and repaint.
 */
#include "reports/ui/ReportPreview.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "reports/PreprintedOffsets.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportLayout.h"
#include "reports/ReportQuery.h"
#include "reports/ReportRenderer.h"
#include "reports/preprinted.h"
#include "reports/ui/ReportPrinter.h"
#include "reports/ui/ReportProgress.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtMath>

namespace {
constexpr double kMmPerInch = 25.4;
// Grey margin added on each side of the page pixmap, and taken off again in the fit and size
// calculations.
constexpr int kPageMargin = 12; // pixels of grey around the page
// In the zoom box these follow the two fit entries, so a percentage's combo index is its index
// here plus 2.
const QList<int> kPercents{50, 75, 100, 125, 150, 200, 300};

// The file name is the report name, an underscore, today's date as year, month and day, and the
// .pdf extension.
QString defaultFileName(const ReportQuery& data, const QDate& today)
{
    return data.reportName() + today.toString(QStringLiteral("_yyyyMMdd")) + QStringLiteral(".pdf");
}
} // namespace

ReportPreview::ReportPreview(Session& session, ReportCatalog::Kind kind, std::unique_ptr<ReportQuery> data,
                             QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind), m_data(std::move(data)),
      m_layout(ReportCatalog::layout(kind, session.dataDir))
{
    setObjectName(m_data->reportName());
    setWindowTitle(ReportCatalog::title(kind));
    // The preview deletes itself when closed, and the report data and layout go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The toolbar's page box range and page total need this count, so it is computed before
    // buildToolBar.
    m_pages = m_layout->pageCount(*m_data);

    buildToolBar();
    m_canvas = new QLabel;
    m_canvas->setObjectName(QStringLiteral("page"));
    m_canvas->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_canvas);
    // The label keeps the size render gives it, so scroll bars appear whenever the page is larger
    // than the view.
    m_scroll->setWidgetResizable(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    // sizeHint reads the toolbar, scroll area and status label, so the window is sized only after
    // all three exist.
    resize(sizeHint());
    // The paper's own size first: the size the forms are designed to be read at.
    m_zoomBox->setCurrentIndex(int(kPercents.indexOf(100)) + 2);
    // Draws the first page; the zoom box index set above is not a user activation, so m_zoom keeps
    // its initial 1.0 and m_fit stays None.
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("previewToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action's tooltip is its text without the mnemonic ampersand, followed by its shortcut.
    // For example, "&Cetak" with Ctrl+P shows as "Cetak [Ctrl+P]" in the platform's notation.
    const auto action = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 [%2]").arg(QString(text).remove(QLatin1Char('&')),
                                                    key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("actPrint", QStringLiteral("&Cetak"), QKeySequence(Qt::CTRL | Qt::Key_P), &ReportPreview::print);
    action("actPdf", QStringLiteral("&Simpan PDF"), QKeySequence(Qt::CTRL | Qt::Key_S), &ReportPreview::saveAsPdf);
    m_toolBar->addSeparator();
    action("actFirst", QStringLiteral("Awal"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    action("actPrevious", QStringLiteral("Sebelumnya"), QKeySequence(Qt::Key_PageUp), &ReportPreview::previousPage);
    m_pageBox = new QSpinBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    // The range is at least 1 so the box stays valid for an empty report.
    m_pageBox->setRange(1, std::max(1, m_pages));
    m_pageBox->setAccelerated(true);
    m_pageBox->setMinimumWidth(70);
    m_toolBar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(QStringLiteral(" dari %1 ").arg(m_pages), m_toolBar);
    m_toolBar->addWidget(m_pageTotal);
    // The box counts from 1 while showPage takes a 0-based index.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    action("actNext", QStringLiteral("Berikutnya"), QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    action("actLast", QStringLiteral("Akhir"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(m_pages - 1); });
    m_toolBar->addSeparator();
    action("actZoomOut", QStringLiteral("Perkecil"), QKeySequence(Qt::CTRL | Qt::Key_Minus), &ReportPreview::zoomOut);
    m_zoomBox = new QComboBox(m_toolBar);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->addItem(QStringLiteral("Lebar halaman"));
    m_zoomBox->addItem(QStringLiteral("Satu halaman"));
    for (int p : kPercents)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(p));
    m_toolBar->addWidget(m_zoomBox);
    // activated fires only on user choices, so setting the index from code here or in setZoom
    // never reapplies a zoom.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::applyZoomChoice);
    action("actZoomIn", QStringLiteral("Perbesar"), QKeySequence(Qt::CTRL | Qt::Key_Plus), &ReportPreview::zoomIn);

    if (m_kind == ReportCatalog::Kind::Preprinted) {
        m_toolBar->addSeparator();
        const QPointF offset = m_layout->offset();
        const auto offsetBox = [this](const char* name, const QString& caption, double value) {
            m_toolBar->addWidget(new QLabel(caption, m_toolBar));
            auto* box = new QDoubleSpinBox(m_toolBar);
            box->setObjectName(QString::fromLatin1(name));
            box->setRange(-PreprintedOffsets::kLimit, PreprintedOffsets::kLimit);
            box->setSingleStep(0.5);
            box->setDecimals(1);
            box->setSuffix(QStringLiteral(" mm"));
            box->setValue(value);
            box->setToolTip(QStringLiteral("Geser isian agar tepat pada kotak formulir tercetak"));
            m_toolBar->addWidget(box);
            // Either box sends both current values, so a change to one axis keeps the other axis's
            // value.
            connect(box, &QDoubleSpinBox::valueChanged, this,
                    [this] { setPreprintedOffset(m_offsetRight->value(), m_offsetDown->value()); });
            return box;
        };
        m_offsetRight = offsetBox("offsetRight", QStringLiteral(" Geser kanan "), offset.x());
        m_offsetDown = offsetBox("offsetDown", QStringLiteral(" Geser bawah "), offset.y());
    }
    m_toolBar->addSeparator();
    // Escape closes the preview only while focus is inside it, not from another window of the
    // application.
    QAction* close = action("actClose", QStringLiteral("&Tutup"), QKeySequence(Qt::Key_Escape), &QWidget::close);
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void ReportPreview::showPage(int page)
{
    // The index is kept inside the pages, so with 5 pages showPage(7) shows index 4 and
    // showPage(-1) shows index 0; with no pages it stays 0.
    m_page = std::clamp(page, 0, std::max(0, m_pages - 1));
    // Blocks the box's valueChanged so updating it does not call showPage a second time.
    if (m_pageBox->value() != m_page + 1) {
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(m_page + 1);
    }
    render();
}

// Divides the room available for the page by the page's size in pixels at zoom 1.0. If the room is
// half the page's pixel width, Fit::Width gives 0.5. Fit::Page takes the smaller of the width and
// height ratios, and both are never less than 0.2.
double ReportPreview::fittedZoom() const
{
    // Zoom 1.0 shows the paper at its own size on this screen.
    const double pxPerMm = logicalDpiX() / kMmPerInch;
    // The scroll area's whole inside, less a vertical scroll bar that a fitted page may still need.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Removes both grey margins, a scroll bar's width and 2 more pixels from the inside of the
    // scroll area.
    const QSize room = m_scroll->contentsRect().size() - QSize(2 * kPageMargin + bar + 2, 2 * kPageMargin + 2);
    const double byWidth = room.width() / (ReportCanvas::kPageWidth * pxPerMm);
    if (m_fit == Fit::Width)
        return std::max(0.2, byWidth);
    const double byHeight = room.height() / (ReportCanvas::kPageHeight * pxPerMm);
    return std::max(0.2, std::min(byWidth, byHeight));
}

QSize ReportPreview::sizeHint() const
{
    const double pxPerMm = logicalDpiX() / kMmPerInch;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * m_scroll->frameWidth();
    const int page = qCeil(ReportCanvas::kPageWidth * pxPerMm) + 2 * kPageMargin + bar + frame;
    // The fixed 4 matches the layout's bottom contents margin.
    const int chrome = m_toolBar->sizeHint().height() + m_status->sizeHint().height() + 4;
    return {std::max(page, m_toolBar->sizeHint().width()),
            qCeil(ReportCanvas::kPageHeight * pxPerMm) + 2 * kPageMargin + chrome + frame};
}

void ReportPreview::render()
{
    // In a fit mode the zoom is recomputed on every render, so the page follows the window's size.
    if (m_fit != Fit::None)
        m_zoom = fittedZoom();
    // The image is drawn in physical pixels, and its pixel ratio makes it display at logical size
    // without blur on high-density screens.
    const qreal ratio = devicePixelRatioF();
    QImage image;
    // With no pages the image stays null, so the canvas shows only the grey margin.
    if (m_pages > 0)
        image = ReportRenderer::pageImage(*m_layout, *m_data, m_page, logicalDpiX() * m_zoom * ratio);
    image.setDevicePixelRatio(ratio);
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->resize(m_canvas->sizeHint() + QSize(2 * kPageMargin, 2 * kPageMargin));
    m_pageTotal->setText(QStringLiteral(" dari %1 ").arg(m_pages));
    m_status->setText(QStringLiteral("  ") + ReportLayout::pageText(m_page, std::max(1, m_pages)) +
                      QStringLiteral("   Zoom %1%").arg(qRound(m_zoom * 100)));
}

// Zoom is held between 0.2 and 4.0. A fixed zoom that matches a listed percentage selects it in
// the box, for example 1.25 selects index 3 + 2 = 5. Any other value leaves the box showing its
// previous choice.
void ReportPreview::setZoom(double zoom, Fit fit)
{
    m_fit = fit;
    m_zoom = std::clamp(zoom, 0.2, 4.0);
    if (fit == Fit::None) {
        const int exact = kPercents.indexOf(qRound(m_zoom * 100));
        const QSignalBlocker block(m_zoomBox);
        if (exact >= 0)
            m_zoomBox->setCurrentIndex(exact + 2);
    }
    render();
}

// The fit entries pass the current zoom only as a placeholder, because render replaces it from
// fittedZoom. Any out-of-range index falls back to 100%.
void ReportPreview::applyZoomChoice(int index)
{
    if (index == 0)
        setZoom(m_zoom, Fit::Width);
    else if (index == 1)
        setZoom(m_zoom, Fit::Page);
    else
        setZoom(kPercents.value(index - 2, 100) / 100.0, Fit::None);
}

// Moves to the next listed percentage above the current rounded zoom. A fitted 83% goes to 100%,
// and at 300% or more nothing happens.
void ReportPreview::zoomIn()
{
    for (int p : kPercents) {
        if (p > qRound(m_zoom * 100)) {
            setZoom(p / 100.0, Fit::None);
            return;
        }
    }
}

// Moves to the next listed percentage below the current rounded zoom, and does nothing at 50% or
// below.
void ReportPreview::zoomOut()
{
    for (auto it = kPercents.crbegin(); it != kPercents.crend(); ++it) {
        if (*it < qRound(m_zoom * 100)) {
            setZoom(*it / 100.0, Fit::None);
            return;
        }
    }
}

// Only a fit mode depends on the window's size, so a fixed zoom does not re-render on resize.
void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fit != Fit::None)
        render();
}

// Plain Home and End jump to the first and last page, beside the Ctrl shortcuts of the toolbar;
// other keys go to QWidget.
void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(m_pages - 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// m_busy makes print, saveAsPdf and savePdf return at once while a job is running.
void ReportPreview::print()
{
    if (m_busy || m_pages == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::prepare(printer);
    printer.setDocName(m_data->reportName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Cetak"));
    // The dialog's page range is limited to the report's pages.
    dialog.setMinMax(1, m_pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_busy = true;
    ReportProgress progress(this, QStringLiteral("Mencetak halaman"));
    const bool printed = ReportPrinter::print(*m_layout, *m_data, printer, progress.callback());
    m_busy = false;
    // A stop chosen in the progress dialog gets no error box, only the status text.
    if (!printed && !progress.stopped())
        m_session.prompter.error(QStringLiteral("Pabeka"), QStringLiteral("Laporan tidak dapat dicetak"));
    m_status->setText(printed ? QStringLiteral("  Laporan dikirim ke printer")
                              : QStringLiteral("  Pencetakan dihentikan"));
}

void ReportPreview::saveAsPdf()
{
    if (m_busy || m_pages == 0)
        return;
    // The dialog proposes the home folder and the default file name.
    const QString start = QDir(QDir::homePath()).filePath(defaultFileName(*m_data, m_session.clock.today()));
    QFileDialog dialog(this, QStringLiteral("Simpan PDF"), start, QStringLiteral("Dokumen PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgSimpanPdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gains ".pdf" before the dialog looks for a file of that
    // name, so saving over an existing PDF is asked about however the name was typed.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    savePdf(dialog.selectedFiles().first());
}

bool ReportPreview::savePdf(const QString& path)
{
    if (m_busy || m_pages == 0)
        return false;
    m_busy = true;
    ReportProgress progress(this, QStringLiteral("Menulis PDF"));
    // The outcome converts to true on success and carries a message otherwise, which is shown in
    // the status line and, unless the user stopped the job, in an error box.
    const Outcome written = ReportRenderer::writePdf(*m_layout, *m_data, path, progress.callback());
    m_busy = false;
    if (!written) {
        if (!progress.stopped())
            m_session.prompter.error(QStringLiteral("Pabeka"), written.message);
        m_status->setText(QStringLiteral("  ") + written.message);
        return false;
    }
    m_status->setText(QStringLiteral("  PDF disimpan: ") + QDir::toNativeSeparators(path));
    return true;
}

// The offset is applied even when pabeka.ini cannot be written; then it lasts only for this
// preview. The layout is replaced by a new preprinted layout at the offset. The boxes are updated
// with their signals blocked, so a call from outside does not loop back here.
void ReportPreview::setPreprintedOffset(double rightMm, double downMm)
{
    if (m_kind != ReportCatalog::Kind::Preprinted)
        return;
    const QPointF offset(rightMm, downMm);
    if (!PreprintedOffsets::write(m_session.dataDir, offset))
        m_status->setText(QStringLiteral("  Geseran tidak dapat disimpan di pabeka.ini"));
    m_layout = std::make_unique<preprinted>(offset);
    if (m_offsetRight && m_offsetRight->value() != rightMm) {
        const QSignalBlocker block(m_offsetRight);
        m_offsetRight->setValue(rightMm);
    }
    if (m_offsetDown && m_offsetDown->value() != downMm) {
        const QSignalBlocker block(m_offsetDown);
        m_offsetDown->setValue(downMm);
    }
    render();
}
