/*
 * Hosts the program's main window: a work area of child frames holding the login form, the status
 * panel and the windows opened from the menus and toolbars. MainMenus and MainToolbars build the
 * controls, and every menu item and button is routed to runCommand, which checks the user's
 * permissions before running the command table's handler with the trigger it came from. The window
 * switches between main mode, with the four main menus and the main toolbar, and slip mode, with
 * the DOC menu, the record toolbar and the navigation bar. Slip entry work is passed to
 * SlipModeController. Children opened through openCentred switch the main menus off, and
 * m_menuHolders records which frames turn them back on when they close.
 */
#include "app/MainWindow.h"

#include "admin/ui/AuditWindow.h"
#include "admin/ui/SettingsWindow.h"
#include "admin/ui/UsersWindow.h"
#include "admin/ui/fDok_dasar.h"
#include "admin/ui/fdata_importir.h"
#include "admin/ui/fdata_kpbc.h"
#include "app/AboutTextWindow.h"
#include "app/AboutWindow.h"
#include "app/AppLog.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainMenus.h"
#include "app/MainToolbars.h"
#include "app/SlipModeController.h"
#include "app/StatusPanel.h"
#include "app/WorkArea.h"
#include "comm/SlipRoad.h"
#include "core/DataFolder.h"
#include "core/ProgramVersion.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "edifact/EdifactSingle.h"
#include "edifact/TranslatorRunner.h"
#include "edifact/ui/EdifactWindow.h"
#include "maintenance/ui/CompactCommand.h"
#include "maintenance/ui/MaintenanceWindow.h"
#include "reports/ui/flistsspcp.h"
#include "widgets/ChildWindow.h"
#include "widgets/RecordBrowser.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

namespace {
// The menu's contents and its title on the bar are switched together, so neither the entries nor
// the title can be used while it is off.
void enableMenu(QMenu* menu, bool enabled)
{
    menu->setEnabled(enabled);
    menu->menuAction()->setEnabled(enabled);
}
} // namespace

QString MainWindow::accessDeniedMessage()
{
    return Permissions::refusalMessage();
}

QString MainWindow::entryHint()
{
    return QStringLiteral("Tekan F3 Untuk Menyimpan Data | Tekan F1 Untuk Menampilkan Data Pendukung");
}

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("PABEKA"));
    m_mdi = new WorkArea;
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(128, 128, 128));
    // Only the entry form fills the frame. Without this the area would maximise whichever child
    // it activates after the form: the status panel stretched over the frame, the next window
    // opened full size.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);
    // The login window and the status panel have no frame to drag; they follow the window's size.
    m_mdi->viewport()->installEventFilter(this);

    // Menus and toolbars must exist before SlipModeController and connectCommands below, which
    // reach them through this window.
    m_menus = std::make_unique<MainMenus>(menuBar());
    m_toolbars = std::make_unique<MainToolbars>(this);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("Panel1"));
    statusBar()->addWidget(m_statusText, 1);

    m_slips = new SlipModeController(*this, m_session);
    connectCommands();
}

MainWindow::~MainWindow()
{
    // Child frames die with the window; their last gasp must not reach a half-destroyed frame.
    // Closed frames still waiting for deletion are no longer in the area's list, so every child
    // frame is looked up.
    m_mdi->viewport()->removeEventFilter(this);
    const QList<QMdiSubWindow*> frames = m_mdi->findChildren<QMdiSubWindow*>();
    for (QMdiSubWindow* frame : frames)
        disconnect(frame, nullptr, this, nullptr);
}

// Menu items report Trigger::Menu. The record bar and the navigation bar both report
// Trigger::RecordToolbar.
void MainWindow::connectCommands()
{
    using Trigger = AppCommand::Trigger;
    for (Command command : m_menus->itemCommands())
        connect(m_menus->item(command), &QAction::triggered, this,
                [this, command] { runCommand(command, Trigger::Menu); });
    connect(mainToolBar(), &KeyedToolBar::commandTriggered, this,
            [this](Command command) { runCommand(command, Trigger::MainToolbar); });
    connect(recordToolBar(), &KeyedToolBar::commandTriggered, this,
            [this](Command command) { runCommand(command, Trigger::RecordToolbar); });
    connect(navigationBar(), &KeyedToolBar::commandTriggered, this, [this](Command command) {
        // The bar is off while a slip is being edited; its keys must not move the form away either.
        if (navigationBar()->QWidget::isEnabled())
            runCommand(command, Trigger::RecordToolbar);
    });
    // The DOC menu rebuilds its list of open windows each time it opens, so the list is never
    // stale.
    connect(docMenu(), &QMenu::aboutToShow, this, &MainWindow::refreshWindowList);
    showKeysOnButtons();
}

