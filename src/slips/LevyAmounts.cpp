/*
 * Keeps the entry form's levy boxes and their total in step: a levy box that is left is
 * reformatted, the total and its words are rebuilt from every levy box, and three lines copy the
 * payer's NPWP into a taxpayer box of their own.
 */
#include "slips/LevyAmounts.h"

#include "core/AmountText.h"
#include "slips/SlipControls.h"
#include "slips/SlipFormValues.h"

void LevyAmounts::recomputeTotal(SlipFormValues& form)
{
    double total = 0;
    for (int line = 1; line <= Lines; ++line)
        total += AmountText::parseAmount(AmountText::amountDigits(form.text(SlipControls::levy(line))));
    const QString shown = AmountText::formatAmount(total);
    form.setText(SlipControls::Total, shown);
    // The words come from the digits of the formatted total, so they always match the shown total.
    form.setText(SlipControls::Words, AmountText::amountInWords(AmountText::amountDigits(shown)));
}

void LevyAmounts::levyLeft(SlipFormValues& form, int line)
{
    if (line < 1 || line > Lines)
        return;
    const QString box = SlipControls::levy(line);
    const QString amount = AmountText::formatAmount(AmountText::parseAmount(form.text(box)));
    form.setText(box, amount);
    recomputeTotal(form);
    // Only these line numbers have a txtNPWP box; it follows the amount just shown, so an empty or
    // "0" amount clears it.
    if (line == 16 || line == 18 || line == 19) {
        const bool paid = !amount.isEmpty() && amount != QLatin1String("0");
        form.setText(QStringLiteral("txtNPWP%1").arg(line), paid ? form.text(SlipControls::PayerNpwp) : QString());
    }
}
