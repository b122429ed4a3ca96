#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Database;

// Loads customs offices or importers in bulk from a CSV table (see CsvReader), for a branch that
// sets up its reference data from a script. Every row goes through the same checks as the
// maintenance windows; the rows that pass are stored together in one transaction (replacing the
// rows of the same local name or name, as the windows do), and each refused row is reported by
// its line with an Indonesian reason. A file that cannot be read, or whose header is wrong,
// stores nothing.
//
// The header names the columns by their table names or by the windows' captions, in any order,
// without regard to case: offices KOD_KPBC ("Kode Kantor"), NAM_KPBC ("Nama Lokal"), NOM_KPBC
// ("EDI Number", "Nomor EDI"), KET_KPBC ("KPBC", "K.P.B.C"), all required; importers NAM_IM
// ("Nama", "Nama Importir") and NPWP_IM ("NPWP") required, KOD_IM ("Kode Kantor"), REG_IM ("Nomor
// Register"), KOD_ID ("Kode ID", a number or a kind's name; the importer window's first choice
// when absent), ALA1_IM ("Alamat 1"), ALA2_IM ("Alamat 2"), KOD_POS ("Kode Pos", "Kodepos").
class ReferenceImport
{
public:
    struct Report
    {
        int stored = 0;       // rows stored
        int replaced = 0;     // of those, rows that replaced a row already in the table
        QStringList refusals; // "Baris 4: Harap Melengkapi Kolom NPWP Terlebih Dahulu", in file order
        QString error;        // the file or the database failed as a whole: nothing was stored

        bool complete() const { return error.isEmpty() && refusals.isEmpty(); }
    };

    // The rows are recorded as made by `userId` (may be empty) at `when`.
    ReferenceImport(Database& db, const QString& userId, const QDateTime& when);

    Report offices(const QByteArray& csv);
    Report importers(const QByteArray& csv);

private:
    Database& m_db;
    QString m_userId;
    QDateTime m_when;
};
