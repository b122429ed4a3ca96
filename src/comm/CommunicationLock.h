#pragma once
#include <QString>
#include <memory>

class Database;
class QLockFile;

// Only one communication run at a time on a database: the translator sends and fetches for the
// whole branch, and two runs would fold the same files in twice or delete each other's. On a
// server the lock is held by the workstation's connection (it goes when the program ends, also
// when it is killed); on the file it is a lock file beside the database, which a run that died
// leaves to the next one. Held from acquire() until the object goes away.
class CommunicationLock
{
public:
    explicit CommunicationLock(Database& db);
    ~CommunicationLock();
    CommunicationLock(const CommunicationLock&) = delete;
    CommunicationLock& operator=(const CommunicationLock&) = delete;

    // False, with the reason in refusal(), when another run holds it or it cannot be taken.
    bool acquire();
    QString refusal() const { return m_refusal; }

    static QString busyMessage();

private:
    Database& m_db;
    std::unique_ptr<QLockFile> m_file;
    bool m_heldOnServer = false;
    QString m_refusal;
};
