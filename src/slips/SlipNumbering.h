#pragma once
#include <QDate>
#include <QString>

class Database;

// The bank reference (REF_BANK) of new slips: six digits, "000001" to "999999", taken from the
// counter in setting No_sspcp. A busy branch passes 999,999 slips in about ten years; the
// counter then starts again at 1, and a number that a slip of the same bank and location already
// has on the same receipt date is passed over, so a reference is never cut to fit and never
// collides.
//
// Several workstations save into one database: the number a saved slip gets is taken inside the
// save's unit of work (take), with the counter's row locked on the server and the file's write
// lock held on the file, so two saves never take the same number, whatever the forms proposed.
struct SlipNumbering
{
    static constexpr qint64 kLast = 999999;

    // The counter brought into 1..kLast (0 and negative numbers count as 1).
    static qint64 wrapped(qint64 counter);
    // The counter after `counter` has been used.
    static qint64 following(qint64 counter);
    // Six digits of the wrapped counter.
    static QString reference(qint64 counter);
    // The first number from `counter` on whose reference no slip of bank + location has on
    // `date`; 0 when every number is taken on that date.
    static qint64 firstFree(Database& db, const QString& bank, const QString& location, qint64 counter,
                            const QDate& date);
    // Takes the number for a new slip of bank + location received on `date`: the first free one from
    // the locked counter on, with the counter moved past it, in the caller's unit of work. 0 when
    // every number is taken on that date; -1 when the counter cannot be read or written
    // (Database::lastError()).
    static qint64 take(Database& db, const QString& bank, const QString& location, const QDate& date);
    static bool isTaken(Database& db, const QString& bank, const QString& location, const QString& reference,
                        const QDate& date);
    static QString exhaustedMessage();
};
