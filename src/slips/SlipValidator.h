#pragma once
#include <QString>

class Database;
class SlipRecord;

// Decides whether a saved slip may go on to EDIFACT building. The mandatory fields are rows of
// tblValidasi (screen 'SSPCP', Mandatory not 0, in table order); three checks are fixed: the NTPN
// is empty or 16 characters, something is paid (the levy lines do not all read 0), and the
// basis-document reference is complete (a part made of zeros only counts as missing). A slip that
// passes everything becomes "READY", any other "EDIT".
//
// The report is the text the result window "Info" shows, lines separated by "\n":
//   Hasil validasi SSPCP Nomor : <bank code, location, reference>
//   <empty line>
//   1. <first failure>
//   ...
//   --------------------------------------------------
//   Dokumen Status EDIT | Dokumen Status READY
class SlipValidator
{
public:
    struct Result
    {
        int failures = 0;
        QString status; // "READY" or "EDIT"
        QString report;
    };

    explicit SlipValidator(Database& db) : m_db(db) {}

    // Checks a row as stored (every column present). Reads only.
    Result check(const SlipRecord& row) const;
    // Checks the stored row, writes its status and returns the result. When the status cannot be
    // written the row keeps the "EDIT" its save gave it and the result says "EDIT".
    Result validate(qint64 rowid) const;

    // Replaces LastInfo.txt in the data folder with the report and a line break (CRLF line ends,
    // like the program's other text files). False when it cannot be written.
    static QString zeroAmountMessage();

    static bool writeLastInfo(const QString& dataDir, const QString& report);
    static QString lastInfoPath(const QString& dataDir);

private:
    Database& m_db;
};
