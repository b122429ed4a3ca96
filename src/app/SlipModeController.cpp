#include "app/SlipModeController.h"

#include "app/AppLog.h"
#include "app/MainWindow.h"
#include "comm/SlipRoad.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "edifact/EdifactSingle.h"
#include "reports/ReportCatalog.h"
#include "reports/ui/ReportPrinting.h"
#include "slips/SlipControls.h"
#include "slips/SlipEditRule.h"
#include "slips/ui/AccountDetailLookup.h"
#include "slips/ui/EntryForm.h"
#include "slips/ui/OfficeLookup.h"
#include "slips/ui/PayerLookup.h"
#include "slips/ui/ResponseHistoryWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
} // namespace

SlipModeController::SlipModeController(MainWindow& window, Session& session)
    : QObject(&window), m_window(window), m_session(session)
{
}

QString SlipModeController::printMissingMessage()
{
    return ReportCatalog::emptyMessage(ReportCatalog::Kind::Sspcp);
}

QString SlipModeController::recapMissingMessage()
{
    return ReportCatalog::emptyMessage(ReportCatalog::Kind::Recap);
}

QString SlipModeController::responseMissingMessage()
{
    return ReportCatalog::emptyMessage(ReportCatalog::Kind::Response);
}

EntryForm* SlipModeController::form() const
{
    return m_frame ? qobject_cast<EntryForm*>(m_frame->widget()) : nullptr;
}

void SlipModeController::showEntryForm()
{
    QMdiArea* mdi = m_window.mdiArea();
    if (m_frame) {
        m_frame->showMaximized();
        mdi->setActiveSubWindow(m_frame);
        return;
    }
    auto* entry = new EntryForm(m_session);
    connect(entry, &EntryForm::lookupRequested, this, &SlipModeController::openLookup);
    connect(entry, &EntryForm::historyRequested, this, &SlipModeController::openHistory);
    m_frame = mdi->addSubWindow(entry, Qt::FramelessWindowHint);
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    entry->OpenForm(QString());
    entry->activate();
    m_frame->showMaximized();
    mdi->setActiveSubWindow(m_frame);
    if (entry->IsNew())
        startOnEmptyTable();
}

void SlipModeController::startOnEmptyTable()
{
    // With no slip stored the form starts a new one: that is a slip being entered, open for typing
    // like after "Baru" -- or, for a division that may not create slips, an empty form.
    EntryForm* f = form();
    if (m_window.permissions().allows(Command::NewSlip)) {
        m_window.setEditing(true);
        f->lockForm(false);
        f->focusField(SlipControls::Office);
    } else {
        f->Undo();
    }
}

void SlipModeController::run(Command command, bool fromToolbar)
{
    if (!form()) {
        qCDebug(lcApp).noquote() << "slip command" << Commands::name(command) << "without an entry form";
        return;
    }
    switch (command) {
    case Command::NewSlip:
        newSlip();
        break;
    case Command::EditSlip:
        editSlip();
        break;
    case Command::UndoSlip:
        undo();
        break;
    case Command::SaveSlip:
        save(fromToolbar);
        break;
    case Command::CopySlip:
        copy();
        break;
    case Command::BuildOrCancelSlip:
        buildOrCancel();
        break;
    case Command::PrintSlip:
        report(ReportCatalog::Kind::Sspcp);
        break;
    case Command::PreprintSlip:
        report(ReportCatalog::Kind::Preprinted);
        break;
    case Command::RecapSlip:
        report(ReportCatalog::Kind::Recap);
        break;
    case Command::SlipResponses:
        report(ReportCatalog::Kind::Response);
        break;
    default:
        qCDebug(lcApp).noquote() << Commands::name(command) << "is no command of the entry form";
        break;
    }
    commonEnding();
}

void SlipModeController::endRecord()
{
    if (EntryForm* f = form())
        f->EndRecord();
}

void SlipModeController::commonEnding()
{
    const bool editing = m_window.isEditing();
    m_window.SetToolbar(editing);
    if (EntryForm* f = form())
        f->lockForm(!editing);
}

void SlipModeController::newSlip()
{
    EntryForm* f = form();
    f->newRecord();
    m_window.setStatusText(MainWindow::entryHint());
    // While a new slip is pending the navigation bar would show another row over the typed one.
    m_window.setEditing(true);
    f->focusField(SlipControls::Office);
}

void SlipModeController::editSlip()
{
    EntryForm* f = form();
    const SlipEditRule::Verdict verdict =
        SlipEditRule::judge(f->fieldText(SlipControls::Status).trimmed(), f->fieldText(SlipControls::Response));
    if (verdict == SlipEditRule::Verdict::Refused)
        return;
    if (verdict == SlipEditRule::Verdict::CancelFirst)
        m_window.Batal();
    f->EditRecord();
    m_window.setEditing(true);
    f->focusField(SlipControls::Office);
}

void SlipModeController::undo()
{
    EntryForm* f = form();
    f->Undo();
    m_window.setEditing(false);
    f->focusField(SlipControls::Office);
}

void SlipModeController::save(bool fromToolbar)
{
    Q_UNUSED(fromToolbar);
    EntryForm* f = form();
    const SlipEntry::SaveResult result = f->saveFields();
    // A new slip that did not save is still pending, exactly like a changed one: the clerk
    // stays in editing to correct it.
    const bool editing = f->IsEdit() || f->IsNew();
    m_window.setEditing(editing);
    if (editing)
        f->focusField(result.focus.isEmpty() ? SlipControls::Reference : result.focus);
    else
        f->focusField(SlipControls::Office);
}

