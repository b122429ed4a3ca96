/*
 * Builds the Maintenance window: a tab widget with eight pages, a "&Tutup" button and an Escape
 * shortcut. Tabs are added in the same order as the Tab enum, because activate and searchTab look
 * tabs up by index and compare against Compact. Changing to a tab, or clicking the tab already
 * shown, calls activate, which runs a search or a compact. Closing the window by any route ends in
 * closeEvent, which empties the staging tables.
 */
#include "maintenance/ui/MaintenanceWindow.h"

#include "maintenance/StagingArea.h"
#include "maintenance/ui/BranchTab.h"
#include "maintenance/ui/CompactCommand.h"
#include "maintenance/ui/MaintenanceWidgets.h"
#include "maintenance/ui/SlipSearchTab.h"
#include "maintenance/ui/StagedFileTab.h"

#include "core/Session.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The compact page holds only an explanation and one button. The lambda keeps a reference to the
// session, so the session must outlive the tab.
QWidget* compactTab(Session& session, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    auto* text = new QLabel(
        QStringLiteral("Compact & Repair memeriksa database, menyimpan salinannya di folder Backup, lalu "
                       "memadatkannya.\nPastikan tidak ada program Pabeka lain yang sedang memakai database ini."),
        tab);
    text->setWordWrap(true);
    auto* run = MaintenanceWidgets::button(QStringLiteral("cmdCompact"), QStringLiteral("&Compact && Repair"), tab);
    QObject::connect(run, &QPushButton::clicked, tab, [&session, tab] { CompactCommand::run(session, tab); });
    auto* row = new QHBoxLayout;
    row->addWidget(run);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addStretch(1);
    return tab;
}
} // namespace

MaintenanceWindow::MaintenanceWindow(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("Fmaintenance"));
    setWindowTitle(QStringLiteral("Maintenance"));
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // The order of the add calls fixes each tab's index. For example, the compact tab is the sixth
    // one added, so its index is 5, which is Tab::Compact.
    const auto add = [this](QWidget* tab, const char* name, const QString& caption) {
        tab->setObjectName(QString::fromLatin1(name));
        m_tabs->addTab(tab, caption);
    };
    // Each tab's own command keeps its letter ("&Restore", "&Backup", "&Impor", ...); the tabs take
    // letters that none of them and none of the main window's menus (&File, &Edi, &Option,
    // &Help) has, so every Alt key of the window does one thing.
    add(new StagedFileTab(session, StagedFileTab::Kind::Restore, m_tabs), "tabRestore", QStringLiteral("Re&store"));
    add(new SlipSearchTab(session, SlipSearchTab::Kind::Backup, m_tabs), "tabBackup", QStringLiteral("Backu&p"));
    add(new SlipSearchTab(session, SlipSearchTab::Kind::Delete, m_tabs), "tabDelete", QStringLiteral("&Delete"));
    add(new StagedFileTab(session, StagedFileTab::Kind::Import55, m_tabs), "tabImport55",
        QStringLiteral("Import Flat &5.5"));
    add(new SlipSearchTab(session, SlipSearchTab::Kind::Export, m_tabs), "tabExport", QStringLiteral("E&ksport Flat"));
    add(compactTab(session, m_tabs), "tabCompact", QStringLiteral("Co&mpact && Repair DB"));
    add(new StagedFileTab(session, StagedFileTab::Kind::Import60, m_tabs), "tabImport60",
        QStringLiteral("Import FLAT &6.0"));
    add(new BranchTab(session, m_tabs), "tabCabang", QStringLiteral("Caban&g"));

    auto* close = new QPushButton(QStringLiteral("&Tutup"), this);
    close->setObjectName(QStringLiteral("cmdTutup"));
    close->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    setMinimumSize(1300, 520);

    connect(close, &QPushButton::clicked, this, &MaintenanceWindow::closeWindow);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With WidgetWithChildrenShortcut, Escape works wherever the focus is inside this window or
    // its tabs, and does nothing while focus is in another window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &MaintenanceWindow::closeWindow);
    // A tab chosen by click or key runs its command; a click on the tab already shown repeats it.
    connect(m_tabs, &QTabWidget::currentChanged, this, &MaintenanceWindow::activate);
    // Clicking the current tab does not emit currentChanged, so this handler covers that case.
    // Clicking a different tab is left to currentChanged, which keeps the command from running
    // twice.
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == m_tabs->currentIndex())
            activate(index);
    });
}

SlipSearchTab* MaintenanceWindow::searchTab(int tab) const
{
    // Returns null for tabs that are not SlipSearchTab, such as the restore or compact tab.
    // activate relies on this to tell the kinds of tab apart.
    return qobject_cast<SlipSearchTab*>(m_tabs->widget(tab));
}

void MaintenanceWindow::showTab(int tab)
{
    // Setting the index that is already current emits no signal, so activate is called directly in
    // that case.
    if (m_tabs->currentIndex() != tab)
        m_tabs->setCurrentIndex(tab); // runs activate()
    else
        activate(tab);
}

void MaintenanceWindow::activate(int tab)
{
    // Search tabs go back to today's dates and search again. The compact tab asks its question and
    // compacts. The other tabs do nothing when chosen.
    if (SlipSearchTab* search = searchTab(tab)) {
        search->resetDates();
        search->search();
    } else if (tab == Compact) {
        CompactCommand::run(m_session, this);
    }
}

void MaintenanceWindow::closeWindow()
{
    // Inside the main window the frame goes, and with it the window; its closing gives the main
    // window its menus back.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void MaintenanceWindow::closeEvent(QCloseEvent* event)
{
    // The staged slips and responses are cleared on every close, so the next time the window opens
    // no tab shows rows from an earlier file.
    StagingArea staging(m_session.db);
    staging.clearSlips();
    staging.clearResponses();
    QWidget::closeEvent(event);
}
