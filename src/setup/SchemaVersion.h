#pragma once
#include <QString>

class Database;

// Brings a database made by an earlier version of the program to the layout this version
// installs (the layout number the database records), all or nothing, on every start before anything else reads it.
//
// Version 1 moved the slip key from triggers into the writers: the slip table is built anew
// under its current definition (CHECK rules instead of triggers, the status index that serves the
// EDIFACT window) with every row, rowid and value kept, and the slip count row is added. Receipt
// dates that an older import stored with a time or day first are put into their one stored form
// on the way; a date that cannot be read stops the upgrade and leaves the file as it was. Tables and
// indexes a new database has and the earlier one lacks are made as well.
//
// Version 2 keeps the number of slips of each status and payment code (SSPCP_TALLY, counted once
// at the upgrade), so the windows' slip lists need not count the table. Server databases, made at
// version 1 or later, take this step too.
//
// Version 3 adds the credentials of unattended command-line runs (SERVICE_TOKEN) and the audit
// trail (log_audit) with the triggers that keep it append-only, on both engines; the trail starts
// empty.
struct SchemaVersion
{
    // The version a new database gets.
    static int current();
    // The version the database is at.
    static int of(Database& db);
    // True when the database is at current() (already, or after the upgrade). False with an
    // Indonesian reason in *error; nothing has changed then. A database of a later layout than
    // current() is refused (see refuseNewer).
    static bool upgrade(Database& db, QString* error = nullptr);

    // False, with newerMessage() in *error, for a database a later version of the program made:
    // this version does not know its layout and must neither read nor write it.
    static bool refuseNewer(Database& db, QString* error = nullptr);
    static QString newerMessage(int layout);
};
