#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class Database;

// The settings that every slip group of a file shares, read once per file; the texts written
// into the file are in its code page (FlatFields::codePage).
struct FlatSettings
{
    int bankKind = 0;     // setting 'jnbank'; 0 when it is not a whole number
    QString bankKindText; // as stored, for the refusal message
    QByteArray npwp;      // the bank's NPWP
    QByteArray bankName;  // upper case
    QByteArray branch;    // setting 'cabang', upper case
    QByteArray kppnCode, kppnName;

    static FlatSettings load(Database& db);

    // The flat file defines bank kinds 1 to 5 only; anything else must stop the write, since
    // the payer and bank records would carry a kind the receiving side cannot read.
    bool bankKindValid() const { return bankKind >= 1 && bankKind <= 5; }
    QString bankKindRefusal() const;

    // "1" for kinds 1 and 2, "2" for 3 to 5.
    QByteArrayView bankKindFlag() const { return bankKind <= 2 ? "1" : "2"; }
};
