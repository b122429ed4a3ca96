#pragma once
// What the benchmarks share: many slips at once, and how much the process grew.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/TestSession.h"

#include <functional>
#include <sys/resource.h>

namespace Bench {
// The peak resident size of the process so far, in kilobytes.
inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Slips 1..count of bank 008, location 0101, received 1 March 2026, in status `tra`, with the
// message reference `snrf(i)` ("" for none), in one transaction.
inline void addSlips(TestSession& t, int count, const QString& tra, const std::function<QString(int)>& snrf = {})
{
    Transaction tx(t.db());
    Statement insert(t.db(), QStringLiteral("insert into SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TRA, SNRF) "
                                            "values ('008', '0101', ?, '2026-03-01', ?, ?)"));
    for (int i = 1; i <= count; ++i) {
        insert.reset();
        insert.bindAll(
            {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), tra, snrf ? QVariant(snrf(i)) : QVariant()});
        insert.exec();
    }
    tx.commit();
}
} // namespace Bench
