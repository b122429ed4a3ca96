#pragma once
#include "core/SlipOutcome.h"
#include "maintenance/LineProblem.h"

#include <QString>
#include <functional>

class Database;
class StagingArea;
class Transaction;
struct Session;

// What reading a file into the staging tables came to, and the messages the maintenance window
// shows about it. Shared by the restore of backup files and the import of flat files.
struct StagedFile
{
    bool found = false;   // a file existed at the path
    int staged = 0;       // slips put into tmpSSPCP
    bool stopped = false; // the progress asked to stop: the staging tables are as they were before
    QString error;        // the file could not be read or staged: the staging tables are as before
    QList<LineProblem> problems;
    bool withoutReference = false; // a flat file none of whose slips carries a bank reference
    bool readAsUtf8 = false;       // a backup file saved as UTF-8, read as such (see FileLines)

    // The warning that the file was not Windows-1252 but UTF-8; empty when it was not.
    QString encodingNote() const;

    // The window's report after "Lihat...": nothing when all went well, otherwise one message
    // (title "Pabeka") with the reason, the malformed lines, and staged slips the list leaves out
    // because their payment code is unknown; for a flat file without any bank reference, "File
    // Flat Tidak Memuat Data Nomor SSPCP". `path` is the path as the user gave it.
    void report(Session& session, const QString& path) const;

    // The start of every read into the staging tables: empties tmpSSPCP (and tmpRESPON when
    // `responses`) inside `transaction` and looks for the file. False when there is nothing to
    // read: the tables could not be emptied (`error`), or no file is at the path (the emptying
    // is committed and `found` stays false).
    bool begin(Database& db, StagingArea& staging, Transaction& transaction, const QString& path, bool responses);

    // The window's "Lihat...": refuses an empty path (false: the list stays as it is), otherwise
    // reads with `read` and reports what it came to (true: the list shows the staging table).
    static bool readShown(Session& session, const QString& path, const std::function<StagedFile()>& read);

    // Staged slips whose payment code has no row in kode_pembayaran (so no list shows them).
    static int unlistedCount(Session& session);
    // Those slips, each with why it is not listed.
    static QList<SlipOutcome> unlistedSlips(Session& session);
};
