/*
 * Serves the backup, delete and export tabs with one class chosen by Kind. The constructor builds
 * a date row, the slip list and a bottom row. Only backup and export also get a destination box,
 * so m_destination stays null for delete, and only the non-delete branches use it. search asks
 * SlipLists for the rows of the tab's kind between the two dates and shows them. runCommand passes
 * the keys of the ticked rows to SlipBackup, SlipDeletion or FlatExport.
 */
#include "maintenance/ui/SlipSearchTab.h"

#include "core/Clock.h"
#include "core/Session.h"
#include "maintenance/FlatExport.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipDeletion.h"
#include "maintenance/SlipLists.h"
#include "maintenance/ui/MaintenanceWidgets.h"
#include "maintenance/ui/WorkProgressDialog.h"
#include "widgets/CheckBoxList.h"
#include "widgets/EnterSearches.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Export leaves the switch and reaches the final return, so export gets exportColumns.
QStringList columnsOf(SlipSearchTab::Kind kind)
{
    switch (kind) {
    case SlipSearchTab::Kind::Backup:
        return SlipLists::backupColumns();
    case SlipSearchTab::Kind::Delete:
        return SlipLists::deleteColumns();
    case SlipSearchTab::Kind::Export:
        break;
    }
    return SlipLists::exportColumns();
}

// Dates are shown as day/month/year with a calendar popup, for example 05/03/2024.
QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}
} // namespace

SlipSearchTab::SlipSearchTab(Session& session, Kind kind, QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind), m_from(datePicker(QStringLiteral("dtFrom"), this)),
      m_to(datePicker(QStringLiteral("dtTo"), this)), m_list(MaintenanceWidgets::slipList(columnsOf(kind), this)),
      m_count(MaintenanceWidgets::countLabel(this))
{
    auto* fromLabel = new QLabel(QStringLiteral("Dari Tanggal :"), this);
    auto* toLabel = new QLabel(QStringLiteral("Sampai dengan tanggal :"), this);
    auto* search = MaintenanceWidgets::button(QStringLiteral("cmdCari"), QStringLiteral("&Cari"), this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(fromLabel);
    dates->addWidget(m_from);
    dates->addSpacing(16);
    dates->addWidget(toLabel);
    dates->addWidget(m_to);
    dates->addSpacing(16);
    dates->addWidget(search);
    dates->addStretch(1);

    QString commandText;
    switch (kind) {
    case Kind::Backup:
        commandText = QStringLiteral("&Backup");
        break;
    case Kind::Delete:
        commandText = QStringLiteral("De&lete");
        break;
    case Kind::Export:
        // "&Cari" beside it has the C.
        commandText = QStringLiteral("C&reate");
        break;
    }
    auto* command = MaintenanceWidgets::button(QStringLiteral("cmdAction"), commandText, this);
    QHBoxLayout* bottom = MaintenanceWidgets::bottomRow(m_list, m_count);
    QPushButton* browse = nullptr;
    // The destination starts as the session's Backup data folder, written with native separators;
    // "..." can replace it with a chosen folder.
    if (kind != Kind::Delete) {
        m_destination = new QLineEdit(QDir::toNativeSeparators(m_session.dataPath(QStringLiteral("Backup"))), this);
        m_destination->setObjectName(QStringLiteral("txtTujuan"));
        m_destination->setMinimumWidth(320);
        browse = MaintenanceWidgets::button(QStringLiteral("cmdBrowse"), QStringLiteral("..."), this);
        browse->setMaximumWidth(40);
        bottom->addWidget(new QLabel(QStringLiteral("Disk/Drive tujuan:"), this));
        bottom->addWidget(m_destination);
        bottom->addWidget(browse);
        bottom->addSpacing(16);
        connect(browse, &QPushButton::clicked, this, &SlipSearchTab::chooseFolder);
    }
    bottom->addWidget(command);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // From the dates through the list to the destination; the tab's command is the last stop
    // before the window's "&Tutup".
    QList<QWidget*> order{m_from, m_to, search, m_list->view(), m_list->selectAllButton(), m_list->unselectAllButton()};
    if (m_destination)
        order << m_destination << browse;
    MaintenanceWidgets::tabOrder(order << command);

    EnterSearches::bind(search, {m_from, m_to});
    connect(search, &QPushButton::clicked, this, &SlipSearchTab::search);
    connect(command, &QPushButton::clicked, this, &SlipSearchTab::runCommand);
    // A new tab opens on today's date, the same as when the main window's commands open it.
    resetDates();
}

void SlipSearchTab::resetDates()
{
    m_from->setDate(m_session.clock.today());
    m_to->setDate(m_session.clock.today());
}

void SlipSearchTab::search()
{
    SlipLists lists(m_session.db);
    QList<SlipLists::Row> rows;
    switch (m_kind) {
    case Kind::Backup:
        rows = lists.backupRows(m_from->date(), m_to->date());
        break;
    case Kind::Delete:
        rows = lists.deleteRows(m_from->date(), m_to->date());
        break;
    case Kind::Export:
        rows = lists.exportRows(m_from->date(), m_to->date());
        break;
    }
    MaintenanceWidgets::fill(m_list, m_count, rows);
}

void SlipSearchTab::chooseFolder()
{
    // The folder dialog always starts in the session's data folder, not in the current
    // destination. Cancelling leaves the box unchanged.
    const QString folder = MaintenanceWidgets::choosePath(this, QStringLiteral("Pilih Drive :"), m_session.dataDir);
    if (!folder.isEmpty())
        m_destination->setText(folder);
}

void SlipSearchTab::runCommand()
{
    // These are the car keys that fill stored for the ticked rows. An empty selection is passed on
    // unchanged.
    const QStringList cars = m_list->checkedKeys();
    switch (m_kind) {
    case Kind::Backup: {
        // The braces limit the progress dialog's life to the backup itself; the dialog must
        // outlive the callback handed to SlipBackup.
        WorkProgressDialog progress(this, QStringLiteral("Backup"));
        // The text is trimmed and turned back from the native separators that choosePath and the
        // constructor wrote.
        SlipBackup(m_session).backupChecked(cars, QDir::fromNativeSeparators(m_destination->text().trimmed()),
                                            progress.callback());
        break;
    }
    case Kind::Delete:
        // The list is searched again only when deleteChecked reports success, so deleted slips
        // drop out of the list.
        if (SlipDeletion(m_session).deleteChecked(cars))
            search();
        break;
    case Kind::Export:
        // Export runs without a progress dialog.
        FlatExport(m_session).createChecked(cars, QDir::fromNativeSeparators(m_destination->text().trimmed()));
        break;
    }
}
