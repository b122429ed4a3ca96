#pragma once
#include "login/Command.h"
#include "reports/ReportCatalog.h"
#include "slips/SlipFieldRules.h"

#include <QObject>
#include <QPointer>

class EntryForm;
class MainWindow;
class QMdiSubWindow;
class QWidget;
struct Session;

// The slip mode of the main window: opens the entry form and carries out the DOC menu, the
// record toolbar and the function keys on it. The main window keeps the editing flag and the
// toolbars; this class decides, per command, what the form does and what the flag becomes, and
// ends every record-toolbar command the same way: SetToolbar with the flag, the form locked
// while nothing is being edited and unlocked while something is.
class SlipModeController : public QObject
{
    Q_OBJECT

public:
    SlipModeController(MainWindow& window, Session& session);

    // Brings the entry form to the top, creating and opening it on the newest slip when needed.
    void showEntryForm();
    // One command of the entry form (new, edit, undo, save, copy, build or cancel, print,
    // preprint, recap, responses), then the common ending; `fromToolbar` when a record-toolbar
    // button sent it.
    void run(Command command, bool fromToolbar);
    // The form ends its record handling.
    void endRecord();
    // Ends the form's record handling and closes it.
    void closeForm();
    // SetToolbar with the editing flag, then the form's lock to match.
    void commonEnding();

    EntryForm* form() const;
    // The entry form shows the slip with this CAR (chosen in the search list). A slip being
    // edited is not replaced: the form only comes to the front.
    void showSlip(const QString& car);

    static QString printMissingMessage();
    static QString recapMissingMessage();
    static QString responseMissingMessage();

private:
    void newSlip();
    void editSlip();
    void undo();
    void save(bool fromToolbar);
    void copy();
    void buildOrCancel();
    void report(ReportCatalog::Kind kind);
    void startOnEmptyTable();
    bool slipShown() const;
    void openLookup(const QString& control, const SlipFieldRules::Lookup& lookup);
    void openHistory(const QString& nomRef);
    // When `window` (a lookup, the history) closes, the main window is active again and `control`
    // of the form (if any) has the focus.
    void backToTheFormWhenClosed(QWidget* window, const QString& control);

    MainWindow& m_window;
    Session& m_session;
    QPointer<QMdiSubWindow> m_frame;
};
