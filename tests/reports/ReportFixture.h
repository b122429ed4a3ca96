/*
 * Fills a TestSession with the bank settings the report tests print, gives one complete import
 * slip as column values, and inserts responses into RESPON. addResponse builds its column list and
 * its placeholders from the same value list, so the two always have the same length.
 */
#pragma once
#include "db/Database.h"
#include "support/TestSession.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

// The bank and one fully filled slip that the report tests print, and the responses a slip can
// receive.
namespace ReportFixture {

inline void setBank(TestSession& t)
{
    // Stored through TestSession::setSetting under the keys the reports read.
    t.setSetting(QStringLiteral("nama_bank"), QStringLiteral("BANK UJI"));
    t.setSetting(QStringLiteral("cabang"), QStringLiteral("CABANG PUSAT"));
    t.setSetting(QStringLiteral("kpkn_name"), QStringLiteral("KPPN JAKARTA I"));
    t.setSetting(QStringLiteral("kpkn_kode"), QStringLiteral("019"));
    t.setSetting(QStringLiteral("nm_pejabat"), QStringLiteral("SITI AMINAH"));
    t.setSetting(QStringLiteral("jnbank"), QStringLiteral("4"));
}

// An import slip (payment code 1) without a basis-document number, two levies and the tax period
// March 2026. Its stored words are stale on purpose: the form prints the words of the total.
inline QVariantMap importSlip()
{
    // TOT equals JUM_P1 + JUM_P16: 1500000 + 150000 = 1650000.
    return {{QStringLiteral("KOD_P"), 1},
            {QStringLiteral("KOD_ID"), 5},
            {QStringLiteral("JENPENNEG"), QStringLiteral("01")},
            {QStringLiteral("KOD_KPBC"), QStringLiteral("040300")},
            {QStringLiteral("KET_KPBC"), QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK")},
            {QStringLiteral("NPWP_IM"), QStringLiteral("012345678901000")},
            {QStringLiteral("NAM_IM"), QStringLiteral("PT CONTOH MAKMUR")},
            {QStringLiteral("ALA1_IM"), QStringLiteral("JL. MERDEKA 1")},
            {QStringLiteral("ALA2_IM"), QStringLiteral("JAKARTA")},
            {QStringLiteral("KOD_POS"), QStringLiteral("10110")},
            {QStringLiteral("KOD_IM"), QStringLiteral("040300")},
            {QStringLiteral("REG_IM"), QStringLiteral("000123")},
            {QStringLiteral("TAN_AP"), QStringLiteral("20260215")},
            {QStringLiteral("NOM_AP"), QStringLiteral("000456")},
            {QStringLiteral("TAN_C"), QStringLiteral("2026-03-01")},
            {QStringLiteral("WAK_RB"), QStringLiteral("09:15")},
            {QStringLiteral("JUM_P1"), 1500000.0},
            {QStringLiteral("JUM_P16"), 150000.0},
            {QStringLiteral("NPWP16"), QStringLiteral("012345678901000")},
            {QStringLiteral("TOT"), 1650000.0},
            {QStringLiteral("TERBILANG"), QStringLiteral("Satu Rupiah")},
            {QStringLiteral("TMAS_PAJ"), QStringLiteral("2026-03-01")},
            {QStringLiteral("MAR"), -1},
            {QStringLiteral("NTB"), QStringLiteral("1234567890123456")},
            {QStringLiteral("NTPN"), QStringLiteral("ABCDEF0123456789")},
            {QStringLiteral("TRA"), QStringLiteral("READY")}};
}

// The reference responses carry for a slip made by TestSession::addSlip with the given reference
// on its default receipt date.
inline QString reference(const QString& bankReference)
{
    // The bank reference is placed between a fixed prefix and the receipt date as yyyyMMdd, so
    // reference("000123") gives "008010100012320260301".
    return QStringLiteral("0080101") + bankReference + QStringLiteral("20260301");
}

inline void addResponse(TestSession& t, const QString& nomRef, const QString& kind, const QDateTime& created,
                        const QStringList& lines)
{
    // These nine values must stay in the order of the columns listed below.
    QVariantList values{created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        nomRef,
                        kind,
                        QStringLiteral("2026-03-02"),
                        QStringLiteral("10:00:00"),
                        QStringLiteral("2026-03-02"),
                        QStringLiteral("10:05:00"),
                        QStringLiteral("BUDI SANTOSO"),
                        QStringLiteral("197501012000031001")};
    QString columns = QStringLiteral("created_date, NOM_REF, JEN_RES, TAN_C, WAK_C, TAN_T, WAK_T, NAM_PEJ, NIP_PEJ");
    // Response line k goes into UR_RES(k+1), so two lines add UR_RES1 and UR_RES2 for eleven
    // values. An empty list inserts only the nine fixed columns.
    for (int k = 0; k < lines.size(); ++k) {
        columns += QStringLiteral(", UR_RES%1").arg(k + 1);
        values << lines.at(k);
    }
    QStringList marks;
    // One placeholder per value, so the column count and the mark count always match.
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // Values are bound to the placeholders, not spliced into the SQL text.
    t.db().exec(QStringLiteral("INSERT INTO RESPON (%1) VALUES (%2)").arg(columns, marks.join(u',')), values);
}

} // namespace ReportFixture
