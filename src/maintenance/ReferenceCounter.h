#pragma once
#include <QString>

class Database;

// The setting No_sspcp: the bank reference that the next new slip of this branch takes. Slips that
// arrive from a file (restore, import) may carry references of this branch (its kode_bank and
// lokasi_bank) at or beyond it; the counter is moved past the highest of them, in the caller's
// transaction, so that no new slip is ever offered a reference that is already taken.
class ReferenceCounter
{
public:
    explicit ReferenceCounter(Database& db);

    void note(const QString& kodBank, const QString& lokBank, const QString& refBank);
    // Writes the counter when a noted reference reached it. False when the write failed.
    bool advance();

private:
    Database& m_db;
    QString m_kodBank;
    QString m_lokBank;
    qint64 m_highest = -1;
};