void SlipModeController::copy()
{
    // Only a copy that was made is edited; otherwise a save would write over the slip shown.
    if (form()->copyField()) {
        m_window.setEditing(true);
        // The copy's own bank reference is the one thing it still needs.
        form()->focusField(SlipControls::Reference);
    }
}

void SlipModeController::buildOrCancel()
{
    EntryForm* f = form();
    const QString car = f->getCAR();
    SlipRoad road(m_session);
    switch (EdifactSingle::run(road, car)) {
    case EdifactSingle::FormAction::ShowFields:
        f->showFields();
        break;
    case EdifactSingle::FormAction::Reload:
        f->FromList(car);
        break;
    case EdifactSingle::FormAction::None:
        break;
    }
}

bool SlipModeController::slipShown() const
{
    const EntryForm* f = form();
    return !f->fieldText(SlipControls::Ntb).isEmpty() && !f->fieldText(SlipControls::Reference).isEmpty();
}

void SlipModeController::report(ReportCatalog::Kind kind)
{
    EntryForm* f = form();
    if (kind == ReportCatalog::Kind::Response) {
        // The response box names the kind even when there is none ("Belum Ada Respon"); the kind
        // itself says whether an answer came.
        if (!f->entry().hasResponse() || !slipShown()) {
            m_session.prompter.message(kTitle, responseMissingMessage());
            return;
        }
    } else if (!slipShown()) {
        m_session.prompter.message(kTitle,
                                   kind == ReportCatalog::Kind::Recap ? recapMissingMessage() : printMissingMessage());
        return;
    }
    ReportCatalog::Request request;
    request.kind = kind;
    request.selection = {f->getCAR()};
    if (ReportPrinting::open(m_session, request, &m_window))
        m_window.hideSearchWindow();
}

void SlipModeController::showSlip(const QString& car)
{
    showEntryForm();
    EntryForm* f = form();
    if (!f || m_window.isEditing())
        return;
    f->FromList(car);
    commonEnding();
}

void SlipModeController::closeForm()
{
    if (!m_frame)
        return;
    if (EntryForm* f = form())
        f->EndRecord();
    QMdiSubWindow* frame = m_frame;
    m_frame = nullptr;
    frame->close();
}

void SlipModeController::openLookup(const QString& control, const SlipFieldRules::Lookup& lookup)
{
    EntryForm* f = form();
    if (!f)
        return;
    LookupWindow* list = nullptr;
    switch (lookup.window) {
    case SlipFieldRules::LookupWindow::Offices:
        list = new OfficeLookup(m_session, lookup.first, &m_window);
        break;
    case SlipFieldRules::LookupWindow::Importers:
        list = new PayerLookup(m_session, lookup.first, lookup.second, &m_window);
        break;
    case SlipFieldRules::LookupWindow::AccountDetails: {
        // The account's own levy line decides whether a detail is kept at all.
        const int line = control.mid(QStringLiteral("txtDET_P").size()).toInt();
        list = new AccountDetailLookup(m_session, lookup.first, lookup.account, f->fieldText(SlipControls::ReceiptKind),
                                       f->fieldText(SlipControls::levy(line)), &m_window);
        break;
    }
    case SlipFieldRules::LookupWindow::None:
        return;
    }
    list->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<EntryForm> target(f);
    const bool payer = lookup.window == SlipFieldRules::LookupWindow::Importers;
    connect(list, &LookupWindow::chosen, this, [target, payer](const QMap<QString, QString>& values) {
        if (!target)
            return;
        target->applyChosen(values);
        // Leaving the NPWP box again completes the payer from its number.
        if (payer)
            target->focusField(SlipControls::PayerNpwp);
    });
    backToTheFormWhenClosed(list, control);
    list->show();
    // The keyboard goes with the new window even where no window manager hands it over.
    list->activateWindow();
}

void SlipModeController::backToTheFormWhenClosed(QWidget* window, const QString& control)
{
    // A window of its own gives the keyboard back to nobody when it closes unless asked to: the
    // clerk goes on where the form was left.
    const QPointer<EntryForm> target(form());
    const QPointer<QWidget> left(
        target && target->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr);
    connect(window, &QObject::destroyed, this, [this, target, control, left] {
        m_window.activateWindow();
        if (!target)
            return;
        // The form comes back on top of the work area (not the status panel behind it), with the
        // keyboard where it was left unless a field is named.
        if (m_frame)
            m_window.mdiArea()->setActiveSubWindow(m_frame);
        if (!control.isEmpty())
            target->focusField(control);
        else if (left && left->isVisible() && left->isEnabled())
            left->setFocus(Qt::OtherFocusReason);
        else
            target->setFocus(Qt::OtherFocusReason);
    });
}

void SlipModeController::openHistory(const QString& nomRef)
{
    auto* history = new ResponseHistoryWindow(m_session, nomRef, &m_window);
    history->setWindowFlag(Qt::Window);
    history->setAttribute(Qt::WA_DeleteOnClose);
    connect(history, &ResponseHistoryWindow::responseReportRequested, this,
            [this](const QString& car, const QString& kind, const QString& historyKey) {
                if (ReportPrinting::openHistoryResponse(m_session, car, kind, historyKey, &m_window))
                    m_window.hideSearchWindow();
            });
    // Over the main window, where the clerk is looking, not wherever the platform puts a new window.
    history->move(m_window.frameGeometry().center() - history->rect().center());
    backToTheFormWhenClosed(history, QString());
    history->show();
    history->activateWindow();
}
