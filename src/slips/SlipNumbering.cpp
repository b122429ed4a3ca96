/*
 * Hands out six-digit bank references from a counter that wraps within 1..999999. take reads the
 * counter through ReferenceCounter::locked. firstFree probes numbers from there with isTaken until
 * one is free for the bank, location and receipt date. The counter saved back is the number after
 * the one taken.
 */
#include "slips/SlipNumbering.h"

#include "core/ReferenceCounter.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"

namespace {
const QString kCounter = QStringLiteral("No_sspcp");
}

qint64 SlipNumbering::wrapped(qint64 counter)
{
    if (counter < 1)
        return 1;
    // e.g. 999999 stays 999999, 1000000 becomes 1 and 1000001 becomes 2.
    return (counter - 1) % kLast + 1;
}

qint64 SlipNumbering::following(qint64 counter)
{
    // Wrapping first keeps the result in range: following(999999) is wrapped(1000000), which is 1.
    return wrapped(wrapped(counter) + 1);
}

QString SlipNumbering::reference(qint64 counter)
{
    return QStringLiteral("%1").arg(wrapped(counter), 6, 10, QLatin1Char('0'));
}

bool SlipNumbering::isTaken(Database& db, const QString& bank, const QString& location, const QString& reference,
                            const QDate& date)
{
    Statement st(db, QStringLiteral("SELECT 1 FROM SSPCP WHERE KOD_BANK=? AND LOK_BANK=? AND REF_BANK=? AND TAN_RB=? "
                                    "LIMIT 1"));
    st.bindAll({bank, location, reference, date});
    return st.next();
}

qint64 SlipNumbering::firstFree(Database& db, const QString& bank, const QString& location, qint64 counter,
                                const QDate& date)
{
    qint64 n = wrapped(counter);
    // Each probe is one look into the uniqueness index; a day never holds more than a few
    // hundred of a branch's slips, so the loop ends at once in practice.
    for (qint64 tried = 0; tried < kLast; ++tried, n = following(n)) {
        if (!isTaken(db, bank, location, reference(n), date))
            return n;
    }
    // Reached only after all 999999 numbers were probed and each one was taken on that date.
    return 0;
}

qint64 SlipNumbering::take(Database& db, const QString& bank, const QString& location, const QDate& date)
{
    const qint64 counter = ReferenceCounter::locked(db);
    if (counter < 0)
        return -1;
    const qint64 number = firstFree(db, bank, location, counter, date);
    if (number == 0)
        return 0;
    // The counter is saved past the number given, e.g. taking 000042 leaves 43 for the next slip.
    if (!Settings(db).setValue(kCounter, QString::number(following(number))))
        return -1;
    return number;
}

QString SlipNumbering::exhaustedMessage()
{
    return QStringLiteral("Semua Nomor SSPCP (000001 sampai 999999) sudah digunakan pada tanggal ini.\n"
                          "Gunakan tanggal lain atau hubungi Administrator.");
}
