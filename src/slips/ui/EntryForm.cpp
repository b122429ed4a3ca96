/*
 * The widget side of slip entry: a scrolling panel of boxes, lists and a periodic check box over a
 * SlipEntry that holds the values and the rules. Each user action follows one order: collect
 * copies every control into the entry's values, the entry method runs, then present writes values,
 * list items and visibility back. An event filter on every box paints focus, runs the entering and
 * leaving rules, raises F1 lookups and scrolls the panel. lockForm decides which boxes take
 * typing. Record commands and row moves go to the entry and its row set, and signals hand lookups
 * and response history to the owner.
 */
#include "slips/ui/EntryForm.h"

#include "core/AmountText.h"
#include "core/Session.h"
#include "slips/ResponseHistory.h"
#include "slips/SlipBinding.h"
#include "slips/SlipControls.h"
#include "slips/ui/EntryFormPanel.h"
#include "slips/ui/InfoWindow.h"
#include "widgets/AmountBox.h"
#include "widgets/DateBox.h"
#include "widgets/EnterNavigation.h"
#include "widgets/FocusColours.h"
#include "widgets/WindowKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The form was laid out in twips; at the usual 15 twips to a pixel the scroll keys move the panel
// by 500 (arrows) and 2000 (pages) twips, the scroll bar's large step is 1000.
constexpr int arrowStep = 33;
constexpr int pageKeyStep = 133;
constexpr int barPageStep = 67;
// Wide enough for the levy captions beside their amounts, narrow enough to read at a glance.
constexpr int panelMaxWidth = 1000;

// Amount boxes get their leaving rules through amountLeft, and date boxes are only collected.
// Focus-driven entering and leaving rules are therefore kept for the other boxes.
bool followsRules(const QLineEdit* box)
{
    return !qobject_cast<const AmountBox*>(box) && !qobject_cast<const DateBox*>(box);
}
} // namespace

// The controls are wired before lockForm(true), so a new form opens locked, with every box painted
// grey.
EntryForm::EntryForm(Session& session, QWidget* parent) : QWidget(parent), m_session(session), m_entry(session)
{
    setObjectName(QStringLiteral("fsspcp2"));
    setWindowTitle(QStringLiteral("SSPCP"));

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // A resizable widget lets the panel follow the viewport width up to panelMaxWidth; the
    // alignment centres it when the viewport is wider.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget;
    panel->setMaximumWidth(panelMaxWidth);
    m_panel = new EntryFormPanel(panel);
    m_scroll->setWidget(panel);
    m_scroll->verticalScrollBar()->setSingleStep(arrowStep);
    m_scroll->verticalScrollBar()->setPageStep(barPageStep);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    new EnterNavigation(this);
    // Enter on a focused button ("&History Respon") presses it; the form has no close button, so
    // Escape stays the form's own.
    WindowKeys::install(this);
    for (DateBox* date : m_panel->dateBoxes())
        date->setPrompter(&m_session.prompter);
    connectControls();
    lockForm(true);
}

EntryForm::~EntryForm() = default;

void EntryForm::connectControls()
{
    for (QLineEdit* box : m_panel->boxes()) {
        box->installEventFilter(this);
        if (auto* amount = qobject_cast<AmountBox*>(box)) {
            // amountLeft carries the amount box's leaving rules. It is ignored while locked, and
            // otherwise follows the collect, rule, present order.
            connect(amount, &AmountBox::amountLeft, this, [this, amount] {
                if (m_locked)
                    return;
                collect();
                m_entry.fieldLeft(amount->objectName(), amount->text());
                present();
            });
        } else if (qobject_cast<DateBox*>(box)) {
            // Every change a date box makes is collected at once, except the texts present itself
            // writes (m_presenting). No rules run here.
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!m_presenting)
                    collect();
            });
        } else {
            // textEdited fires only for the user's own edits, not for setText in present, so
            // presenting never re-runs the field rules.
            connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) { boxEdited(box, text); });
        }
    }
    for (QComboBox* list : m_panel->lists()) {
        list->installEventFilter(this);
        const QString name = list->objectName();
        // activated fires only on a user's choice, not on the index present sets. Collect runs
        // first so the entry sees the new choice before its handler.
        connect(list, &QComboBox::activated, this, [this, name] {
            collect();
            if (name == SlipControls::ReceiptKind)
                m_entry.receiptKindChosen();
            else if (name == SlipControls::Group)
                m_entry.groupChosen();
            else if (name == SlipControls::PaymentCode)
                m_entry.paymentCodeChosen();
            present();
        });
    }
    // clicked, unlike toggled, is not emitted by setChecked in present, so presenting cannot call
    // periodicClicked again.
    connect(m_panel->periodicCheck(), &QCheckBox::clicked, this, [this](bool checked) {
        collect();
        m_entry.periodicClicked(checked);
        present();
    });
    connect(m_panel->historyButton(), &QPushButton::clicked, this, [this] {
        // The history key is read straight from the controls, so it matches what is on screen even
        // when uncollected.
        emit historyRequested(
            ResponseHistory::reference(fieldText(SlipControls::BankCode), fieldText(SlipControls::BankLocation),
                                       fieldText(SlipControls::Reference), fieldText(SlipControls::ReceiptDate)));
    });
}

