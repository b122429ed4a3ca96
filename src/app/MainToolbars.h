#pragma once

class KeyedToolBar;
class QMainWindow;
class QMenu;

// Builds the main window's three toolbars: the main toolbar `Toolbar1` (with the drop-downs of
// its data and setting buttons), the record toolbar `Toolbar2` and the vertical navigation bar
// `tbNavigasi`. Positions, keys, captions, tooltips and the command each button runs are fixed
// here; the main window runs the commands, decides who may and when a toolbar shows.
class MainToolbars
{
public:
    explicit MainToolbars(QMainWindow* window);

    KeyedToolBar* main() const { return m_main; }
    KeyedToolBar* record() const { return m_record; }
    KeyedToolBar* navigation() const { return m_navigation; }
    // Drop-down entries carry keys as well: "mdata_kpbc", "mdata_importir" and "preference", "group".

private:
    KeyedToolBar* m_main = nullptr;
    KeyedToolBar* m_record = nullptr;
    KeyedToolBar* m_navigation = nullptr;
    QMenu* m_dataMenu = nullptr;
    QMenu* m_preferenceMenu = nullptr;
};
