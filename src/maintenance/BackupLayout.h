#pragma once
#include "slips/SlipColumns.h"

#include <QList>
#include <QStringList>

class Database;

// The columns one line of a backup file carries: every column of SSPCP (a slip line) or of RESPON
// (a response line), in the table's order, with the kind of value each holds. The staging tables
// tmpSSPCP and tmpRESPON have the same columns in the same order.
struct BackupLayout
{
    using Kind = SlipColumns::Kind;

    QString table;
    QStringList columns;
    QList<Kind> kinds;
    // Slip lines of files written before the levy lines 21 to 23 existed stop before KOD_JP21;
    // 0 when the table has no such shorter form.
    int legacyCount = 0;

    static BackupLayout slips(Database& db);
    static BackupLayout responses(Database& db);

    bool isEmpty() const { return columns.isEmpty(); }
    // -1 when the table has no such column. Names are matched without regard to case.
    int indexOf(const QString& column) const;
};
