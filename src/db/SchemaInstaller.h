#pragma once
#include <QString>

class Database;

// Lays the schema and the shipped reference rows into an empty, open database, all or nothing.
struct SchemaInstaller
{
    // False (with the engine's text in *error) when the database already has tables or a
    // statement fails; the database is then left as it was.
    static bool install(Database& db, QString* error = nullptr);
    // The table of slip counts by status and payment code with the trigger that keeps it across
    // status changes, where missing (the table starts empty). False when a statement fails.
    static bool installSlipTally(Database& db);
    // The audit trail and the triggers that refuse changing or removing its rows, where missing.
    static bool installAuditTrail(Database& db);
};