// Only actions whose parent is the bar itself are kept. Any action actionsOf returns with another
// parent is left out and gets no key.
QList<QAction*> MainWindow::buttonsOf(Command command) const
{
    QList<QAction*> buttons;
    for (KeyedToolBar* bar : {mainToolBar(), recordToolBar(), navigationBar()})
        for (QAction* a : bar->actionsOf(command))
            if (a->parent() == bar)
                buttons << a;
    return buttons;
}

// Each command that has a shortcut gets the key written into its buttons' tooltips. Commands with
// a menu item already hold the key on that item, and setting it on the button as well would give
// two actions the same key, which Qt treats as ambiguous.
void MainWindow::showKeysOnButtons()
{
    for (const AppCommand& c : AppCommands::all()) {
        if (c.shortcut.isEmpty())
            continue;
        for (QAction* a : buttonsOf(c.id)) {
            a->setToolTip(AppCommands::toolTipWithKey(a->toolTip(), c.shortcut));
            // A command without a menu item is reached by its button's own key.
            if (c.menu.isEmpty())
                a->setShortcut(QKeySequence(c.shortcut));
        }
    }
}

KeyedToolBar* MainWindow::mainToolBar() const
{
    return m_toolbars->main();
}

KeyedToolBar* MainWindow::recordToolBar() const
{
    return m_toolbars->record();
}

KeyedToolBar* MainWindow::navigationBar() const
{
    return m_toolbars->navigation();
}

QMenu* MainWindow::docMenu() const
{
    return m_menus->doc();
}

const QList<QMenu*>& MainWindow::mainMenus() const
{
    return m_menus->mainMenus();
}

QAction* MainWindow::menuItem(const QString& name) const
{
    return m_menus->item(name);
}

QAction* MainWindow::menuItem(Command command) const
{
    return m_menus->item(command);
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusText->setText(text);
}

QString MainWindow::statusText() const
{
    return m_statusText->text();
}

// The login comes up with every menu and bar hidden; onLoggedIn brings main mode back.
void MainWindow::load()
{
    m_menus->setMenuShown(docMenu(), false);
    for (QMenu* menu : mainMenus())
        m_menus->setMenuShown(menu, false);
    mainToolBar()->hide();
    recordToolBar()->hide();
    navigationBar()->hide();

    // The running program's own version: ver.ini is only the record of it in the data folder.
    m_version = ProgramVersion::text();
    refreshCaption();

    DataFolder::makeSubfolders(m_session.dataDir);

    m_login = new LoginWindow(m_session);
    connect(m_login, &LoginWindow::loggedIn, this, &MainWindow::onLoggedIn);
    connect(m_login, &LoginWindow::closeRequested, this, &QWidget::close);
    // Kept in m_loginFrame so that eventFilter re-centres it when the area is resized. CenterChild
    // also switches the main menus off.
    m_loginFrame = m_mdi->addSubWindow(m_login, Qt::FramelessWindowHint);
    m_loginFrame->adjustSize();
    CenterChild(m_loginFrame);
    m_loginFrame->show();
    m_login->setFocus();

    setStatusText({});
}

// Returns false when the user declines, and closeEvent then keeps the window open.
bool MainWindow::unload()
{
    // Asked before anything changes: Cancel leaves the user exactly where they were, even in slip mode.
    if (!m_session.prompter.confirm(QStringLiteral("Konfirmasi keluar program"),
                                    QStringLiteral("Apakah anda yakin untuk keluar dari program")))
        return false;
    // An empty userId means nobody has logged in, so the menus and bars are left as the login set
    // them.
    if (!m_session.userId.isEmpty()) {
        mainToolBar()->show();
        recordToolBar()->hide();
        for (QMenu* menu : mainMenus())
            enableMenu(menu, true);
        m_menus->setMenuShown(docMenu(), false);
    }
    // The database is closed only once the exit is confirmed.
    m_session.db.close();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (unload())
        event->accept();
    else
        event->ignore();
}

