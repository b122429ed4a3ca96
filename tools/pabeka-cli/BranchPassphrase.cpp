/*
 * Returns the branch-backup passphrase as UTF-8 bytes, taken from the environment first and
 * otherwise from the terminal or from standard input.
 */
#include "BranchPassphrase.h"

#include "CliCommand.h"
#include "PasswordInput.h"

#include <unistd.h>

QByteArray branchPassphrase(bool newBackup)
{
    QString passphrase = qEnvironmentVariable("PABEKA_BACKUP_PASSPHRASE");
    if (passphrase.isEmpty()) {
        const QString prompt = QStringLiteral("Passphrase backup cabang");
        // Confirmation is asked only when a backup is being made and standard input is a terminal.
        // A piped line, or any restore, is read once.
        if (newBackup && isatty(STDIN_FILENO)) {
            const NewPassword typed = readNewPassword(prompt, false);
            if (typed.password != typed.again) {
                Cli::err() << "Passphrase tidak sama." << Qt::endl;
                return {};
            }
            passphrase = typed.password;
        } else {
            passphrase = readSecretOnce(prompt);
        }
    }
    // Every failure path reaches the caller as an empty array, and the caller treats that as
    // failure.
    if (passphrase.isEmpty())
        Cli::err() << "Passphrase tidak boleh kosong (PABEKA_BACKUP_PASSPHRASE, atau satu baris dari input standar)."
                   << Qt::endl;
    return passphrase.toUtf8();
}
