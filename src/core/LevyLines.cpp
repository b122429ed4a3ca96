/*
 * Builds lookups over the kLevyLines table once, on first use: the form-order list, a table
 * indexed by line number, and the list of amount columns. A compile-time check proves that the
 * numbers run 1 to kCount without a gap, which the number index relies on.
 */
#include "core/LevyLines.h"

const QList<LevyLine>& LevyLines::inFormOrder()
{
    static const QList<Line> lines(std::begin(kLevyLines), std::end(kLevyLines));
    return lines;
}

const LevyLine& LevyLines::line(int number)
{
    static const QList<const Line*> byNumber = [] {
        // Slot 0 stays null, so a line's number is its index in the table.
        QList<const Line*> t(kCount + 1, nullptr);
        for (const Line& l : kLevyLines)
            t[l.number] = &l;
        return t;
    }();
    Q_ASSERT(number >= 1 && number <= kCount);
    return *byNumber.at(number);
}

QString LevyLines::extraColumn(const Line& line)
{
    switch (line.extra) {
    case Extra::AccountDetail:
        return QStringLiteral("DET_P%1").arg(line.number);
    case Extra::TaxpayerNumber:
        return QStringLiteral("NPWP%1").arg(line.number);
    case Extra::None:
        break;
    }
    return {};
}

const QStringList& LevyLines::amountColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (int n = 1; n <= kCount; ++n)
            c << amountColumn(n);
        return c;
    }();
    return columns;
}

namespace {
// Every number from 1 to kCount names exactly one line, so a line is found by its number and the
// columns JUM_P1 ... JUM_Pn leave no gap.
constexpr bool numberedWithoutGap()
{
    for (int n = 1; n <= LevyLines::kCount; ++n) {
        int found = 0;
        for (const LevyLine& l : kLevyLines)
            found += l.number == n ? 1 : 0;
        // No match means a gap and two matches mean a duplicate; either one fails the
        // static_assert at build time.
        if (found != 1)
            return false;
    }
    return true;
}
static_assert(numberedWithoutGap(), "levy lines must be numbered 1 to their count, each once");
} // namespace
