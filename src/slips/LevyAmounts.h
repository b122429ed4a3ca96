#pragma once
#include "core/LevyLines.h"

class SlipFormValues;

// The levy amount boxes of the entry form and the total they add up to.
struct LevyAmounts
{
    static constexpr int Lines = LevyLines::kCount;

    // Total box = sum of every levy box's amount digits shown "#,##0"; words box = the total
    // in Indonesian words.
    static void recomputeTotal(SlipFormValues& form);
    // A levy box was left: its amount is shown "#,##0", the total follows, and for lines 16, 18
    // and 19 the taxpayer box of the line takes the payer's NPWP box text while the amount is
    // not 0 (it is emptied otherwise).
    static void levyLeft(SlipFormValues& form, int line);
};
