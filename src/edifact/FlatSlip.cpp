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
    cKodId,
    cNpwpIm,
    cNamIm,
    cAla1Im,
    cAla2Im,
    cCabang,
    cKodKppn,
    cUntKppn,
    cFirstLevy // then the levy lines' columns (levyColumns())
};

// Where each levy line's columns stand in the select list, by line (index n - 1).
struct LevyColumns
{
    std::array<int, FlatSlip::kLevies> amount{}, code{}, extra{}; // extra: -1 when the line has none
    QString list;

    LevyColumns()
    {
        int next = cFirstLevy;
        for (int n = 1; n <= FlatSlip::kLevies; ++n) {
            amount[n - 1] = next++;
            code[n - 1] = next++;
            list += QStringLiteral(", ") + LevyLines::amountColumn(n) + QStringLiteral(", ") + LevyLines::codeColumn(n);
            const QString column = LevyLines::extraColumn(LevyLines::line(n));
            extra[n - 1] = column.isEmpty() ? -1 : next++;
            if (!column.isEmpty())
                list += QStringLiteral(", ") + column;
        }
    }
};

const LevyColumns& levyColumns()
{
    static const LevyColumns columns;
    return columns;
}

} // namespace

const QString& FlatSlip::selectColumns()
{
    static const QString columns = [] {
        QString c = QStringLiteral(
            "CAR, KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TAN_C, WAK_C, T_SPKBM, KOD_KPBC, KOD_P, JENPENNEG, NTB, NTPN, "
            "KOD_IM, REG_IM, TAN_AP, NOM_AP, N_SPKBM, UR_CICIL, PNBP_Terutang, KOD_ID, NPWP_IM, NAM_IM, ALA1_IM, "
            "ALA2_IM, Cabang_bank, Kod_KPPN, Unt_KPPN");
        return c + levyColumns().list;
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
    // Most slips use a few levies: the codes of the others are not read. The extra boxes are read
    // whatever their amount, as they always were.
    const LevyColumns& levies = levyColumns();
    for (int n = 0; n < kLevies; ++n) {
        if (levies.extra[n] >= 0)
            read(s.extra[n], levies.extra[n]);
        if (row.isNull(levies.amount[n]))
            continue;
        s.jum[n] = row.value(levies.amount[n]);
        s.used[n] = levyUsed(s.jum[n]);
        if (s.used[n])
            read(s.kodJp[n], levies.code[n]);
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