// Overwrites the entry's values from every control, which is why present follows each entry call:
// values set by the entry and not yet shown would be lost on the next collect.
void EntryForm::collect()
{
    SlipFormValues& v = m_entry.values();
    for (QLineEdit* box : m_panel->boxes())
        v.setText(box->objectName(), box->text());
    for (QComboBox* list : m_panel->lists())
        v.setText(list->objectName(), list->currentText());
    v.setPeriodicChecked(m_panel->periodicCheck()->isChecked());
}

// m_presenting stays true while texts are written, keeping the date boxes' textChanged handler
// from collecting half-written values.
void EntryForm::present()
{
    m_presenting = true;
    // The boxes take the shape of the slip shown before its texts: a box still as long as the
    // previous slip's would cut a longer number short.
    applyVisibility();
    const SlipFormValues& v = m_entry.values();
    // Only differing boxes are rewritten, so the box being typed in keeps its caret when its text
    // is unchanged. Keys with neither a box nor a label are ignored.
    for (auto it = v.texts().cbegin(); it != v.texts().cend(); ++it) {
        if (QLineEdit* box = m_panel->box(it.key())) {
            if (box->text() != it.value()) {
                box->setText(it.value());
                // A long name or the words of the total read from their start.
                if (!box->hasFocus())
                    box->setCursorPosition(0);
            }
        } else if (QLabel* label = m_panel->labels().value(it.key())) {
            label->setText(it.value());
        }
    }
    for (auto it = v.lists().cbegin(); it != v.lists().cend(); ++it) {
        QComboBox* list = m_panel->list(it.key());
        if (!list)
            continue;
        // Signals stay blocked while the items are refilled and the current index is set, so
        // handlers connected to the list are not triggered.
        const QSignalBlocker quiet(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        // Items are replaced only when they differ from the shown ones; the same receipt-kind list
        // leaves the combo box untouched.
        if (shown != it.value()) {
            list->clear();
            list->addItems(it.value());
        }
        // findText gives -1 when the value is not among the items, which leaves the list with no
        // entry selected.
        list->setCurrentIndex(list->findText(v.text(it.key()), Qt::MatchExactly));
    }
    m_panel->periodicCheck()->setChecked(v.periodicChecked());
    m_presenting = false;
}

// Assumes each box and caption named here exists in the panel; none of the lookups is checked for
// null.
void EntryForm::applyVisibility()
{
    const FieldVisibility& v = m_entry.values().visibility;
    for (const char* name : {"txtKOD_IM", "txtREG_IM", "txtTAN_AP", "txtNOM_AP"})
        m_panel->box(QString::fromLatin1(name))->setVisible(v.importerBoxes);
    m_panel->importerCaption()->setVisible(v.importerBoxes);
    m_panel->box(SlipControls::Instalment)->setVisible(v.instalment);
    m_panel->instalmentCaption()->setVisible(v.instalment);
    QLineEdit* number = m_panel->box(SlipControls::DocumentNumber);
    number->setVisible(v.documentNumber);
    number->setMaxLength(v.documentNumberLength);
    number->setFixedWidth(v.documentNumberWide ? EntryFormPanel::wideNumberWidth : EntryFormPanel::narrowNumberWidth);
    m_panel->box(SlipControls::DocumentDate)->setVisible(v.documentDate);
    m_panel->documentDateCaption()->setVisible(v.documentDate);
    m_panel->periodicCheck()->setVisible(v.periodicCheck);
    m_panel->box(SlipControls::PeriodicMonth)->setVisible(v.periodicMonth);
    m_panel->periodicMonthCaption()->setVisible(v.periodicMonth);
    // An empty caption falls back to "Nomor ".
    m_panel->documentNumberCaption()->setText(v.documentNumberCaption.isEmpty() ? QStringLiteral("Nomor ")
                                                                                : v.documentNumberCaption);
}

// Lockable boxes take typing only while unlocked, and never when alwaysReadOnly; every other box
// stays read-only. Each control is repainted because its colour follows its read-only or enabled
// state.
void EntryForm::lockForm(bool locked)
{
    m_locked = locked;
    for (QLineEdit* box : m_panel->boxes()) {
        const QString name = box->objectName();
        if (SlipBinding::lockable(name))
            box->setReadOnly(locked || EntryFormPanel::alwaysReadOnly(name));
        else
            box->setReadOnly(true);
        paintBox(box, box->hasFocus());
    }
    for (QComboBox* list : m_panel->lists()) {
        list->setEnabled(!locked);
        paintBox(list, list->hasFocus());
    }
    m_panel->periodicCheck()->setEnabled(!locked);
}

void EntryForm::paintBox(QWidget* box, bool focused)
{
    // A box looks as it behaves: grey whenever it takes no typing (locked, or one that only shows
    // a value such as the total or the status), white while it does, yellow under the focus.
    const auto* edit = qobject_cast<QLineEdit*>(box);
    // Line edits take typing when not read-only; lists and other widgets when enabled.
    const bool typing = edit ? !edit->isReadOnly() : box->isEnabled();
    const QColor colour = focused && typing ? FocusColours::focusColour() : FocusColours::lockColour(!typing);
    FocusColours::paint(box, colour);
}

// The caret position goes to fieldChanged. A negative maxLength leaves the box's limit unchanged.
// The caret is moved only when present rewrote the text, since setText puts it at the end.
void EntryForm::boxEdited(QLineEdit* box, const QString& text)
{
    if (m_locked)
        return;
    collect();
    const SlipFieldRules::Outcome outcome = m_entry.fieldChanged(box->objectName(), text, box->cursorPosition());
    present();
    if (outcome.maxLength >= 0)
        box->setMaxLength(outcome.maxLength);
    if (box->text() != text)
        box->setCursorPosition(outcome.caret);
}

// Runs without collect or present. The text is replaced only when the entering rule changes it,
// and it is then selected so typing replaces it.
void EntryForm::boxEntered(QLineEdit* box)
{
    const SlipFieldRules::Outcome outcome = m_entry.fieldEntered(box->objectName(), box->text());
    if (outcome.text != box->text()) {
        box->setText(outcome.text);
        box->selectAll();
    }
}

// A rejected value sends the focus back to the same box; an accepted one to outcome.focus when the
// entry names one.
void EntryForm::boxLeft(QLineEdit* box)
{
    collect();
    const SlipFieldRules::Outcome outcome = m_entry.fieldLeft(box->objectName(), box->text());
    present();
    if (outcome.maxLength >= 0)
        box->setMaxLength(outcome.maxLength);
    const QString back = !outcome.accepted ? box->objectName() : outcome.focus;
    // The focus is still on its way to the next box; turning it now would fight that move.
    if (!back.isEmpty())
        QTimer::singleShot(0, this, [this, back] { focusField(back); });
}

bool EntryForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    auto* box = qobject_cast<QLineEdit*>(w);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The program's keys win over a box's own use of them (Ctrl+Z undoes the slip, not the
        // box's last edit; Ctrl+Home goes to the first slip). Keys no command uses reach the box.
        event->ignore();
        return true;
    case QEvent::FocusIn:
        paintBox(w, true);
        // Margins of 20 by 40 pixels keep the focused control clear of the viewport's edges.
        m_scroll->ensureWidgetVisible(w, 20, 40);
        if (box && !m_locked && !box->isReadOnly() && followsRules(box))
            boxEntered(box);
        break;
    case QEvent::FocusOut: {
        paintBox(w, false);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu or a message box taking the focus is not the clerk leaving the box.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (box && !m_locked && !box->isReadOnly() && followsRules(box))
            boxLeft(box);
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 without modifiers is always consumed. A lookup is raised only for an editable line
        // edit whose field has a lookup window.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            const SlipFieldRules::Lookup lookup =
                SlipFieldRules::lookupOnF1(w->objectName(), fieldText(w->objectName()));
            if (lookup.window != SlipFieldRules::LookupWindow::None && box && !box->isReadOnly())
                emit lookupRequested(w->objectName(), lookup);
            return true;
        }
        // Shift with these keys still reaches the box. Without it, Up, Down, PageUp and PageDown
        // scroll the panel and never reach the box. Lists are excluded and keep their arrows.
        if (box && !(key->modifiers() & Qt::ShiftModifier) && scrollKey(key->key()))
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

// PageDown moves the bar by 133 pixels. QScrollBar::setValue clamps the result to the bar's range,
// so repeated presses stop at the end.
bool EntryForm::scrollKey(int key)
{
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
        step = -arrowStep;
        break;
    case Qt::Key_Down:
        step = arrowStep;
        break;
    case Qt::Key_PageUp:
        step = -pageKeyStep;
        break;
    case Qt::Key_PageDown:
        step = pageKeyStep;
        break;
    default:
        return false;
    }
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->value() + step);
    return true;
}

