# Precompiled headers: the Qt headers nearly every file includes are parsed once per library (and
# once per test folder) instead of once per file. A library that links widgets gets the widget
# headers too. Test programs of one folder share one precompiled header: they are built with the
# same libraries and so the same definitions (QtTest's headers change with QT_WIDGETS_LIB).
# <QApplication> stays out: it brings the X11 names (Display, Window...) into every file.
option(PABEKA_PCH "Precompile the Qt headers of every library and test folder" ON)

set(PABEKA_PCH_CORE
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLoggingCategory> <QMap>
    <QObject> <QSet> <QString> <QStringList> <QVariant> <QVariantList> <QVariantMap>
    <algorithm> <functional> <memory> <vector>)
set(PABEKA_PCH_WIDGETS
    ${PABEKA_PCH_CORE}
    <QAction> <QCheckBox> <QComboBox> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QMenu> <QMessageBox> <QPushButton>
    <QTabWidget> <QTreeView> <QVBoxLayout> <QWidget>)

# True in `out` when any of the libraries named is a widget library.
function(pabeka_links_widgets out)
    set(_widgets FALSE)
    foreach(lib ${ARGN})
        if(lib STREQUAL "Qt6::Widgets" OR lib STREQUAL "pabeka_widgets" OR lib STREQUAL "pabeka_app"
           OR lib MATCHES "_ui$")
            set(_widgets TRUE)
        endif()
    endforeach()
    set(${out} ${_widgets} PARENT_SCOPE)
endfunction()

# Gives `target` a precompiled header of its own, for the libraries it links.
function(pabeka_precompile target)
    if(NOT PABEKA_PCH)
        return()
    endif()
    pabeka_links_widgets(_widgets ${ARGN})
    if(_widgets)
        target_precompile_headers(${target} PRIVATE ${PABEKA_PCH_WIDGETS})
    else()
        target_precompile_headers(${target} PRIVATE ${PABEKA_PCH_CORE})
    endif()
endfunction()

# The test programs `targets` of one folder, built with the libraries `libs`: the first hosts the
# precompiled header (with QtTest), the others reuse it.
function(pabeka_precompile_tests targets libs)
    if(NOT PABEKA_PCH OR NOT targets)
        return()
    endif()
    list(GET targets 0 _host)
    pabeka_links_widgets(_widgets ${libs})
    if(_widgets)
        target_precompile_headers(${_host} PRIVATE ${PABEKA_PCH_WIDGETS} <QtTest>)
    else()
        target_precompile_headers(${_host} PRIVATE ${PABEKA_PCH_CORE} <QtTest>)
    endif()
    list(REMOVE_AT targets 0)
    foreach(t ${targets})
        target_precompile_headers(${t} REUSE_FROM ${_host})
    endforeach()
endfunction()
