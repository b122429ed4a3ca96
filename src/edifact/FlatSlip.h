#pragma once
#include "core/LevyLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QVariant>
#include <array>

class Statement;

// The columns of one slip that its flat-file group is made of, read once from the SSPCP row.
// Texts are the bytes of the file's code page (FlatFields::codePage); a null text column reads
// as "". `kodKppnNull` keeps apart a null `Kod_KPPN` (take the settings) from an empty one
// (write blanks).
struct FlatSlip
{
    static constexpr int kLevies = LevyLines::kCount;
    using Text = QByteArrayView;

    Text car;
    Text kodBank, lokBank, refBank;
    QDate tanRb, tanC, tSpkbm;
    Text wakC;
    Text kodKpbc;
    Text kodP, jenPenneg, ntb, ntpn;
    Text kodIm, regIm, tanAp, nomAp;
    Text nSpkbm, urCicil, pnbpTerutang;
    // By levy line, index n - 1 for line n.
    std::array<QVariant, kLevies> jum; // JUM_Pn as stored (null stays null)
    std::array<bool, kLevies> used{};  // levyUsed() of each amount
    std::array<Text, kLevies> kodJp;   // KOD_JPn of the levies used, empty for the others
    std::array<Text, kLevies> extra;   // the line's extra box (DET_Pn, NPWPn); empty when it has none
    Text kodId, npwpIm, namIm, ala1Im, ala2Im;
    Text cabangBank; // upper case
    Text kodKppn, untKppn;
    bool kodKppnNull = true;

    // Column list for "select <columns> from SSPCP ..."; read() expects exactly these, in order.
    static const QString& selectColumns();
    static FlatSlip read(const Statement& row);
    // A levy is written when its amount is not null and not 0 (a text that is not a number counts
    // as used, to be refused).
    static bool levyUsed(const QVariant& amount);

private:
    // Every text above points into these bytes, read in one piece: a copy of the slip shares
    // them, and nothing changes them once the slip is read.
    QByteArray m_texts;
};
