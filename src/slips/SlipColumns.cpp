/*
 * Maps each SSPCP column name to a kind and, for text columns, a width. The map is built once into
 * a static hash on first use. kind and width both upper-case the name they are asked for before
 * looking it up, and every key in the hash is upper-case. A name not in the hash counts as Text
 * with width 0, so an unlisted column is plain text that is never cut.
 */
#include "slips/SlipColumns.h"

#include <QHash>

namespace {

// Only Text entries carry a real width; every other kind stores 0.
struct Info
{
    SlipColumns::Kind kind;
    int width;
};

const QHash<QString, Info>& table()
{
    // The lambda runs once, on the first call, and every later call returns the same hash.
    static const QHash<QString, Info> columns = [] {
        using K = SlipColumns::Kind;
        QHash<QString, Info> t;
        const auto text = [&](const char* name, int width) { t.insert(QString::fromLatin1(name), {K::Text, width}); };
        text("KOD_BANK", 3);
        text("LOK_BANK", 4);
        text("REF_BANK", 6);
        text("WAK_RB", 5);
        text("CAR", 21);
        text("WAK_C", 5);
        text("KOD_KPBC", 6);
        text("JENPENNEG", 2);
        text("NPWP_IM", 20);
        text("NAM_IM", 50);
        text("ALA1_IM", 35);
        text("ALA2_IM", 35);
        text("KOD_POS", 5);
        text("N_SPKBM", 30);
        text("KOD_IM", 6);
        text("REG_IM", 6);
        text("TAN_AP", 8);
        text("NOM_AP", 6);
        text("UR_CICIL", 2);
        text("PNBP_TERUTANG", 7);
        text("DET_P5", 1);
        text("DET_P13", 1);
        text("DET_P15", 1);
        text("NPWP16", 20);
        text("NPWP18", 20);
        text("NPWP19", 20);
        text("NTPN", 16);
        text("NTB", 16);
        for (int line = 1; line <= 23; ++line) {
            t.insert(QStringLiteral("JUM_P%1").arg(line), {K::Double, 0});
            t.insert(QStringLiteral("KOD_JP%1").arg(line), {K::Text, 3});
        }
        t.insert(QStringLiteral("TOT"), {K::Double, 0});
        for (const char* date : {"TAN_RB", "TGL_EDIFACT", "TGL_KIRIM", "TAN_C", "T_SPKBM", "TMAS_PAJ"})
            t.insert(QString::fromLatin1(date), {K::Date, 0});
        for (const char* number : {"SERI_SSPCP", "KOD_ID", "KOD_P"})
            t.insert(QString::fromLatin1(number), {K::Number, 0});
        for (const char* flag : {"JAN", "PEB", "MAR", "APR", "MEI", "JUN", "JUL", "AGS", "SEP", "OKT", "NOP", "DES"})
            t.insert(QString::fromLatin1(flag), {K::YesNo, 0});
        return t;
    }();
    return columns;
}

} // namespace

SlipColumns::Kind SlipColumns::kind(const QString& column)
{
    // An unknown name returns the default entry, so its kind is Text.
    return table().value(column.toUpper(), {Kind::Text, 0}).kind;
}

int SlipColumns::width(const QString& column)
{
    return table().value(column.toUpper(), {Kind::Text, 0}).width;
}