// The main menus stay on the bar but switch off, and the main toolbar is hidden; enable_menu
// undoes both.
void MainWindow::disable_menu()
{
    for (QMenu* menu : mainMenus())
        enableMenu(menu, false);
    mainToolBar()->hide();
}

void MainWindow::enable_menu()
{
    for (QMenu* menu : mainMenus())
        enableMenu(menu, true);
    mainToolBar()->show();
}

// Any frame centred here also takes the main menus away.
void MainWindow::CenterChild(QMdiSubWindow* child)
{
    centre(child);
    disable_menu();
}

void MainWindow::centre(QMdiSubWindow* child)
{
    // A child larger than the room keeps its title bar reachable.
    const QRect room(QPoint(0, 0), m_mdi->viewport()->size());
    // Only the top-left corner of the rectangle WindowPlacement::within returns is used; the child
    // keeps its size.
    child->move(WindowPlacement::within(child->size(), room, 1.0 / 3.0).topLeft());
}

// The event is always passed on after the login frame and the status panel, whichever is showing,
// are placed again.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        if (m_loginFrame && !m_loginFrame->isHidden())
            centre(m_loginFrame);
        if (m_statusFrame && !m_statusFrame->isHidden())
            placeStatusPanel();
    }
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* MainWindow::openCentred(QWidget* content, bool enableMenusOnClose)
{
    // Held as a QPointer so it reads as null if that frame is gone by the time this one closes.
    const QPointer<QMdiSubWindow> before = m_mdi->activeSubWindow();
    QMdiSubWindow* frame = m_mdi->addSubWindow(content, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                            Qt::WindowCloseButtonHint);
    // With delete-on-close, closing the frame destroys it, and the destroyed signal below then
    // runs childClosed.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The bars a child hides give it their room: they go first, so the child is sized and
    // centred in the room it will have.
    disable_menu();
    if (layout())
        layout()->activate();
    frame->adjustSize();
    // The room between the main window's bars is all a child gets: what does not fit would lie
    // under the bars or past the screen's edge, out of reach.
    frame->resize(frame->size().boundedTo(m_mdi->viewport()->size()));
    CenterChild(frame);
    frame->show();
    m_mdi->setActiveSubWindow(frame);
    WindowKeys::install(content, [content] { ChildWindow::close(content); });
    if (enableMenusOnClose)
        m_menuHolders << frame;
    // The frame pointer is only compared in childClosed and never used as a frame, so it is
    // harmless that the object is already being destroyed.
    connect(frame, &QObject::destroyed, this, [this, frame, before] {
        childClosed(frame);
        // The area is still taking the closed frame down; the focus goes back once it is done.
        QTimer::singleShot(0, this, [this, before] {
            // Nothing is done when the earlier frame has closed or is hidden.
            if (!before || !before->isVisible())
                return;
            m_mdi->setActiveSubWindow(before);
            // Focus is moved only when it is not already somewhere inside the earlier frame.
            if (QWidget* shown = before->widget(); shown && !before->isAncestorOf(QApplication::focusWidget()))
                shown->setFocus(Qt::ActiveWindowFocusReason);
        });
    });
    return frame;
}

// The menus come back only when the last holder closes. With two holders open, closing one leaves
// a list of one, and nothing changes.
void MainWindow::childClosed(QMdiSubWindow* frame)
{
    const bool heldMenus = m_menuHolders.removeAll(frame) > 0;
    if (heldMenus && m_menuHolders.isEmpty())
        enable_menu();
}

// The first frame whose content has this object name is brought forward. Callers use the true
// result to avoid opening a second copy.
bool MainWindow::activateChild(const QString& objectName)
{
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        if (frame->widget() && frame->widget()->objectName() == objectName) {
            m_mdi->setActiveSubWindow(frame);
            return true;
        }
    return false;
}

// Permissions are set before main mode shows the bars, so refused buttons are already off when the
// toolbar appears.
void MainWindow::onLoggedIn(const LoginService::Result& user)
{
    m_loginFrame->hide();
    applyPermissions(user.division);
    setMainMode(true);

    // The status panel is made once and reused on every later login; only its contents are filled
    // again.
    if (!m_status) {
        m_status = new StatusPanel(m_session);
        m_statusFrame = m_mdi->addSubWindow(m_status, Qt::FramelessWindowHint);
    }
    m_status->fill(user.fullName, user.division);
    m_statusFrame->adjustSize();
    placeStatusPanel();
    m_statusFrame->show();
}

