#pragma once
#include <QString>

class Database;

// The setting No_sspcp: the bank reference that the next new slip of this branch takes. Slips that
// arrive from elsewhere (restore, import, the carry-over of an older installation) may carry
// references of this branch (its kode_bank and lokasi_bank) at or beyond it; the counter is moved
// past the highest of them, in the caller's transaction, so that no new slip is ever offered a
// reference that is already taken.
class ReferenceCounter
{
public:
    explicit ReferenceCounter(Database& db);

    // The counter's value, read with its row locked until the caller's unit of work ends (begun
    // with Transaction::Lock::Now, so that on the file the write lock is already held). 0 when
    // there is none; -1 when it cannot be read.
    static qint64 locked(Database& db);

    void note(const QString& kodBank, const QString& lokBank, const QString& refBank);
    // Notes every slip of the table at once.
    bool noteStoredSlips();
    // Writes the counter when a noted reference reached it. False when the write failed.
    bool advance();

private:
    Database& m_db;
    QString m_kodBank;
    QString m_lokBank;
    qint64 m_highest = -1;
};
