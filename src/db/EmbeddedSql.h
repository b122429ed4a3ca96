#pragma once

// The schema and the shipped reference rows, compiled in from data/*.sql.
struct EmbeddedSql
{
    static const char* schema();
    // The same tables and columns for a PostgreSQL server.
    static const char* schemaPostgreSql();
    static const char* seed();
};
