#include "edifact/FlatSlip.h"

#include "db/Statement.h"
#include "edifact/FlatFields.h"

namespace {
enum Column {
    cCar,
    cKodBank,
    cLokBank,
    cRefBank,
    cTanRb,
    cTanC,
    cWakC,
    cTSpkbm,
    cKodKpbc,
    cKodP,
    cJenPenneg,
    cNtb,
    cNtpn,
    cKodIm,
    cRegIm,
    cTanAp,
    cNomAp,
    cNSpkbm,
    cUrCicil,
    cPnbp,
    cDetP5,
    cDetP13,
    cDetP15,
    cNpwp16,
    cNpwp18,
    cNpwp19,
    cKodId,
    cNpwpIm,
    cNamIm,
    cAla1Im,
    cAla2Im,
    cCabang,
    cKodKppn,
    cUntKppn,
    cFirstLevy // then JUM_Pn, KOD_JPn pairs for n = 1..23
};

QString text(const Statement& row, int column)
{
    return FlatFields::singleByte(row.text(column));
}
} // namespace

const QString& FlatSlip::selectColumns()
{
    static const QString columns = [] {
        QString c = QStringLiteral(
            "CAR, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TAN_C, WAK_C, T_SPKBM, KOD_KPBC, KOD_P, JENPENNEG, NTB, NTPN, "
            "KOD_IM, REG_IM, TAN_AP, NOM_AP, N_SPKBM, UR_CICIL, PNBP_Terutang, DET_P5, DET_P13, DET_P15, NPWP16, "
            "NPWP18, NPWP19, KOD_ID, NPWP_IM, NAM_IM, ALA1_IM, ALA2_IM, Cabang_bank, Kod_KPPN, Unt_KPPN");
        for (int n = 1; n <= kLevies; ++n)
            c += QStringLiteral(", JUM_P%1, KOD_JP%1").arg(n);
        return c;
    }();
    return columns;
}

FlatSlip FlatSlip::read(const Statement& row)
{
    FlatSlip s;
    s.car = text(row, cCar);
    s.kodBank = text(row, cKodBank);
    s.lokBank = text(row, cLokBank);
    s.refBank = text(row, cRefBank);
    s.tanRb = FlatFields::storedDate(row.value(cTanRb));
    s.tanC = FlatFields::storedDate(row.value(cTanC));
    s.wakC = text(row, cWakC);
    s.tSpkbm = FlatFields::storedDate(row.value(cTSpkbm));
    s.kodKpbc = text(row, cKodKpbc);
    s.kodP = text(row, cKodP);
    s.jenPenneg = text(row, cJenPenneg);
    s.ntb = text(row, cNtb);
    s.ntpn = text(row, cNtpn);
    s.kodIm = text(row, cKodIm);
    s.regIm = text(row, cRegIm);
    s.tanAp = text(row, cTanAp);
    s.nomAp = text(row, cNomAp);
    s.nSpkbm = text(row, cNSpkbm);
    s.urCicil = text(row, cUrCicil);
    s.pnbpTerutang = text(row, cPnbp);
    s.detP5 = text(row, cDetP5);
    s.detP13 = text(row, cDetP13);
    s.detP15 = text(row, cDetP15);
    s.npwp16 = text(row, cNpwp16);
    s.npwp18 = text(row, cNpwp18);
    s.npwp19 = text(row, cNpwp19);
    s.kodId = text(row, cKodId);
    s.npwpIm = text(row, cNpwpIm);
    s.namIm = text(row, cNamIm);
    s.ala1Im = text(row, cAla1Im);
    s.ala2Im = text(row, cAla2Im);
    // Upper case before the code page, so a letter whose capital the code page lacks becomes "?" once.
    s.cabangBank = FlatFields::singleByte(row.text(cCabang).toUpper());
    s.kodKppnNull = row.isNull(cKodKppn);
    s.kodKppn = text(row, cKodKppn);
    s.untKppn = text(row, cUntKppn);
    // Most slips use a few levies: the codes of the others are not read.
    for (int n = 0; n < kLevies; ++n) {
        s.jum[n] = row.value(cFirstLevy + 2 * n);
        if (levyUsed(s.jum[n]))
            s.kodJp[n] = text(row, cFirstLevy + 2 * n + 1);
    }
    return s;
}

bool FlatSlip::levyUsed(const QVariant& amount)
{
    if (amount.isNull())
        return false;
    bool ok = false;
    const double d = amount.toDouble(&ok);
    return !ok || d != 0.0;
}
