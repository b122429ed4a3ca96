#pragma once
#include <QWidget>

class CheckBoxList;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// The tabs of the maintenance window that work on stored slips received between two dates:
// "&Backup" (into a .DAT file), "&Delete" (slips not past READY) and "Eksport &Flat" (into a flat
// file). Each has the two date pickers, "&Cari", the check-box list with its row count, "Select
// &All" and "&UnSelect All", and its own command; backup and export also the destination folder.
class SlipSearchTab : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Backup, Delete, Export };

    SlipSearchTab(Session& session, Kind kind, QWidget* parent = nullptr);

    // Both date pickers to today, as the main window's commands open the tab.
    void resetDates();
    CheckBoxList* list() const { return m_list; }
    QLineEdit* destination() const { return m_destination; }

public slots:
    void search();
    void runCommand();
    void chooseFolder();

private:
    Session& m_session;
    Kind m_kind;
    QDateEdit* m_from;
    QDateEdit* m_to;
    CheckBoxList* m_list;
    QLabel* m_count;
    QLineEdit* m_destination = nullptr;
};
