#pragma once
#include "slips/SlipEntry.h"
#include "slips/SlipFieldRules.h"
#include "slips/ui/InfoWindow.h"
#include "widgets/RecordBrowser.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class EntryFormPanel;
class QLineEdit;
class QScrollArea;
struct Session;

// The slip entry form `fsspcp2`: one slip at a time on a tall scrolling panel. The window is thin:
// it copies its controls into the slip logic (SlipEntry) before a call that reads the form, and
// shows what the logic holds after every call. The public operations are those the main window
// calls by name; navigation comes in through RecordBrowser.
//
// Locked (browsing) the boxes take no typing and are grey; unlocked they are white and every box
// runs its input rules on typing, entering and leaving. After a save the validation report opens
// in the result window "Info".
class EntryForm : public QWidget, public RecordBrowser
{
    Q_OBJECT

public:
    EntryForm(Session& session, QWidget* parent = nullptr);
    ~EntryForm() override;

    SlipEntry& entry() { return m_entry; }

    // (Re)opens the row set on `car` (the first row when "" or not found); an empty table starts a
    // new slip. Shows nothing by itself.
    void OpenForm(const QString& car);
    void FromList(const QString& car);
    void newRecord();
    void EditRecord();
    void Undo();
    SlipEntry::SaveResult saveFields();
    bool IsEdit() const { return m_entry.IsEdit(); }
    bool IsNew() const { return m_entry.IsNew(); }
    bool copyField();
    void EndRecord();
    QString getCAR() const { return m_entry.getCAR(); }

    // The form became the one the user works in: locked, the row shown, the maker's name filled.
    void activate();
    void lockForm(bool locked);
    bool isLocked() const { return m_locked; }
    // What a box, list or label of the form shows now.
    QString fieldText(const QString& name) const;
    void focusField(const QString& name);
    // Values chosen in a lookup window, by control name; the office and payer rules follow.
    void applyChosen(const QMap<QString, QString>& values);
    // The result window of the last save while it is open.
    InfoWindow* infoWindow() const { return m_info; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // RecordBrowser
    void first() override;
    void previous() override;
    void next() override;
    void last() override;
    bool atStart() const override;
    bool atEnd() const override;
    void showFields() override;

signals:
    // F1 on an unlocked box that has a lookup list.
    void lookupRequested(const QString& control, SlipFieldRules::Lookup lookup);
    // "&History Respon": the slip reference its responses carry.
    void historyRequested(const QString& nomRef);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    // Controls -> logic, logic -> controls.
    void collect();
    void present();
    void applyVisibility();
    void boxEdited(QLineEdit* box, const QString& text);
    void boxEntered(QLineEdit* box);
    void boxLeft(QLineEdit* box);
    void paintBox(QWidget* box, bool focused);
    bool scrollKey(int key);
    void openInfo(const QString& report);

    Session& m_session;
    SlipEntry m_entry;
    QScrollArea* m_scroll = nullptr;
    EntryFormPanel* m_panel = nullptr;
    QPointer<InfoWindow> m_info;
    bool m_locked = true;
    bool m_presenting = false;
};
