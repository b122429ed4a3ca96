#pragma once
#include <QWidget>

class QTabWidget;
class SlipSearchTab;
class StagedFileTab;
struct Session;

// `Fmaintenance`, the window "Maintenance": restore, backup, delete, flat import of both
// generations, flat export, compact and repair, and the whole branch, one tab each in this order. The main window's
// Maintenance commands open it on a tab through showTab(); clicking a tab does the same as the
// command of that tab. Closing it (also by "&Tutup" or Escape) empties the staging tables.
class MaintenanceWindow : public QWidget
{
    Q_OBJECT

public:
    enum Tab { Restore, Backup, Delete, Import55, Export, Compact, Import60, Branch };

    explicit MaintenanceWindow(Session& session, QWidget* parent = nullptr);

    // Selects the tab and does what its command does: the backup, delete and export tabs set both
    // dates to today and search; the compact tab compacts (after its question).
    void showTab(int tab);

    QTabWidget* tabs() const { return m_tabs; }
    SlipSearchTab* searchTab(int tab) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void activate(int tab);
    void closeWindow();

    Session& m_session;
    QTabWidget* m_tabs;
};
