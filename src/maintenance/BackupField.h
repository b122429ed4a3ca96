#pragma once
#include "core/SlipSchema.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class Statement;

// One value of a backup (.DAT) line, in the one form this program writes and reads back:
//
//   NULL            an empty field
//   empty text      a single blank (older readers trim it to the same empty text)
//   text            as stored, in Windows-1252; never "|", CR or LF
//   numbers         plain digits, "," before decimals, no grouping ("1500000", "2500,5")
//   yes/no          -1 or 0
//   dates           dd/MM/yyyy, date-times dd/MM/yyyy HH:mm:ss (HH:mm when stored without seconds)
//
// Reading also takes what workstations with Indonesian regional settings wrote: "." grouping
// thousands in threes ("1.500.000,50"; a "." anywhere else is refused, not dropped), d/M/yyyy dates, times with "."
// (09.05.07), True/False, Benar/Salah and Ya/Tidak for yes/no. Pure functions.
struct BackupField
{
    using Kind = SlipSchema::Kind;

    // False, with the reason in *why, for a value that would not read back as stored (a text with
    // "|" or a line break, a character Windows-1252 lacks, a number or date column holding
    // something else).
    static bool write(const QVariant& stored, Kind kind, QString* text, QString* why);
    // write() of column `column` of the current row of `row`, appended to `out` as the file's
    // bytes. The usual values (nulls, texts of ASCII letters, numbers, dates as the database
    // stores them) go straight from the engine's bytes to the file's; the others through write().
    // Nothing is appended when it returns false.
    static bool append(const Statement& row, int column, Kind kind, QByteArray* out, QString* why);

    // False, with the reason in *why, for a field that is not of its column's kind, or a number
    // no double holds exactly (more digits than it keeps, or beyond its range).
    static bool read(QStringView field, Kind kind, QVariant* value, QString* why);
};
