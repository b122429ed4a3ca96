/*
 * Lists the responses that ResponseHistory finds for one reference in a sortable read-only table,
 * and turns a double click or Enter there into one report request per slip that reference covers.
 * The constructor loads every row once, sizes the window to its columns and routes the list's
 * mouse and key events through eventFilter to printChosen. Each row carries its key in a hidden
 * last column, which key() and printChosen read back. Closing goes to the surrounding MDI frame
 * when there is one.
 */
#include "slips/ui/ResponseHistoryWindow.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "slips/ResponseHistory.h"
#include "slips/ui/LookupTableModel.h"
#include "slips/ui/ReadOnlyList.h"
#include "widgets/WindowHeading.h"
#include "widgets/WindowKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The key is kept as a hidden last column so that it follows its row through sorting.
QStringList columns()
{
    // Five fixed columns and six response lines make eleven shown columns at indices 0 to 10, so
    // the key lands at index 11, which kKeyColumn must match.
    QStringList c{QStringLiteral("NO"), QStringLiteral("Reff. No."), QStringLiteral("Tgl Respon"),
                  QStringLiteral("Tgl Terima"), QStringLiteral("Jenis Respon")};
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("Isi Respon %1").arg(i);
    return c << QStringLiteral("key");
}
constexpr int kReferenceColumn = 1;
constexpr int kKindColumn = 4;
constexpr int kKeyColumn = 11;
} // namespace

ResponseHistoryWindow::ResponseHistoryWindow(Session& session, const QString& nomRef, QWidget* parent)
    : QWidget(parent), m_session(session), m_view(new QTreeView(this)), m_model(new LookupTableModel(columns(), this)),
      m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("fhistory_respon"));
    setWindowTitle(QStringLiteral("History Respon"));

    auto* heading = makeWindowHeading(QStringLiteral("Respon"), this);

    m_model->setNumericColumn(0);
    QList<QStringList> rows;
    for (const ResponseHistory::Row& r : ResponseHistory(session.db).rows(nomRef)) {
        QStringList cells{QString::number(r.number), r.reference, r.responseTime, r.receivedTime, r.kind};
        // Exactly six line cells are appended for every row, whatever the response holds, so the
        // key always ends up at index 11.
        for (int i = 0; i < 6; ++i)
            cells << r.lines.value(i);
        rows.append(cells << r.key);
    }
    m_model->setRows(rows);

    setUpReadOnlyList(m_view, m_model);
    m_view->setColumnHidden(kKeyColumn, true);
    // Only the shown columns are sized to their contents; the hidden key is left out.
    for (int c = 0; c < kKeyColumn; ++c)
        m_view->resizeColumnToContents(c);
    // With rows present the first one starts current, so Enter can print before any click.
    if (!rows.isEmpty())
        m_view->setCurrentIndex(m_model->index(0, 0));

    m_count->setObjectName(QStringLiteral("lblJumlah"));
    m_count->setText(ResponseHistory::countLabel(static_cast<int>(rows.size())));
    auto* close = new QPushButton(QStringLiteral("&Tutup"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);
    // Wide enough for every column at once, as far as the screen allows.
    int columnsWidth = 0;
    // Columns of 1000 pixels plus 60 of margins give 1060, held between 900 and the screen's
    // available width less 26, or 1340 when the window has no screen yet.
    for (int c = 0; c < kKeyColumn; ++c)
        columnsWidth += m_view->columnWidth(c);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right() +
                        2 * m_view->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    int widest = 1340;
    if (const QScreen* s = screen())
        widest = s->availableGeometry().width() - 26;
    resize(qBound(900, columnsWidth + margins, widest), 360);

    // A double click anywhere in the list, on a row or not, and Enter in it print the chosen
    // response (or say that there is none).
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    // Inside an MDI area this widget sits in a sub-window, so the frame itself is closed to take
    // the whole window away.
    const auto closeWindow = [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            this->close();
    };
    connect(close, &QPushButton::clicked, this, closeWindow);
    // Enter outside the list presses "&Tutup" (the default button), Escape closes, as in a dialog.
    WindowKeys::install(this, closeWindow);
    // Focus starts in the list, so Enter prints there instead of pressing "&Tutup".
    m_view->setFocus();
}

bool ResponseHistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any left double click on the viewport counts, even below the last row, where printChosen
    // falls back to the current or first row.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        printChosen();
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, which is masked off so it counts like Return; any
        // other modifier lets the key pass on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            printChosen();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString ResponseHistoryWindow::key(int row) const
{
    // Rows out of range, -1 included, give an empty key rather than a read past the model.
    return row >= 0 && row < m_model->rowCount() ? m_model->row(row).value(kKeyColumn) : QString();
}

void ResponseHistoryWindow::printChosen()
{
    // An empty list has no response to report, so the user is asked to pick one first.
    if (m_model->rowCount() == 0) {
        m_session.prompter.info(QStringLiteral("Pabeka"), QStringLiteral("Pilih data terlebihdahulu"));
        return;
    }
    const QModelIndex current = m_view->currentIndex();
    // The view shows the model directly, so the current index's row is the model row under the
    // cursor; with no current index the first row is used.
    const QStringList& row = m_model->row(current.isValid() ? current.row() : 0);
    // A reference may cover several slips or none; each slip gets its own request with the same
    // kind and key, and none emits nothing.
    for (const QString& car : ResponseHistory(m_session.db).slipsOf(row.value(kReferenceColumn)))
        emit responseReportRequested(car, row.value(kKindColumn), row.value(kKeyColumn));
}
