#pragma once
#include <QWidget>

class CheckBoxList;
class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// The tabs of the maintenance window that take slips from a file: "&Restore" (a backup .DAT
// file, with the slips' responses), "Imp&ort Flat 5.5" and "Import FLAT 6.0" (SSPCP flat files).
// Each has the path box, "..." (a file dialog), "Lihat..." (reads the file into the staging
// tables), the check-box list with its row count, and the command that copies the ticked slips.
class StagedFileTab : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Restore, Import55, Import60 };

    StagedFileTab(Session& session, Kind kind, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }
    QLineEdit* path() const { return m_path; }
    QPushButton* command() const { return m_command; }

public slots:
    void chooseFile();
    void readFile();
    void runCommand();
    // The staged slips as they are now.
    void refill();

private:
    void followSelection();

    Session& m_session;
    Kind m_kind;
    QLineEdit* m_path;
    CheckBoxList* m_list;
    QLabel* m_count;
    QPushButton* m_command;
};
