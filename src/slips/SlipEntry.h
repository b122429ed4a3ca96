#pragma once
#include "slips/ResponseHistory.h"
#include "slips/SlipFieldRules.h"
#include "slips/SlipFormValues.h"
#include "slips/SlipRowSet.h"

#include <QString>

struct Session;

// Everything the slip entry form does, without the window. The window keeps its controls and
// this object's values() in step: it copies the controls into values() before a call that reads
// the form (saveFields, the picker and field events) and shows values() after every call. All
// messages go through the session's prompter, titled "Pabeka".
//
// The form browses all slips through TopRs(), newest receipt date first; IsNew() is true while a
// new slip is being entered and IsEdit() while the shown one is being changed. Numbering: a new
// slip proposes setting No_sspcp as six digits, passing over numbers already used that day and
// starting again at 1 after 999999 (SlipNumbering), and only saving a new slip advances the
// setting, so abandoning one uses up no number. Several workstations may propose the same number;
// the save takes it from the counter inside its transaction, with every other workstation kept
// out, so a slip saved with the proposed number gets the next free one when another workstation
// saved that number first. A number the user typed instead is kept as typed.
//
// A save is one transaction: the row, its CAR, the slip count, the numbering setting, the save
// log row in log_sspcp, the audit row and the status the validation gives either all land or none does. A save
// touches the one row and never the rest of the table.
class SlipEntry
{
public:
    struct SaveResult
    {
        bool saved = false;
        QString status; // "READY" or "EDIT" after a save
        QString report; // the validation report for the result window "Info"
        QString focus;  // objectName of the box that should take the focus; "" for none
    };

    explicit SlipEntry(Session& session);

    SlipRowSet& TopRs() { return m_rows; }
    SlipFormValues& values() { return m_values; }
    const SlipFormValues& values() const { return m_values; }
    bool IsNew() const { return m_isNew; }
    bool IsEdit() const { return m_isEdit; }

    // (Re)opens the row set; stands on the first row with `car` when it is given and found, else
    // on the first row. An empty table starts a new slip.
    void OpenForm(const QString& car);
    // Closes the row set, opens it on `car` and shows that row.
    void FromList(const QString& car);
    // Shows the current row in values().
    void showFields();
    // The form became active: shows the row and the logged-in user's full name ("Dibuat Oleh").
    void activated();
    void newRecord();
    void EditRecord();
    // Abandons the change and shows the row whose CAR is in the form's CAR box again (the newest
    // when it is gone; an empty form when no slip is stored).
    void Undo();
    SaveResult saveFields();
    // CAR of the current row; "" while a new slip is entered or there is no row.
    QString getCAR() const;
    // Whether the shown slip has had an answer from customs: its response kind is set and is not
    // the "no response yet" kind. A new slip has none.
    bool hasResponse() const;
    // Starts a new slip as a copy of the current row (see SlipCopier). Like any new slip it is
    // written only by saveFields, and Undo leaves nothing behind; saving it does not advance the
    // reference counter, since its reference is typed by the user.
    bool copyField();
    void EndRecord();

    // Picker events.
    void receiptKindChosen();
    void groupChosen();
    void paymentCodeChosen();
    void periodicClicked(bool checked);

    // Box events: the box's new text and state. Each also updates values() -- the box itself
    // and any box its rule fills (office name, payer, total, taxpayer numbers of lines 16/18/19).
    SlipFieldRules::Outcome fieldChanged(const QString& control, const QString& text, int caret);
    SlipFieldRules::Outcome fieldEntered(const QString& control, const QString& text);
    SlipFieldRules::Outcome fieldLeft(const QString& control, const QString& text);
    void recomputeTotal();

    // The responses of the slip whose bank code, location, reference and receipt date the boxes hold.
    QList<ResponseHistory::Row> responseHistory();

    static QString emptyReferenceMessage();
    static QString duplicateMessage();

private:
    void fail(const QString& why);
    void abandonNew();
    // Inside the save's transaction: gives a new slip that kept the proposed reference the
    // counter's number and moves the counter on. False, with the message shown, when it cannot.
    bool takeReference(SlipRecord& record);

    Session& m_session;
    SlipRowSet m_rows;
    SlipFormValues m_values;
    bool m_isNew = false;
    bool m_isEdit = false;
    // What the pending new slip starts from: nothing, or the stored slip it copies.
    SlipRecord m_newBase;
    bool m_isCopy = false;
    // The reference newRecord proposed for the pending new slip.
    QString m_proposed;
};
