#pragma once

// The schema and the shipped reference rows, compiled in from data/*.sql.
struct EmbeddedSql
{
    static const char* schema();
    // The same tables and columns for a PostgreSQL server.
    static const char* schemaPostgreSql();
    static const char* seed();
    // The kept counts of slips by status and payment code, for a new database and for the
    // upgrade of an older one (the statements can run on a database that has them already).
    static const char* slipTally();
    static const char* slipTallyPostgreSql();
    // The append-only audit trail with the triggers that keep it so, likewise for both.
    static const char* auditTrail();
    static const char* auditTrailPostgreSql();

    // Every table and column name of schema(), slipTally() and auditTrail(), as they spell it, in their order:
    // a table's own name has table "".
    struct Spelling
    {
        const char* table;
        const char* name;
    };
    static const Spelling* spellings(int* count);
};