// Centred across the area with its top a third of the way down. In a 1000×600 area, a 400-wide
// panel goes to (300, 200); a panel wider than the area is held at x = 0.
void MainWindow::placeStatusPanel()
{
    if (!m_statusFrame)
        return;
    const QSize area = m_mdi->viewport()->size();
    m_statusFrame->move(qMax(0, qRound((area.width() - m_statusFrame->width()) / 2.0)), area.height() / 3);
}

// Only buttons on the main and record toolbars are switched here; menu items and the navigation
// bar are not. A refused menu command is stopped later in runCommand.
void MainWindow::applyPermissions(const QString& division)
{
    m_permissions = Permissions::forDivision(division);
    for (Command command : Commands::all())
        for (KeyedToolBar* bar : {mainToolBar(), recordToolBar()})
            for (QAction* a : bar->actionsOf(command))
                a->setEnabled(m_permissions.allows(command));
}

// Commands marked Ignored are left alone. WhileEditing commands are on exactly when editing is
// true, and all the others exactly when it is false. Menu items follow the editing state only,
// while record buttons also need the user's permission.
void MainWindow::SetToolbar(bool editing)
{
    for (const AppCommand& c : AppCommands::all()) {
        if (c.editing == AppCommand::Editing::Ignored)
            continue;
        const bool on = editing == (c.editing == AppCommand::Editing::WhileEditing);
        if (QAction* item = menuItem(c.id))
            item->setEnabled(on);
        for (QAction* button : recordToolBar()->actionsOf(c.id))
            button->setEnabled(on && m_permissions.allows(c.id));
    }
}

// The navigation bar goes off while editing; the handler in connectCommands checks this so the
// bar's keys are stopped as well.
void MainWindow::setEditing(bool editing)
{
    m_editing = editing;
    SetToolbar(editing);
    navigationBar()->setEnabled(!editing);
}

// Main menus are shown and enabled together, while the DOC menu and the record toolbar take the
// opposite state. The navigation bar is hidden in main mode but not shown here; openEntryForm
// shows it.
void MainWindow::setMainMode(bool main)
{
    for (QMenu* menu : mainMenus()) {
        m_menus->setMenuShown(menu, main);
        enableMenu(menu, main);
    }
    m_menus->setMenuShown(docMenu(), !main);
    mainToolBar()->setVisible(main);
    recordToolBar()->setVisible(!main);
    if (main)
        navigationBar()->hide();
}

void MainWindow::openEntryForm()
{
    // While a slip is being edited the form is already up and must not be reset; the toolbars
    // alone switch.
    const bool showForm = !m_editing;
    setMainMode(false);
    if (showForm) {
        navigationBar()->show();
        setStatusText(entryHint());
        showEntryForm();
    }
    // Runs whether or not the form was shown, so the buttons always match the current editing
    // state.
    SetToolbar(m_editing);
}

// The status panel is enabled and placed again only when leaving came from the toolbar and a panel
// exists.
void MainWindow::leaveSlipMode(bool fromToolbar)
{
    setMainMode(true);
    m_slips->closeForm();
    setStatusText({});
    if (fromToolbar && m_statusFrame) {
        m_statusFrame->setEnabled(true);
        placeStatusPanel();
    }
}

// A refused command shows the refusal message unless its row asks for quiet, and then does
// nothing. A row without a run handler also does nothing.
void MainWindow::runCommand(Command command, AppCommand::Trigger trigger)
{
    const AppCommand& row = AppCommands::row(command);
    if (!m_permissions.allows(command)) {
        if (!row.quietRefusal)
            m_session.prompter.message(QStringLiteral("Pabeka"), accessDeniedMessage());
        return;
    }
    if (row.run)
        row.run(*this, trigger);
}

// An unknown name runs nothing.
void MainWindow::runMenuCommand(const QString& name)
{
    if (const AppCommand* command = AppCommands::byName(name))
        runCommand(command->id, AppCommand::Trigger::Menu);
}

// A key the main bar does not know, or one with no command, runs nothing.
void MainWindow::runMainKey(const QString& key)
{
    if (const std::optional<Command> command = mainToolBar()->commandOf(key))
        runCommand(*command, AppCommand::Trigger::MainToolbar);
}

