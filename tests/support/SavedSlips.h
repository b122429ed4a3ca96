#pragma once
// After several processes saved slips into one database at once: is every slip each of them
// saved stored once, with a reference of its own, and no number of the counter lost between them?
#include "core/SlipCount.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace SavedSlips {

// `saved` holds, per process, the CARs it said it saved. One line per fault; empty when none:
// a saved slip missing or stored twice, a CAR said by two saves, two slips with one reference or
// CAR, a number of the counter skipped between the saved slips, a slip count that is not the table's.
inline QStringList faults(Database& db, const QList<QStringList>& saved)
{
    QStringList faults;
    QHash<QString, int> rowsByCar;
    QSet<QString> keys;
    qint64 rows = 0;
    QHash<QString, qint64> referenceOf;
    Statement all(db, QStringLiteral("SELECT KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, CAR FROM SSPCP"));
    while (all.next()) {
        ++rows;
        const QString key = QStringList{all.text(0), all.text(1), all.text(2), all.text(3)}.join(u'/');
        if (keys.contains(key))
            faults << QStringLiteral("reference stored twice: %1").arg(key);
        keys.insert(key);
        if (++rowsByCar[all.text(4)] == 2)
            faults << QStringLiteral("CAR stored twice: %1").arg(all.text(4));
        referenceOf.insert(all.text(4), all.text(2).toLongLong());
    }
    if (!all.error().isEmpty())
        faults << QStringLiteral("slips unreadable: %1").arg(all.error());

    QSet<QString> said;
    QList<qint64> numbers;
    for (int process = 0; process < saved.size(); ++process) {
        for (const QString& car : saved.at(process)) {
            if (said.contains(car))
                faults << QStringLiteral("CAR %1 said by two saves").arg(car);
            said.insert(car);
            if (!rowsByCar.contains(car))
                faults << QStringLiteral("slip %1 of process %2 lost").arg(car).arg(process + 1);
            else
                numbers << referenceOf.value(car);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    for (int i = 1; i < numbers.size(); ++i) {
        if (numbers.at(i) != numbers.at(i - 1) + 1)
            faults << QStringLiteral("references %1 and %2 follow each other: a number lost or doubled")
                          .arg(numbers.at(i - 1))
                          .arg(numbers.at(i));
    }
    if (SlipCount::read(db) != rows)
        faults << QStringLiteral("slip count %1, table holds %2").arg(SlipCount::read(db)).arg(rows);
    return faults;
}

} // namespace SavedSlips
