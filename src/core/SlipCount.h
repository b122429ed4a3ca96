#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

class Database;

// The kept numbers of stored slips: the total in the one row of SSPCP_COUNT (the entry form's
// browsing) and the number of each status and payment code in SSPCP_TALLY (the windows' slip
// lists), so that no window counts the whole table. A count trigger on insert would cost every
// insert a statement journal (measured: about four times the insert itself), so the writers keep
// them: every statement that adds or removes slips is counted by a SlipCount written inside the
// same transaction. A change of status or code is counted by the tally's update trigger.
//
//     SlipCount change(db);
//     change.count(-1, QStringLiteral("SSPCP a WHERE a.CAR = ?"), {car});   // before the delete
//     ... delete, insert ...
//     change.count(+1, QStringLiteral("SSPCP a WHERE a.rowid = ?"), {rowid}); // after the insert
//     change.write();
class SlipCount
{
public:
    explicit SlipCount(Database& db) : m_db(db) {}

    // Counts the slips that `slips` selects (a FROM clause naming the slips `a`, with its WHERE),
    // as added (sign +1, after the insert) or as about to be removed (sign -1, before the delete).
    // False when the query fails.
    bool count(int sign, const QString& slips, const QVariantList& params = {});
    // Counts `slips` slips of one status and payment code, as they are or will be stored (a code
    // is compared as the slip table stores it).
    void add(const QVariant& status, const QVariant& code, qint64 slips);
    // Takes over what `other` counted (a part of the work that stood, e.g. a batch whose
    // savepoint was released), leaving it empty.
    void merge(SlipCount& other);
    // Adds what was counted to the kept numbers and starts again from nothing. False when a row
    // cannot be written. The first slip of a status and code adds a row to SSPCP_TALLY, which is
    // then the last row inserted: take a new slip's rowid before.
    bool write();

    // count() and write() at once.
    static bool counted(Database& db, int sign, const QString& slips, const QVariantList& params = {});
    // The kept total; counts the table when the row is missing (a database not upgraded yet).
    static qint64 read(Database& db);
    // Counts the table once and keeps the numbers: after writers that cannot tell which slips
    // their statements changed.
    static bool recount(Database& db);

private:
    void addToGroup(const QVariant& status, const QVariant& code, qint64 slips);

    struct Group
    {
        QVariant status;
        QVariant code;
        qint64 slips = 0;
    };

    Database& m_db;
    qint64 m_total = 0;
    QHash<QString, Group> m_groups; // by status and code
};