// A box is looked up first, then a list, then a label; an unknown name gives an empty string.
QString EntryForm::fieldText(const QString& name) const
{
    if (const QLineEdit* box = m_panel->box(name))
        return box->text();
    if (const QComboBox* list = m_panel->list(name))
        return list->currentText();
    if (const QLabel* label = m_panel->labels().value(name))
        return label->text();
    return {};
}

void EntryForm::focusField(const QString& name)
{
    QWidget* w = m_panel->box(name);
    if (!w)
        w = m_panel->list(name);
    if (!w)
        return;
    // OtherFocusReason passes the FocusOut filter, so the box left behind still runs its leaving
    // rules and the new one its entering rules.
    w->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->selectAll();
    m_scroll->ensureWidgetVisible(w, 20, 40);
}

void EntryForm::OpenForm(const QString& car)
{
    m_entry.OpenForm(car);
    present();
}

void EntryForm::FromList(const QString& car)
{
    m_entry.FromList(car);
    present();
}

// The form is locked before the entry is told it is active, so a form shown again never starts in
// typing mode.
void EntryForm::activate()
{
    lockForm(true);
    m_entry.activated();
    present();
}

void EntryForm::newRecord()
{
    m_entry.newRecord();
    present();
    // The form unlocks only after the new slip's values are shown.
    lockForm(false);
}

