#pragma once
#include <QByteArray>

class QWidget;

// Asks for the passphrase of a branch backup without showing it (`dlgPassphrase`), twice when a
// new backup is being sealed with it, so a typing error cannot lock the branch out of its own
// backup. Empty when the dialog was cancelled.
struct PassphraseDialog
{
    static QByteArray ask(QWidget* parent, bool twice);
};
