#pragma once
#include "maintenance/WorkProgress.h"

#include <QString>
#include <QStringList>

struct Session;

// Compact and repair of the open database file. In order:
//   1. fold the write-ahead log into the file (a checkpoint); another program that holds the
//      database open and busy makes the whole run refuse, before anything is changed;
//   2. check the file (PRAGMA integrity_check);
//   3. copy the file, as it is, into the data folder's Backup/ folder (owner-only), while writers
//      are locked out; without that copy nothing further is done;
//   4. when the check found damage, rebuild the indexes (REINDEX), which mends damage that lies in
//      indexes only;
//   5. compact (VACUUM: all or nothing, a failure leaves the file as it was) and fold the log
//      back again, then check once more when there was damage.
// The connection stays open throughout. Of the copies in Backup/ the newest KeptCopies stay; older
// ones are removed once the new one is made.
//
// A database on a server is left alone: the server reclaims space and keeps its statistics by
// itself (autovacuum), its administrator runs VACUUM ANALYZE and takes its backups, and a
// workstation's login need not own the tables nor should it slow every other branch desk with a
// full pass. The command says so instead.
class DatabaseCompactor
{
public:
    struct Report
    {
        bool refused = false;    // another program holds the database; nothing was done
        bool compacted = false;  // VACUUM went through
        QStringList damage;      // what the first check found; empty when the file was sound
        QStringList damageAfter; // what the check after the repair still finds
        QString copy;            // the copy made in Backup/, empty when none was made
        int copiesRemoved = 0;   // older copies removed from Backup/
        bool logFolded = true;   // false when another program's read kept the log from being emptied
        qint64 sizeBefore = 0;   // bytes of the file and its log, before and after
        qint64 sizeAfter = 0;
        QString error; // why the run stopped; the file is as it was
    };

    static constexpr int Steps = 5;
    static constexpr int KeptCopies = 3;

    explicit DatabaseCompactor(Session& session) : m_session(session) {}

    // Progress counts the steps above; the work itself cannot be stopped part way.
    Report run(const WorkProgress& progress = {});
    // The compact command: asks "Compact Data Base ?", runs, and says what was found and done.
    bool compactAsked(const WorkProgress& progress = {});

    // "1.234 KB".
    static QString sizeText(qint64 bytes);
    // The findings of PRAGMA integrity_check, or the error that kept it from running; empty
    // when the file is sound. On a server, the one finding is serverMessage().
    static QStringList check(Session& session);
    // Why nothing is compacted or checked from here when the database is on a server.
    static QString serverMessage();

private:
    Session& m_session;
};
