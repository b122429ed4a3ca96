#pragma once
#include "admin/DocumentCodeGroups.h"
#include "admin/ui/AdminWindow.h"

class CheckBoxList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// `fDok_dasar`, "Groups Dokumen Dasar": the payment (document) codes with their groups. The list
// shows the active or the inactive codes (CbxGroup); the ticked codes are switched on ("Aktif")
// or off ("Not Aktif"), and their groups with them, or deleted ("Delete"). "Add" opens the panel
// FrmAdd below the list for a new code in an active group or in a new group. Typing in txtCari
// narrows the list; rows that leave the list lose their tick, so a command never touches a code
// the user cannot see.
class fDok_dasar : public AdminWindow
{
    Q_OBJECT

public:
    explicit fDok_dasar(Session& session, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }
    bool addPanelShown() const;
    // The rows the search leaves visible.
    int visibleRowCount() const;

public slots:
    // Reads the list again with the filter CbxGroup shows.
    void reload();
    void activateChecked();
    void deactivateChecked();
    void deleteChecked();
    // "Add": the add panel with the active groups.
    void showAddPanel();
    // "Save" of the add panel.
    void saveNewCode();
    void selectAllShown();
    void unselectAll();

private:
    void switchChecked(bool active);
    void showFilterButtons();
    void applySearch();
    void hideAddPanel();
    void setNewGroup(bool newGroup);
    // Back to the state of a window just opened: the active codes, the panel hidden.
    void reloadAsOpened();

    DocumentCodeGroups m_codes;
    CheckBoxList* m_list;
    QLineEdit* m_search;
    QComboBox* m_filter;
    QPushButton* m_activate;
    QPushButton* m_deactivate;
    QGroupBox* m_addPanel;
    QComboBox* m_groups;
    QCheckBox* m_newGroup;
    QLineEdit* m_newGroupCode;
    QLineEdit* m_newGroupName;
    QWidget* m_newGroupFields;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QCheckBox* m_kinds[4];
    QPushButton* m_saveCode;
};
