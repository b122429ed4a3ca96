#pragma once
#include <QDate>
#include <QString>

class Database;

// Fills a data folder's database with believable data for demonstrations and benchmarks: the
// bank's settings (only those still empty), a handful of customs offices and payers, and any
// number of slips of varied payment codes, levies, receipt kinds, statuses and dates over
// several years, with the responses that completed and rejected slips would have received.
// The same seed gives the same data.
class DemoData
{
public:
    explicit DemoData(Database& db, quint32 seed = 1) : m_db(db), m_seed(seed) {}

    // Adds `count` slips in one transaction; false with the engine's text in *error.
    bool addSlips(int count, const QDate& today, QString* error = nullptr);
    // Settings, offices and payers; called by addSlips too. Existing values are kept.
    bool addReferenceData();

private:
    Database& m_db;
    quint32 m_seed;
};
