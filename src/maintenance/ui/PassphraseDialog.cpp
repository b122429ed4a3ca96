/*
 * Shows a modal dialog with one or two masked passphrase fields. The OK button checks them before
 * the dialog may close, and the passphrase is returned as UTF-8 bytes.
 */
#include "maintenance/ui/PassphraseDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QByteArray PassphraseDialog::ask(QWidget* parent, bool twice)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgPassphrase"));
    dialog.setWindowTitle(QStringLiteral("Passphrase Backup Cabang"));
    auto* first = new QLineEdit(&dialog);
    first->setObjectName(QStringLiteral("txtPassphrase"));
    first->setEchoMode(QLineEdit::Password);
    auto* again = new QLineEdit(&dialog);
    again->setObjectName(QStringLiteral("txtUlangi"));
    again->setEchoMode(QLineEdit::Password);
    auto* problem = new QLabel(&dialog);
    problem->setObjectName(QStringLiteral("lblMasalah"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Batal"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Passphrase"), first);
    // The repeat field is always created, but when `twice` is false it is hidden and never
    // compared.
    if (twice)
        form->addRow(QStringLiteral("Ulangi passphrase"), again);
    else
        again->hide();
    form->addRow(problem);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK is not wired straight to accept. This lets a problem be shown in the label while the
    // dialog stays open; each new problem replaces the text of the one before.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (first->text().isEmpty())
            problem->setText(QStringLiteral("Passphrase tidak boleh kosong."));
        else if (twice && first->text() != again->text())
            problem->setText(QStringLiteral("Passphrase tidak sama."));
        else
            dialog.accept();
    });
    // Cancel, Escape or closing the window gives an empty array. Since an empty passphrase can
    // never be accepted, an empty result always means the dialog was cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return first->text().toUtf8();
}
