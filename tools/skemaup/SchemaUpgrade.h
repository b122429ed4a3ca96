#pragma once
#include <QStringList>

class Database;

// Brings an older slip table up to the levy lines 21 to 23 (codes ADD, CVD, SGD) in SSPCP and its
// staging copy tmpSSPCP. Each addition that fails, because the column is there already, is
// passed over, so running it again changes nothing.
struct SchemaUpgrade
{
    static QStringList statements();
    // Runs every statement; returns how many of them changed the schema.
    static int apply(Database& db);
};
