/*
 * Gives the maintenance tests helpers that write straight into a test session's database and read
 * it back. addAwkwardSlip stores one slip through the session, asks nomRef for the key its
 * responses must carry, and stores three responses under that key with addResponse, so the slip
 * and its responses always arrive linked. rows, count and fileBytes read state back for
 * comparison: rows as a whole ordered table, count as one integer from a query, and fileBytes as
 * the raw bytes of a file.
 */
#pragma once
// Shared set-up of the maintenance tests: slips and responses with awkward values, and a way to
// read whole tables for column-by-column comparison.
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "support/TestSession.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace MaintenanceFixture {

// Builds an insert with one "?" per entry; QVariantMap's keys() and values() both run in key
// order, so each column name lines up with its bound value.
inline void addResponse(TestSession& t, const QVariantMap& values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    t.db().exec(QStringLiteral("insert into RESPON (%1) values (%2)").arg(values.keys().join(u','), marks.join(u',')),
                values.values());
}

// The nom_ref of a slip's responses.
inline QString nomRef(TestSession& t, const QString& car)
{
    // Joins the bank code, branch and reference with the date part that the session's SQL dialect
    // builds from TAN_RB, looked up by the slip's CAR, so the same query serves whichever dialect
    // the session uses.
    return t.db().lookup(QStringLiteral("select KOD_BANK||LOK_BANK||REF_BANK||%1 from SSPCP where CAR=?")
                             .arg(t.db().dialect().compactDate(QStringLiteral("TAN_RB"))),
                         {car});
}

// A slip with the values that break careless code: apostrophes, Windows-1252 letters, empty and
// missing texts side by side, decimals, dates with times, a yes/no month, and three responses.
inline QString addAwkwardSlip(TestSession& t, const QString& reference)
{
    // SNRF reuses the reference's last four characters, and ALA1_IM and ALA2_IM put an empty text
    // next to a null. TOT is the sum of the three amounts: 1500000.5 + 0.1 + 123456789012.0 =
    // 123458289012.6.
    const QString car = t.addSlip({{"REF_BANK", reference},
                                   {"TRA", "COMPLETED"},
                                   {"SNRF", reference.right(4) + "0103200905"},
                                   {"JEN_RES", "100"},
                                   {"SERI_SSPCP", 7},
                                   {"TGL_EDIFACT", "2026-03-01 09:05:07"},
                                   {"TGL_KIRIM", "2026-03-02"},
                                   {"TAN_C", "2026-03-01"},
                                   {"WAK_C", "09:05"},
                                   {"NAM_IM", QStringLiteral("CV Kopi O'Neil – Café Ñusantara")},
                                   {"ALA1_IM", QStringLiteral("")},
                                   {"ALA2_IM", QVariant()},
                                   {"KOD_P", 6},
                                   {"N_SPKBM", "SPTNP-00012/2026"},
                                   {"T_SPKBM", "2026-02-27"},
                                   {"JUM_P1", 1500000.5},
                                   {"JUM_P2", 0.1},
                                   {"JUM_P16", 123456789012.0},
                                   {"NPWP16", "012345678901000"},
                                   {"TOT", 123458289012.6},
                                   {"TERBILANG", QStringLiteral("Seratus ... Rupiah")},
                                   {"TMAS_PAJ", "2026-03-01"},
                                   {"MAR", -1},
                                   {"PNBP_Terutang", QStringLiteral("")},
                                   {"Cabang_bank", QStringLiteral("Cabang \"Pusat\" – Jakarta")}});
    // The key is read back from the stored slip rather than built here, so the responses carry
    // exactly what the database computes.
    const QString ref = nomRef(t, car);
    // The responses are stored newest first (03-02 10:15, then 03-01 17:00, then 03-01 12:00), so
    // insertion order and created_date order disagree.
    addResponse(t, {{"created_date", "2026-03-02 10:15:00"},
                    {"NOM_REF", ref},
                    {"JEN_RES", "100"},
                    {"TAN_C", "2026-03-02"},
                    {"WAK_C", "10:15:00"},
                    {"NAM_PEJ", QStringLiteral("Dra. Siti Ma'rifah")},
                    {"SER_UR1", "1"},
                    {"UR_RES1", QStringLiteral("Pembayaran diterima; ref 'A-1' – selesai")}});
    // This response has an empty UR_RES2, while the next one leaves the column out, giving null.
    addResponse(t, {{"created_date", "2026-03-01 17:00:00"}, {"NOM_REF", ref}, {"JEN_RES", "000"}, {"UR_RES2", ""}});
    addResponse(t, {{"created_date", "2026-03-01 12:00:00"}, {"NOM_REF", ref}, {"JEN_RES", "000"}});
    return car;
}

// Every row of a table with every column, in a stable order.
inline QList<QVariantList> rows(Database& db, const QString& table, const QString& order)
{
    QList<QVariantList> result;
    // Table and order go into the SQL text as given, not bound, so they must be plain names or
    // expressions; the order clause keeps two reads comparable row by row.
    Statement st(db, QStringLiteral("select * from %1 order by %2").arg(table, order));
    while (st.next()) {
        QVariantList row;
        // Values are taken by position, so two results compare only when both tables list their
        // columns in the same order.
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        result << row;
    }
    return result;
}

inline int count(TestSession& t, const QString& sql, const QVariantList& params = {})
{
    // A null or non-numeric result converts to 0.
    return t.db().scalar(sql, params).toInt();
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace MaintenanceFixture
