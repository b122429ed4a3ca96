#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

class Statement;

// The columns of one slip that its flat-file group is made of, read once from the SSPCP row.
// Texts are already in the file's code page (FlatFields::singleByte); a null text column reads
// as "". `kodKppnNull` keeps apart a null `Kod_KPPN` (take the settings) from an empty one
// (write blanks).
struct FlatSlip
{
    static constexpr int kLevies = 23;

    QString car;
    QString kodBank, lokBank, refBank;
    QDate tanRb, tanC, tSpkbm;
    QString wakC;
    QString kodKpbc;
    QString kodP, jenPenneg, ntb, ntpn;
    QString kodIm, regIm, tanAp, nomAp;
    QString nSpkbm, urCicil, pnbpTerutang;
    std::array<QVariant, kLevies> jum;  // JUM_P1..JUM_P23 as stored (null stays null)
    std::array<QString, kLevies> kodJp; // KOD_JP1..KOD_JP23 of the levies used, empty for the others
    QString detP5, detP13, detP15, npwp16, npwp18, npwp19;
    QString kodId, npwpIm, namIm, ala1Im, ala2Im;
    QString cabangBank; // upper case
    QString kodKppn, untKppn;
    bool kodKppnNull = true;

    // Column list for "select <columns> from SSPCP ..."; read() expects exactly these, in order.
    static const QString& selectColumns();
    static FlatSlip read(const Statement& row);
    // A levy is written when its amount is not null and not 0 (a text that is not a number counts
    // as used, to be refused).
    static bool levyUsed(const QVariant& amount);
};
