#include "edifact/FlatSlip.h"

#include "db/Statement.h"
#include "edifact/FlatFields.h"

#include <QVarLengthArray>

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
    // Where each text lands in the slip's bytes; the views are made once all are in, as the
    // bytes may move while they grow.
    struct Placed
    {
        Text* text;
        qsizetype from;
        qsizetype size;
    };
    QVarLengthArray<Placed, 64> placed;
    s.m_texts.reserve(512);
    const auto read = [&](Text& text, int column, bool upperCase = false) {
        const qsizetype from = s.m_texts.size();
        FlatFields::appendCodePage(s.m_texts, row, column, upperCase);
        placed.append({&text, from, s.m_texts.size() - from});
    };
    read(s.car, cCar);
    read(s.kodBank, cKodBank);
    read(s.lokBank, cLokBank);
    read(s.refBank, cRefBank);
    s.tanRb = FlatFields::storedDate(row, cTanRb);
    s.tanC = FlatFields::storedDate(row, cTanC);
    read(s.wakC, cWakC);
    s.tSpkbm = FlatFields::storedDate(row, cTSpkbm);
    read(s.kodKpbc, cKodKpbc);
    read(s.kodP, cKodP);
    read(s.jenPenneg, cJenPenneg);
    read(s.ntb, cNtb);
    read(s.ntpn, cNtpn);
    read(s.kodIm, cKodIm);
    read(s.regIm, cRegIm);
    read(s.tanAp, cTanAp);
    read(s.nomAp, cNomAp);
    read(s.nSpkbm, cNSpkbm);
    read(s.urCicil, cUrCicil);
    read(s.pnbpTerutang, cPnbp);
    read(s.detP5, cDetP5);
    read(s.detP13, cDetP13);
    read(s.detP15, cDetP15);
    read(s.npwp16, cNpwp16);
    read(s.npwp18, cNpwp18);
    read(s.npwp19, cNpwp19);
    read(s.kodId, cKodId);
    read(s.npwpIm, cNpwpIm);
    read(s.namIm, cNamIm);
    read(s.ala1Im, cAla1Im);
    read(s.ala2Im, cAla2Im);
    // Upper case before the code page, so a letter whose capital the code page lacks becomes "?" once.
    read(s.cabangBank, cCabang, true);
    s.kodKppnNull = row.isNull(cKodKppn);
    read(s.kodKppn, cKodKppn);
    read(s.untKppn, cUntKppn);
    // Most slips use a few levies: the codes of the others are not read.
    for (int n = 0; n < kLevies; ++n) {
        if (row.isNull(cFirstLevy + 2 * n))
            continue;
        s.jum[n] = row.value(cFirstLevy + 2 * n);
        s.used[n] = levyUsed(s.jum[n]);
        if (s.used[n])
            read(s.kodJp[n], cFirstLevy + 2 * n + 1);
    }
    for (const Placed& p : placed)
        *p.text = QByteArrayView(s.m_texts).sliced(p.from, p.size);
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
