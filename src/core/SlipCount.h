#pragma once
#include <QtGlobal>

class Database;

// The number of stored slips, kept in the one row of SSPCP_COUNT so that opening the entry form
// never counts the whole table. A count trigger would cost every insert a statement journal
// (measured: about four times the insert itself), so the writers keep it: every statement that
// adds or removes slips calls adjust() or recount() inside the same transaction.
struct SlipCount
{
    // The kept number; counts the table when the row is missing (a database not upgraded yet).
    static qint64 read(Database& db);
    // Adds `delta` (negative for removed slips). False when the row cannot be written.
    static bool adjust(Database& db, qint64 delta);
    // Counts the table once and keeps that number: for bulk writers that cannot tell how many
    // rows their statements changed.
    static bool recount(Database& db);
};
