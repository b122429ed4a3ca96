/*
 * Serves the restore tab and the two flat-import tabs with one class chosen by Kind. readFile
 * loads the file into the staging tables through SlipRestore or FlatImport. refill shows what is
 * staged now. runCommand copies the ticked slips and then refills the list. For restore only, the
 * command button is enabled only while a row of the list is selected, and refill re-checks this.
 */
#include "maintenance/ui/StagedFileTab.h"

#include "core/Session.h"
#include "maintenance/FlatImport.h"
#include "maintenance/SlipRestore.h"
#include "maintenance/ui/MaintenanceWidgets.h"
#include "maintenance/ui/WorkProgressDialog.h"
#include "widgets/CheckBoxList.h"
#include "widgets/EnterSearches.h"

#include <QDir>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Import55 maps to V55 and every other kind to V60. Restore never reaches this, because only the
// import branches call it.
FlatImport::Version versionOf(StagedFileTab::Kind kind)
{
    return kind == StagedFileTab::Kind::Import55 ? FlatImport::Version::V55 : FlatImport::Version::V60;
}
} // namespace

StagedFileTab::StagedFileTab(Session& session, Kind kind, QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind), m_path(new QLineEdit(this)),
      m_list(MaintenanceWidgets::slipList(SlipLists::stagedColumns(), this)),
      m_count(MaintenanceWidgets::countLabel(this)),
      m_command(MaintenanceWidgets::button(
          QStringLiteral("cmdAction"), kind == Kind::Restore ? QStringLiteral("&Restore") : QStringLiteral("&Impor"),
          this))
{
    m_path->setObjectName(QStringLiteral("txtFile"));
    auto* browse = MaintenanceWidgets::button(QStringLiteral("cmdBrowse"), QStringLiteral("..."), this);
    browse->setMaximumWidth(40);
    auto* read = MaintenanceWidgets::button(QStringLiteral("cmdLihat"), QStringLiteral("&Lihat..."), this);
    auto* source = new QHBoxLayout;
    source->addWidget(new QLabel(
        kind == Kind::Restore ? QStringLiteral("Source data (*.DAT)") : QStringLiteral("Source data (*.FLT)"), this));
    source->addWidget(m_path, 1);
    source->addWidget(browse);
    source->addWidget(read);

    QHBoxLayout* bottom = MaintenanceWidgets::bottomRow(m_list, m_count);
    bottom->addWidget(m_command);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // From the file through the list; the tab's command is the last stop before "&Tutup".
    MaintenanceWidgets::tabOrder(
        {m_path, browse, read, m_list->view(), m_list->selectAllButton(), m_list->unselectAllButton(), m_command});

    connect(browse, &QPushButton::clicked, this, &StagedFileTab::chooseFile);
    connect(read, &QPushButton::clicked, this, &StagedFileTab::readFile);
    EnterSearches::bind(read, {m_path});
    connect(m_command, &QPushButton::clicked, this, &StagedFileTab::runCommand);
    // Only the restore tab ties its button to the selection; the import button stays enabled.
    if (kind == Kind::Restore) {
        // "&Restore" follows the list's selected row, as a click on a row decides.
        connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &StagedFileTab::followSelection);
        // This first call disables "&Restore", because the list starts with no selected row.
        followSelection();
    }
}

void StagedFileTab::followSelection()
{
    m_command->setEnabled(m_list->view()->selectionModel()->hasSelection());
}

void StagedFileTab::chooseFile()
{
    const bool backup = m_kind == Kind::Restore;
    // The filter accepts both upper- and lower-case extensions, and the dialog starts in the
    // session's data folder.
    const QString file = MaintenanceWidgets::choosePath(
        this, backup ? QStringLiteral("Source data (*.DAT)") : QStringLiteral("Source data (*.FLT)"), m_session.dataDir,
        backup ? QStringLiteral("PK Backup File (*.DAT *.dat)") : QStringLiteral("PK Backup File (*.FLT *.flt)"));
    if (!file.isEmpty())
        m_path->setText(file);
}

void StagedFileTab::readFile()
{
    const QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    // Reading reports its progress in percent rather than as a count of slips.
    WorkProgressDialog progress(this, QStringLiteral("Membaca file"), WorkProgressDialog::Unit::Percent);
    const bool read = m_kind == Kind::Restore
                          ? SlipRestore(m_session).readShown(path, progress.callback())
                          : FlatImport(m_session, versionOf(m_kind)).readShown(path, progress.callback());
    // After a failed or stopped read the old list is left as it was; only a successful read shows
    // the new staged rows.
    if (read)
        refill();
}

void StagedFileTab::refill()
{
    const QList<SlipLists::Row> rows = m_kind == Kind::Restore ? SlipRestore(m_session).listedRows()
                                                               : FlatImport(m_session, versionOf(m_kind)).listedRows();
    MaintenanceWidgets::fill(m_list, m_count, rows);
    if (m_kind == Kind::Restore)
        followSelection();
}

void StagedFileTab::runCommand()
{
    const QStringList cars = m_list->checkedKeys();
    // The progress dialog lives to the end of this method, which covers the whole restore or
    // import.
    WorkProgressDialog progress(this, m_kind == Kind::Restore ? QStringLiteral("Restore") : QStringLiteral("Impor"));
    if (m_kind == Kind::Restore)
        SlipRestore(m_session).restoreChecked(cars, progress.callback());
    else
        FlatImport(m_session, versionOf(m_kind)).importChecked(cars, progress.callback());
    // The list is refilled whatever the outcome, so it always matches what is staged after the
    // copy.
    refill();
}