void MainWindow::runRecordKey(const QString& key)
{
    if (const std::optional<Command> command = recordToolBar()->commandOf(key))
        runCommand(*command, AppCommand::Trigger::RecordToolbar);
}

// With no record window open, the key is only written to the debug log.
void MainWindow::Navigate(const QString& key)
{
    if (RecordBrowser* browser = activeRecordBrowser())
        browser->navigate(key, m_session.prompter);
    else
        qCDebug(lcApp).noquote() << "navigation key" << key << "without a record window";
}

// The current frame wins when it holds a record browser. Otherwise the stacking order, whose last
// entry is the topmost, is walked downward for the first visible one.
RecordBrowser* MainWindow::activeRecordBrowser() const
{
    if (QMdiSubWindow* active = m_mdi->currentSubWindow())
        if (auto* browser = dynamic_cast<RecordBrowser*>(active->widget()))
            return browser;
    const QList<QMdiSubWindow*> frames = m_mdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
        if (auto* browser = dynamic_cast<RecordBrowser*>((*it)->widget()); browser && (*it)->isVisible())
            return browser;
    return nullptr;
}

// The caption reads "PABEKA - ", then the version, then the nama_bank and edinumber settings in
// brackets, and it is read again from the database on every call.
void MainWindow::refreshCaption()
{
    const Settings settings(m_session.db);
    setWindowTitle(QStringLiteral("PABEKA - ") + m_version + QStringLiteral(" ( ") +
                   settings.value(QStringLiteral("nama_bank")) + QStringLiteral(" - ") +
                   settings.value(QStringLiteral("edinumber")) + QStringLiteral(" ) "));
}

// Only one about window is kept; a second request brings the open one forward.
void MainWindow::showAbout()
{
    if (activateChild(QStringLiteral("fabout")))
        return;
    auto* about = new AboutWindow;
    const Settings settings(m_session.db);
    about->setBankValues(settings.value(QStringLiteral("nama_bank")), settings.value(QStringLiteral("cabang")),
                         settings.value(QStringLiteral("kode_bank")), settings.value(QStringLiteral("lokasi_bank")));
    // One window per text: asking again brings the open one forward. Each holds the menus like
    // the about window does, so closing the about window first leaves them off until it goes too.
    connect(about, &AboutWindow::aboutRequested, this, [this] {
        if (!activateChild(QStringLiteral("fabout1")))
            openCentred(AboutTextWindow::aboutText(m_session.dataDir));
    });
    connect(about, &AboutWindow::versionRequested, this, [this] {
        if (!activateChild(QStringLiteral("fversion")))
            openCentred(AboutTextWindow::versionHistory(m_session.dataDir));
    });
    openCentred(about);
}

// Entries from the last opening are marked with the windowList property and removed, separator
// included. They are deleted later rather than at once because the menu is about to show.
void MainWindow::refreshWindowList()
{
    QMenu* doc = docMenu();
    for (QAction* old : doc->actions())
        if (old->property("windowList").toBool()) {
            doc->removeAction(old);
            old->deleteLater();
        }
    const QList<QMdiSubWindow*> frames = m_mdi->subWindowList();
    bool first = true;
    for (QMdiSubWindow* frame : frames) {
        // Hidden frames, untitled frames and frames with no content are not listed.
        if (!frame->isVisible() || frame->windowTitle().isEmpty() || !frame->widget())
            continue;
        // The separator is added only once, before the first listed frame, so an empty list adds
        // nothing.
        if (first) {
            doc->addSeparator()->setProperty("windowList", true);
            first = false;
        }
        QAction* entry = doc->addAction(frame->windowTitle());
        entry->setProperty("windowList", true);
        entry->setCheckable(true);
        entry->setChecked(frame == m_mdi->activeSubWindow());
        // A QPointer, so an entry for a frame that closed before it was clicked does nothing.
        const QPointer<QMdiSubWindow> target(frame);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
    }
}

void MainWindow::showEntryForm()
{
    m_slips->showEntryForm();
}

void MainWindow::runEntryFormCommand(Command command, bool fromToolbar)
{
    m_slips->run(command, fromToolbar);
}

void MainWindow::endSlipRecord()
{
    m_slips->endRecord();
}

void MainWindow::slipCommonEnding()
{
    m_slips->commonEnding();
}

