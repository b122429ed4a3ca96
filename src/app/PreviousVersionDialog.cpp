/*
 * Builds the dialog that asks for the folder of the older installation. The text box starts at the
 * home folder, "Ubah" fills it from a folder chooser, and Ok accepts only when Migration
 * recognises the folder as a previous installation. Paths are shown with native separators, and
 * choose() runs the dialog modally and returns the path with Qt's separators.
 */
#include "app/PreviousVersionDialog.h"

#include "core/Prompter.h"
#include "setup/Migration.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PreviousVersionDialog::PreviousVersionDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("fsetting_lama"));
    setWindowTitle(QStringLiteral("Setting"));

    auto* frame = new QGroupBox(QStringLiteral("Folder Pabeka 6.0 Lama"));
    m_folder = new QLineEdit(QDir::homePath());
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    m_folder->setMinimumWidth(320);
    auto* ubahButton = new QPushButton(QStringLiteral("Ubah"));
    ubahButton->setObjectName(QStringLiteral("cmdUbah"));
    // With auto-default off, Enter while Ubah has the focus still presses the default Ok.
    ubahButton->setAutoDefault(false);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Lokasi Pabeka")));
    row->addWidget(m_folder, 1);
    row->addWidget(ubahButton);

    auto* okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("cmdOk"));
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This default chooser can be replaced through setFolderChooser. It starts browsing at the
    // root folder, not at the typed one.
    m_chooser = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Pilih Folder Pabeka :"), QDir::rootPath(),
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };
    connect(ubahButton, &QPushButton::clicked, this, &PreviousVersionDialog::ubah);
    connect(okButton, &QPushButton::clicked, this, &PreviousVersionDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString PreviousVersionDialog::folder() const
{
    return m_folder->text();
}

void PreviousVersionDialog::setFolder(const QString& folder)
{
    m_folder->setText(folder);
}

void PreviousVersionDialog::ubah()
{
    // A cleared chooser counts as a cancel, and an empty result leaves the typed folder as it was.
    const QString chosen = m_chooser ? m_chooser() : QString();
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

void PreviousVersionDialog::ok()
{
    // An empty box keeps the dialog open without a message.
    const QString chosen = folder();
    if (chosen.isEmpty())
        return;
    // The check gets the path with Qt's separators, whatever separators were typed.
    if (!Migration::isPreviousInstallation(QDir::fromNativeSeparators(chosen))) {
        m_prompter.message(QStringLiteral("Pabeka"), QStringLiteral("Tidak ada data Pabeka dalam folder ") + chosen);
        return;
    }
    accept();
}

QString PreviousVersionDialog::choose(Prompter& prompter)
{
    PreviousVersionDialog dialog(prompter);
    // Anything but acceptance, closing included, gives an empty string.
    return dialog.exec() == QDialog::Accepted ? QDir::fromNativeSeparators(dialog.folder()) : QString();
}
