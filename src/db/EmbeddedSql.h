#pragma once

// The schema and the shipped reference rows, compiled in from data/*.sql.
struct EmbeddedSql
{
    static const char* schema();
    static const char* seed();
};
