#pragma once
#include "core/SlipSchema.h"
#include "db/Database.h"

#include <QList>
#include <QStringList>

// The columns one line of a backup file carries: every column of SSPCP (a slip line) or of RESPON
// (a response line), in the table's order, with the kind of value each holds. The staging tables
// tmpSSPCP and tmpRESPON have the same columns in the same order.
struct BackupLayout
{
    using Kind = SlipSchema::Kind;

    QString table;
    QStringList columns;
    QList<Kind> kinds;
    // Slip lines of files written before the late levy lines existed (see LevyLine::late) stop
    // before their first column; 0 when the table has no such shorter form.
    int legacyCount = 0;

    static BackupLayout slips(Database& db) { return slips(db.columns(QStringLiteral("SSPCP"))); }
    static BackupLayout responses(Database& db) { return responses(db.columns(QStringLiteral("RESPON"))); }
    // The same from the tables' columns as the database lists them.
    static BackupLayout slips(const QStringList& columns);
    static BackupLayout responses(const QStringList& columns);

    bool isEmpty() const { return columns.isEmpty(); }
    // -1 when the table has no such column. Names are matched without regard to case.
    int indexOf(const QString& column) const;
};
