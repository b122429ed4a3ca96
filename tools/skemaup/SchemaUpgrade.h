#pragma once
#include <QStringList>

class Database;

// Brings an older slip table up to the levy lines 21 to 23 (codes ADD, CVD, SGD) in SSPCP and its
// staging copy tmpSSPCP. Only the columns a table lacks are added, so running it again on a
// database that has them changes nothing and says nothing.
struct SchemaUpgrade
{
    // The statements that add what the database's slip tables lack.
    static QStringList missingStatements(Database& db);
    // Runs them; returns how many changed the schema.
    static int apply(Database& db);
};
