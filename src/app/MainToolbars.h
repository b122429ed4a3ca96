#pragma once

class KeyedToolBar;
class QMainWindow;
class QMenu;

// Builds the main window's three toolbars: the main toolbar `Toolbar1` (with the drop-downs of
// its data and setting buttons), the record toolbar `Toolbar2` and the vertical navigation bar
// `tbNavigasi`. Positions, keys, captions and tooltips are fixed here; the main window decides
// what a key does and when a toolbar shows.
class MainToolbars
{
public:
    explicit MainToolbars(QMainWindow* window);

    KeyedToolBar* main() const { return m_main; }
    KeyedToolBar* record() const { return m_record; }
    KeyedToolBar* navigation() const { return m_navigation; }
    // Drop-down entries carry keys as well: "mdata_kpbc", "mdata_importir" and "preference", "group".
    QMenu* dataMenu() const { return m_dataMenu; }
    QMenu* preferenceMenu() const { return m_preferenceMenu; }

private:
    QMenu* addDropDown(const char* buttonKey, const char* firstCaption, const char* firstKey, const char* secondCaption,
                       const char* secondKey);

    KeyedToolBar* m_main = nullptr;
    KeyedToolBar* m_record = nullptr;
    KeyedToolBar* m_navigation = nullptr;
    QMenu* m_dataMenu = nullptr;
    QMenu* m_preferenceMenu = nullptr;
};
