/*
 * A search dialog that fills a list from two filter boxes and emits the chosen row as a map of
 * values. Every user edit in either box, the &Cari button and Enter in a box call search, which
 * refills the model from rowsFor and selects the first row. &Pilih and a double click call choose,
 * which passes the selected row through valuesOf and closes. The event filter joins list and
 * boxes: typing on the list edits a box, and Down or PageDown in a box moves into the list.
 */
#include "slips/ui/LookupWindow.h"

#include "slips/ui/LookupTableModel.h"
#include "slips/ui/ReadOnlyList.h"
#include "widgets/FocusColours.h"
#include "widgets/WindowHeading.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

// Keys typed on the list go to m_typedInto: the second box when only the second filter arrives
// non-empty, otherwise the first; filters "" and "12" pick the second box.
LookupWindow::LookupWindow(Session& session, const QString& objectName, const QString& heading, const QString& hint,
                           const QString& firstCaption, const QString& secondCaption, const QStringList& columns,
                           const QString& firstFilter, const QString& secondFilter, QWidget* parent)
    : QDialog(parent), m_session(session), m_first(new QLineEdit(firstFilter, this)),
      m_second(new QLineEdit(secondFilter, this)),
      m_typedInto(firstFilter.isEmpty() && !secondFilter.isEmpty() ? m_second : m_first), m_view(new QTreeView(this)),
      m_model(new LookupTableModel(columns, this)), m_found(new QLabel(this))
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Hasil Pencarian"));
    // A list of fixed size: no maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* title = makeWindowHeading(heading, this);
    auto* hintLabel = new QLabel(hint, this);
    hintLabel->setObjectName(QStringLiteral("lblPetunjuk"));
    hintLabel->setWordWrap(true);

    m_first->setObjectName(QStringLiteral("txtCari1"));
    m_second->setObjectName(QStringLiteral("txtCari2"));
    auto* boxes = new QFormLayout;
    boxes->addRow(firstCaption, m_first);
    boxes->addRow(secondCaption, m_second);
    auto* find = new QPushButton(QStringLiteral("&Cari"), this);
    find->setObjectName(QStringLiteral("cmdCari"));
    find->setAutoDefault(false);
    auto* pick = new QPushButton(QStringLiteral("&Pilih"), this);
    pick->setObjectName(QStringLiteral("cmdPilih"));
    pick->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(pick);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(boxes, 1);
    top->addLayout(buttons);

    setUpReadOnlyList(m_view, m_model);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_found->setObjectName(QStringLiteral("lblDitemukan"));
    status->addWidget(m_found, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(hintLabel);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(status);

    auto* colours = new FocusColours(this);
    colours->watch(m_first);
    colours->watch(m_second);

    connect(find, &QPushButton::clicked, this, &LookupWindow::search);
    connect(pick, &QPushButton::clicked, this, &LookupWindow::choose);
    connect(m_view, &QTreeView::doubleClicked, this, &LookupWindow::choose);
    // The list follows the search boxes as they are typed in.
    for (QLineEdit* box : {m_first, m_second}) {
        // textEdited fires only on user edits, so the filters given to the constructor do not
        // start a search by themselves.
        connect(box, &QLineEdit::textEdited, this, &LookupWindow::search);
        box->installEventFilter(this);
    }
    m_view->installEventFilter(this);
    // From the boxes straight to the list, then the choice and the buttons.
    setTabOrder(m_first, m_second);
    setTabOrder(m_second, m_view);
    setTabOrder(m_view, pick);
    setTabOrder(pick, find);
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Printable text or Backspace without Ctrl, Alt or Meta counts as typing; Shift is allowed
        // so capitals go through, while arrows and Enter stay with the list.
        const bool typing =
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            ((!key->text().isEmpty() && key->text().at(0).isPrint()) || key->key() == Qt::Key_Backspace);
        if (typing) {
            // The keys go on in the box, as they would had the focus been there; the list follows.
            m_typedInto->setFocus(Qt::OtherFocusReason);
            // With no selection and the cursor at the end, the forwarded key appends to the filter
            // instead of replacing part of it.
            m_typedInto->deselect();
            m_typedInto->end(false);
            QCoreApplication::sendEvent(m_typedInto, key);
            // Returning true keeps the list from using the key for its own keyboard search.
            return true;
        }
    }
    if ((watched == m_first || watched == m_second) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in a search box searches; only the list's own row is ever chosen.
            search();
            // Consuming the key also keeps it from reaching the dialog's default &Pilih button.
            return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            // With an empty list the key falls through to the box's usual handling.
            if (m_model->rowCount() > 0) {
                m_view->setFocus(Qt::TabFocusReason);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int LookupWindow::rowCount() const
{
    return m_model->rowCount();
}

void LookupWindow::search()
{
    // setRows resets the model; clearing the header's sort indicator matches that, since the new
    // rows arrive in rowsFor's order.
    m_model->setRows(rowsFor(m_first->text(), m_second->text()));
    m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->resizeColumnToContents(c);
    // Selecting row 0 lets &Pilih right after a search take the first hit.
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 0));
    m_found->setText(QStringLiteral("Ditemukan : %1").arg(m_model->rowCount()));
}

int LookupWindow::selectedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // The first selected row, or -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LookupWindow::choose()
{
    // An empty list just closes the window.
    if (m_model->rowCount() > 0) {
        // Only the row the user sees selected is ever written into the slip.
        const int row = selectedRow();
        // Rows are shown but none is selected: the window stays open.
        if (row < 0)
            return;
        const QMap<QString, QString> values = valuesOf(m_model->row(row));
        // An empty map from valuesOf closes the window without emitting chosen.
        if (!values.isEmpty())
            emit chosen(values);
    }
    close();
}

bool LookupWindow::event(QEvent* event)
{
    // When m_focusList is set, every activation of the window puts the focus on the list.
    if (m_focusList && event->type() == QEvent::WindowActivate)
        m_view->setFocus();
    return QDialog::event(event);
}
