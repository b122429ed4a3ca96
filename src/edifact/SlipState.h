#pragma once
#include <QString>
#include <QVariant>

class Database;

// What a workstation saw of a slip's place on the way to customs: its status (TRA), its message
// reference (SNRF) and its build date (TGL_EDIFACT). Several workstations work on one database,
// so a build or cancel first reads the slip again with it locked (lockedIn) and goes on only when
// it is still as the workstation saw it (sameAs); otherwise nothing is changed and the translator
// is not asked.
struct SlipState
{
    bool found = false;
    QString status;
    QString snrf;
    QString builtOn;
    // SNRF and TGL_EDIFACT as stored, to put back unchanged.
    QVariant storedSnrf;
    QVariant storedBuiltOn;
    // Why the slip could not be read; "" when the read worked (found or not).
    QString error;

    static SlipState of(Database& db, const QString& car);
    // The same read with the slip's row locked until the caller's unit of work ends (on the file,
    // that unit holds the write lock from its start: Transaction::Lock::Now).
    static SlipState lockedIn(Database& db, const QString& car);

    bool sameAs(const SlipState& seen) const
    {
        return found && seen.found && status.trimmed() == seen.status.trimmed() &&
               snrf.trimmed() == seen.snrf.trimmed();
    }

    // "SSPCP <car> sudah diubah di workstation lain ..." with what was done about it.
    static QString changedMessage(const QString& car, const QString& outcome);
};
