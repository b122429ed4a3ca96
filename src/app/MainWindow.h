#pragma once
#include "app/AppCommands.h"
#include "login/LoginService.h"
#include "login/Permissions.h"

#include <QMainWindow>
#include <memory>

class KeyedToolBar;
class LoginWindow;
class MainMenus;
class MainToolbars;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class RecordBrowser;
class SlipModeController;
class StatusPanel;
struct Session;

// The frame `MDIForm1` in which every window of the program opens as a child. Main mode shows
// &File, &Edi, &Option, &Help and the main toolbar; slip mode (the entry form) shows DOC, the
// record toolbar and the navigation bar. The window opens child windows and connects commands;
// the work itself belongs to the windows it opens and to the logic libraries.
//
// Access: the login's Permissions decide, for the rest of the login, which toolbar buttons are
// on and which commands run. A command the user may not run refuses with accessDeniedMessage()
// whatever way it was started (menu item, key, button, drop-down entry); its buttons are off.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Prepares the window after the start sequence: caption, data sub-folders, login window.
    void load();
    // The exit question; true (connection closed) when the program may end.
    bool unload();

    void disable_menu();
    void enable_menu();
    // Places a child horizontally centred at one third of the free height, then disable_menu().
    void CenterChild(QMdiSubWindow* child);
    // Shows `content` as a centred child with the keys of a dialog (Enter presses the focused or
    // default button, Escape closes it). The main menus stay disabled while any child opened with
    // `enableMenusOnClose` is open; closing the last of them calls enable_menu(). Closing a child
    // gives the focus back to the window that was active before it opened.
    QMdiSubWindow* openCentred(QWidget* content, bool enableMenusOnClose = true);
    // Brings the open child whose content is named `objectName` to the front; false when none is open.
    bool activateChild(const QString& objectName);
    // Enables the slip-mode commands for the editing flag; buttons of refused commands stay off.
    void SetToolbar(bool editing);
    // Runs a navigation-bar key on the active child window's rows (when it has any).
    void Navigate(const QString& key);
    // The single cancel of the slip the entry form shows (its txtCAR box): the translator takes
    // the slip's queued message back and the slip is READY again.
    void Batal();

    bool isEditing() const { return m_editing; }
    // Sets the editing flag, the slip-mode commands that follow it, and the navigation bar
    // (usable only while nothing is being edited).
    void setEditing(bool editing);
    void setStatusText(const QString& text);
    QString statusText() const;
    QString versionText() const { return m_version; }

    KeyedToolBar* mainToolBar() const;
    KeyedToolBar* recordToolBar() const;
    KeyedToolBar* navigationBar() const;
    QMenu* docMenu() const;
    const QList<QMenu*>& mainMenus() const;
    QAction* menuItem(const QString& name) const;
    QAction* menuItem(Command command) const;
    // The toolbar buttons (not drop-down entries) that run `command`, on all three bars.
    QList<QAction*> buttonsOf(Command command) const;
    // What the logged-in user may do; nothing before a login.
    const Permissions& permissions() const { return m_permissions; }
    QMdiArea* mdiArea() const { return m_mdi; }
    LoginWindow* loginWindow() const { return m_login; }
    StatusPanel* statusPanel() const { return m_status; }

    static QString accessDeniedMessage();
    static QString entryHint();

public slots:
    // Runs a command when the permissions allow it; otherwise says accessDeniedMessage() (unless
    // the command refuses quietly) and does nothing.
    void runCommand(Command command, AppCommand::Trigger trigger);
    // A menu item by its name ("medifact", "xRekap", ...).
    void runMenuCommand(const QString& name);
    // A key of the main toolbar or of its drop-downs, as if its button were clicked.
    void runMainKey(const QString& key);
    // A key of the record toolbar, as if its button were clicked.
    void runRecordKey(const QString& key);

    // --- what the rows of the command table (AppCommands) run ---
    void openEntryForm();
    void leaveSlipMode(bool fromToolbar);
    // One command of the entry form (see SlipModeController::run).
    void runEntryFormCommand(Command command, bool fromToolbar = false);
    // The entry form ends its record handling.
    void endSlipRecord();
    // SetToolbar with the editing flag and the form's lock to match.
    void slipCommonEnding();
    void showAbout();
    void showEdifactWindow();
    void showCommunicationWindow();
    void startTranslator();
    // "Pencarian": the one search list, emptied, shown and searching at once.
    void showSearchWindow();
    // Hides the search list (a report of the shown slip is on screen, or a slip was opened).
    void hideSearchWindow();
    // The settings window; the toolbar stays in reach while it is open, and a save shows at once
    // in the caption and the status panel's translator warning.
    void showSettingsWindow();
    void showGroupsWindow();
    void showKpbcWindow();
    void showImporterWindow();
    // The maintenance window on one of its tabs (a single window: opened once, then brought up).
    void showMaintenanceWindow(int tab);
    void compactDatabase();
    void showUsersWindow();
    void showAuditWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void onLoggedIn(const LoginService::Result& user);
    // The division's permissions for the rest of the login, and the main toolbar to match.
    void applyPermissions(const QString& division);
    void setMainMode(bool main);
    void centre(QMdiSubWindow* child);
    void placeStatusPanel();
    // "PABEKA - version ( bank name - EDI number ) " from the settings as they are now.
    void refreshCaption();
    void refreshWindowList();
    RecordBrowser* activeRecordBrowser() const;
    QMdiSubWindow* searchFrame() const;
    void showEntryForm();
    // Puts every command's key on the toolbar buttons that run it: as the button's shortcut for a
    // command without a menu item, and in front of every such button's tooltip.
    void showKeysOnButtons();
    void childClosed(QMdiSubWindow* frame);

    Session& m_session;
    QMdiArea* m_mdi = nullptr;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<MainToolbars> m_toolbars;
    QLabel* m_statusText = nullptr;
    LoginWindow* m_login = nullptr;
    QMdiSubWindow* m_loginFrame = nullptr;
    StatusPanel* m_status = nullptr;
    QMdiSubWindow* m_statusFrame = nullptr;
    QString m_version;
    bool m_editing = false;
    // Centred children that hold the main menus disabled while they are open.
    QList<QMdiSubWindow*> m_menuHolders;
    Permissions m_permissions;
    SlipModeController* m_slips = nullptr;
};
