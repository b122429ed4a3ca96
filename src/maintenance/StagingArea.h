#pragma once
#include "core/SlipOutcome.h"
#include "maintenance/WorkProgress.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

class Database;
class Statement;

// The staging tables tmpSSPCP and tmpRESPON, where a restore or a flat import puts what a file
// holds until the user has ticked what to take over, and the copy of the ticked slips into SSPCP
// and RESPON. They are temporary tables of the connection, named as the stored ones and found
// before them: reading a file writes nothing to the database file.
//
// The copy runs in one transaction and takes each slip whole or not at all (the slip, and with a
// restore its responses, under a savepoint of their own): a process that is killed part way leaves
// the database as it was, and a slip that cannot be copied leaves no trace but its outcome. The
// caller's statements stay prepared for the life of the object, so the object is short-lived.
class StagingArea
{
public:
    explicit StagingArea(Database& db);
    ~StagingArea();
    StagingArea(const StagingArea&) = delete;
    StagingArea& operator=(const StagingArea&) = delete;

    // Makes the staging tables of this connection (temporary, in memory, with the stored tables'
    // columns) and the indexes the copy looks staged rows up by, once per connection; false when
    // they cannot be made.
    bool prepare();

    bool clearSlips();
    bool clearResponses();
    bool insertSlip(const QStringList& columns, const QVariantList& values);
    bool insertResponse(const QStringList& columns, const QVariantList& values);
    QString lastError() const { return m_error; }
    // The CARs of the staged slips, in the order they were read.
    QStringList stagedCars();

    struct CopyRules
    {
        bool withResponses = false;  // restore: the slip's staged responses go with it
        bool replaceExisting = true; // false: a slip that is stored already is left alone
        QString doneText;            // the outcome text of a copied slip ("direstore")
        // Called with the copied slips' CARs inside the copy's transaction, before it commits
        // (the audit rows of the restore or import); false undoes the whole copy.
        std::function<bool(const QStringList& cars)> copied;
    };
    struct CopyResult
    {
        QList<SlipOutcome> outcomes; // one per slip tried, in the order given
        bool stopped = false;        // the progress asked to stop; the slips before stay copied
        QString error;               // the transaction failed: nothing was copied
        int copied = 0;
    };
    // Copies the staged slips `cars`, in that order, replacing a stored slip of the same CAR when
    // the rules say so. Copied slips leave the staging table; with responses, their staged
    // responses are added to RESPON (those already there, equal in every column, are not added
    // twice) and leave tmpRESPON. The reference counter is moved past copied references of this
    // branch.
    CopyResult copy(const QStringList& cars, const CopyRules& rules, const WorkProgress& progress = {});

private:
    Statement& statement(const QString& sql);
    bool run(Statement& st, const QVariantList& params);
    // Every row of the statement, each column's value as stored; on failure the rows read so far
    // and lastError() says why.
    QList<QVariantList> readAll(Statement& st, const QVariantList& params);
    bool insert(const QString& table, const QStringList& columns, const QVariantList& values);
    bool removeStaged(const QString& table, const QString& column, const QStringList& keys);

    // An insert statement of a staging table and the columns it was written for.
    struct StagingInsert
    {
        QStringList columns;
        Statement* statement = nullptr;
    };

    Database& m_db;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
    std::map<QString, QList<StagingInsert>> m_inserts;
    QString m_error;
};
