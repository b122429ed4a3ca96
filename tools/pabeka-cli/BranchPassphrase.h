#pragma once
#include <QByteArray>

// The passphrase of a branch backup: PABEKA_BACKUP_PASSPHRASE when set, else asked on the terminal
// (twice when a backup is being made, to catch typing errors) or one line of standard input.
// Empty, with the reason already printed, when none usable was given.
QByteArray branchPassphrase(bool newBackup);