QMdiSubWindow* MainWindow::searchFrame() const
{
    for (QMdiSubWindow* frame : m_mdi->subWindowList()) {
        if (frame->widget() && frame->widget()->objectName() == QLatin1String("flistsspcp"))
            return frame;
    }
    return nullptr;
}

// An existing list is reused even if hideSearchWindow hid it. Report permissions are set only when
// the list is first made. Every call clears the list and runs the search again.
void MainWindow::showSearchWindow()
{
    QMdiSubWindow* frame = searchFrame();
    flistsspcp* list = frame ? qobject_cast<flistsspcp*>(frame->widget()) : nullptr;
    if (!list) {
        list = new flistsspcp(m_session);
        list->allowReport(ReportCatalog::Kind::Sspcp, m_permissions.allows(Command::PrintSlip));
        list->allowReport(ReportCatalog::Kind::Recap, m_permissions.allows(Command::RecapSlip));
        list->allowReport(ReportCatalog::Kind::Response, m_permissions.allows(Command::SlipResponses));
        connect(list, &flistsspcp::slipRequested, m_slips, &SlipModeController::showSlip);
        // The list belongs to slip mode: closing it leaves the main menus as they are.
        frame = openCentred(list, false);
    } else {
        frame->show();
        list->show();
        m_mdi->setActiveSubWindow(frame);
    }
    list->clearList();
    list->search();
    list->list()->setFocus();
}

// Only hidden, so the next showSearchWindow reuses the same list.
void MainWindow::hideSearchWindow()
{
    if (QMdiSubWindow* frame = searchFrame())
        frame->hide();
}

void MainWindow::startTranslator()
{
    // The translator's own window takes over until it is closed, as a build or a send does.
    if (!TranslatorRunner(m_session).openTranslator())
        qCWarning(lcApp).noquote() << "no translator program in" << m_session.translatorDir;
}

void MainWindow::showEdifactWindow()
{
    if (!activateChild(QStringLiteral("fedifactF")))
        openCentred(new EdifactWindow(m_session));
}

// A save changes the settings the caption and the translator check read, so both are refreshed.
void MainWindow::showSettingsWindow()
{
    if (activateChild(QStringLiteral("fpreference_envox")))
        return;
    auto* settings = new SettingsWindow(m_session);
    connect(settings, &SettingsWindow::saved, this, [this] {
        refreshCaption();
        if (m_status)
            m_status->checkTranslator();
    });
    openCentred(settings);
    // openCentred hid the main toolbar through disable_menu; this window shows it again.
    mainToolBar()->show();
}

void MainWindow::showUsersWindow()
{
    if (!activateChild(QStringLiteral("Fuser_list")))
        openCentred(new UsersWindow(m_session));
}

void MainWindow::showAuditWindow()
{
    if (!activateChild(QStringLiteral("faudit")))
        openCentred(new AuditWindow(m_session));
}

void MainWindow::showGroupsWindow()
{
    if (!activateChild(QStringLiteral("fDok_dasar")))
        openCentred(new fDok_dasar(m_session));
}

void MainWindow::showKpbcWindow()
{
    if (!activateChild(QStringLiteral("fdata_kpbc")))
        openCentred(new fdata_kpbc(m_session));
}

void MainWindow::showImporterWindow()
{
    if (!activateChild(QStringLiteral("fdata_importir")))
        openCentred(new fdata_importir(m_session));
}

// The loop does not stop at the first match, so if several maintenance frames were open the last
// one listed becomes the window. The tab is then chosen on it, whether it was new or already open.
void MainWindow::showMaintenanceWindow(int tab)
{
    MaintenanceWindow* window = nullptr;
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        if (auto* open = qobject_cast<MaintenanceWindow*>(frame->widget())) {
            m_mdi->setActiveSubWindow(frame);
            window = open;
        }
    if (!window) {
        window = new MaintenanceWindow(m_session);
        openCentred(window);
    }
    window->showTab(tab);
}

void MainWindow::compactDatabase()
{
    CompactCommand::run(m_session, this);
}

void MainWindow::Batal()
{
    // The entry form is found by its CAR box, whichever window class holds it.
    const QWidget* carBox = m_mdi->findChild<QWidget*>(QStringLiteral("txtCAR"));
    SlipRoad road(m_session);
    EdifactSingle::cancel(road, carBox ? carBox->property("text").toString() : QString());
}