void EntryForm::EditRecord()
{
    m_entry.EditRecord();
    present();
}

void EntryForm::Undo()
{
    m_entry.Undo();
    present();
    // Undo always ends locked, whatever state the entry was in.
    lockForm(true);
}

SlipEntry::SaveResult EntryForm::saveFields()
{
    // F3 does not take the focus out of the box being typed in, so that box's leaving rules
    // (a date check, a reference padded to six digits, a reformatted amount) run here first.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget());
        box && !m_locked && !box->isReadOnly() && m_panel->boxes().contains(box->objectName())) {
        if (auto* date = qobject_cast<DateBox*>(box)) {
            // A rejected date stops the save there and returns an empty result.
            if (!date->checkEntry())
                return {};
        } else if (qobject_cast<AmountBox*>(box)) {
            // The amount text is reformatted from its parsed amount here, because amountLeft does
            // not fire while the focus stays in the box.
            box->setText(AmountText::formatAmount(static_cast<AmountBox*>(box)->amount()));
            collect();
            m_entry.fieldLeft(box->objectName(), box->text());
        } else {
            collect();
            m_entry.fieldLeft(box->objectName(), box->text());
        }
        present();
    }
    collect();
    const SlipEntry::SaveResult result = m_entry.saveFields();
    present();
    // A saved slip locks the form and shows its report. A refused one moves the focus to the field
    // the entry names, if any.
    if (result.saved) {
        lockForm(true);
        openInfo(result.report);
    } else if (!result.focus.isEmpty()) {
        focusField(result.focus);
    }
    return result;
}

bool EntryForm::copyField()
{
    const bool copied = m_entry.copyField();
    present();
    return copied;
}

void EntryForm::EndRecord()
{
    m_entry.EndRecord();
}

void EntryForm::applyChosen(const QMap<QString, QString>& values)
{
    // Chosen values are written straight into the entry's values. When an office code comes
    // without its label, the office box's leaving rule runs as if the code had been typed.
    if (m_locked)
        return;
    collect();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_entry.values().setText(it.key(), it.value());
    if (values.contains(SlipControls::Office) && !values.contains(SlipControls::OfficeLabel))
        m_entry.fieldLeft(SlipControls::Office, values.value(SlipControls::Office));
    present();
}

void EntryForm::openInfo(const QString& report)
{
    // Only one info window is shown at a time; an earlier one is closed first.
    if (m_info)
        m_info->close();
    m_info = new InfoWindow(report, m_session.dataDir, window());
    m_info->setAttribute(Qt::WA_DeleteOnClose);
    m_info->setWindowModality(Qt::ApplicationModal);
    // Closed, it hands the keyboard back to the form, where the clerk goes on.
    connect(m_info, &QObject::destroyed, this, [this] { window()->activateWindow(); });
    m_info->show();
    m_info->activateWindow();
}

void EntryForm::first()
{
    m_entry.TopRs().first();
}

void EntryForm::previous()
{
    m_entry.TopRs().previous();
}

void EntryForm::next()
{
    m_entry.TopRs().next();
}

void EntryForm::last()
{
    m_entry.TopRs().last();
}

bool EntryForm::atStart() const
{
    // TopRs has no const form; atStart and atEnd only read the row set.
    return const_cast<SlipEntry&>(m_entry).TopRs().atStart();
}

bool EntryForm::atEnd() const
{
    return const_cast<SlipEntry&>(m_entry).TopRs().atEnd();
}

void EntryForm::showFields()
{
    // Like the other commands here, the entry's change is followed by present so the controls show
    // it.
    m_entry.showFields();
    present();
}
