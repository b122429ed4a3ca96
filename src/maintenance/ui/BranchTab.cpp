/*
 * Gives the user backup and restore of a whole branch. The constructor lays out a fixed
 * explanation above two buttons, one wired to backUp and one to restore. Each handler first asks
 * the user for paths and a passphrase, and an empty answer at any step quietly ends it. It then
 * runs BranchBackup while a progress dialog shows how far it has come. Last, it reports the
 * outcome through the session's prompter: the error text on failure, or where the result went and
 * how many tables and rows it holds.
 */
#include "maintenance/ui/BranchTab.h"

#include "core/Clock.h"
#include "core/DatabaseKey.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "maintenance/ui/MaintenanceWidgets.h"
#include "maintenance/ui/PassphraseDialog.h"
#include "maintenance/ui/WorkProgressDialog.h"
#include "setup/BranchBackup.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Title of every message box this tab shows.
const QString kTitle = QStringLiteral("Pabeka");
} // namespace

BranchTab::BranchTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    auto* text = new QLabel(
        QStringLiteral("Backup Cabang menyimpan seluruh cabang (semua tabel database, pengaturan dan script "
                       "translator) ke satu file terenkripsi dengan passphrase. Restore Cabang membuat instalasi "
                       "baru dari file itu di folder data yang baru atau kosong, dengan kunci database baru.\n"
                       "Tanpa passphrase backup tidak dapat dipulihkan: simpan passphrase di tempat yang aman."),
        this);
    text->setWordWrap(true);
    auto* backup =
        MaintenanceWidgets::button(QStringLiteral("cmdBackupCabang"), QStringLiteral("&Backup Cabang"), this);
    auto* restore =
        MaintenanceWidgets::button(QStringLiteral("cmdRestoreCabang"), QStringLiteral("&Restore Cabang"), this);
    connect(backup, &QPushButton::clicked, this, &BranchTab::backUp);
    connect(restore, &QPushButton::clicked, this, &BranchTab::restore);
    auto* row = new QHBoxLayout;
    row->addWidget(backup);
    row->addWidget(restore);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addStretch(1);
}

void BranchTab::backUp()
{
    const QString folder =
        MaintenanceWidgets::choosePath(this, QStringLiteral("Folder Backup Cabang"), QDir::homePath());
    if (folder.isEmpty())
        return;
    // The second argument is true here and false in restore. An empty result ends the backup
    // before anything is written.
    const QByteArray passphrase = PassphraseDialog::ask(this, true);
    if (passphrase.isEmpty())
        return;
    QString error;
    BranchBackup::Summary summary;
    bool ok = false;
    {
        // The dialog lives only inside this block, so it is destroyed before the success or
        // failure message appears.
        WorkProgressDialog progress(this, QStringLiteral("Backup cabang"), WorkProgressDialog::Unit::Percent);
        BranchBackup::Observer observer;
        // BranchBackup reports its progress through the dialog's callback.
        observer.progress = progress.callback();
        // The target is built from the chosen folder, in Qt's separators, and the session clock's
        // current time.
        ok = BranchBackup::backup(m_session.db, m_session.dataDir,
                                  BranchBackup::folderTarget(QDir::fromNativeSeparators(folder), m_session.clock.now()),
                                  passphrase, observer, &error, &summary);
    }
    // On failure, error holds the text BranchBackup filled in, and summary is not shown.
    if (!ok) {
        m_session.prompter.error(kTitle, QStringLiteral("Backup cabang gagal: %1").arg(error));
        return;
    }
    // The table count is the number of entries in summary.tables, and the row count is whatever
    // summary.rows() gives.
    m_session.prompter.info(kTitle, QStringLiteral("Backup cabang tersimpan di %1 (%2 tabel, %3 baris).")
                                        .arg(QDir::toNativeSeparators(summary.path))
                                        .arg(summary.tables.size())
                                        .arg(summary.rows()));
}

void BranchTab::restore()
{
    const QString file = MaintenanceWidgets::choosePath(this, QStringLiteral("File Backup Cabang"), QDir::homePath(),
                                                        QStringLiteral("Backup cabang (*.cabang);;Semua file (*)"));
    if (file.isEmpty())
        return;
    const QString folder =
        MaintenanceWidgets::choosePath(this, QStringLiteral("Folder Data Baru (kosong)"), QDir::homePath());
    if (folder.isEmpty())
        return;
    const QByteArray passphrase = PassphraseDialog::ask(this, false);
    if (passphrase.isEmpty())
        return;
    BranchBackup::RestoreTo to;
    // The new data directory is kept in Qt's separators and converted back to native ones only for
    // display.
    to.dataDir = QDir::fromNativeSeparators(folder);
    QString error;
    BranchBackup::Summary summary;
    bool ok = false;
    {
        WorkProgressDialog progress(this, QStringLiteral("Restore cabang"), WorkProgressDialog::Unit::Percent);
        BranchBackup::Observer observer;
        observer.progress = progress.callback();
        // The session's clock is passed in whole, not just a single time value as in backUp.
        ok = BranchBackup::restore(QDir::fromNativeSeparators(file), passphrase, to, m_session.clock, observer, &error,
                                   &summary);
    }
    if (!ok) {
        m_session.prompter.error(kTitle, QStringLiteral("Restore cabang gagal: %1").arg(error));
        return;
    }
    // The message names the key file DatabaseKey::filePath gives for the new data directory, and
    // tells the user to start the program with --data-dir pointing at that folder.
    m_session.prompter.info(kTitle,
                            QStringLiteral("Cabang dipulihkan ke %1 (%2 tabel, %3 baris).\nKunci database baru: %4 "
                                           "(simpan salinannya di tempat aman).\nJalankan Pabeka dengan --data-dir %1.")
                                .arg(QDir::toNativeSeparators(to.dataDir))
                                .arg(summary.tables.size())
                                .arg(summary.rows())
                                .arg(QDir::toNativeSeparators(DatabaseKey::filePath(to.dataDir))));
}
