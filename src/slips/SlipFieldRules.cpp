/*
 * Holds the slip form's per-box text rules as pure functions of a box's objectName and text.
 * changed filters keystrokes, entered prepares the text for editing, left formats it and may
 * refuse it, and lookupOnF1 picks a lookup window. Names are compared without regard to case,
 * except the document date box, which must equal SlipControls::DocumentDate exactly. A box with no
 * rule gets its text back unchanged.
 */
#include "slips/SlipFieldRules.h"

#include "core/AmountText.h"
#include "core/CodeText.h"
#include "core/DateHelpers.h"
#include "core/KeystrokeFilters.h"
#include "slips/SlipBinding.h"
#include "slips/SlipControls.h"

#include <QList>
#include <QPair>

namespace {

SlipFieldRules::Outcome fromEdit(const KeystrokeFilters::Edit& edit)
{
    SlipFieldRules::Outcome o;
    o.text = edit.text;
    o.caret = edit.caret;
    return o;
}

bool is(const QString& control, const char* name)
{
    return control.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isDateBox(const QString& control)
{
    return is(control, "txtTAN_RB") || control == SlipControls::DocumentDate;
}

} // namespace

SlipFieldRules::Outcome SlipFieldRules::changed(const QString& control, const QString& text, int caret)
{
    if (SlipControls::levyLine(control) > 0) {
        // While the box starts afresh it takes 15 characters; the grouping points added on leaving
        // need the full length it gets back then.
        Outcome o = fromEdit(KeystrokeFilters::numericFilter(text, caret, SlipBinding::kAmountLength));
        // A levy box holding at most one character is limited to 15. Once it holds two or more, no
        // maxLength is set here.
        if (o.text.size() <= 1)
            o.maxLength = 15;
        return o;
    }
    static const QList<QPair<const char*, int>> numeric{{"txtREF_BANK", 6}, {"txtNOM_AP", 6},   {"txtTAN_AP", 8},
                                                        {"txtKOD_POS", 5},  {"txtN_SPKBM", 40}, {"txtWAK_RB", 5}};
    for (const auto& [name, length] : numeric)
        if (is(control, name))
            return fromEdit(KeystrokeFilters::numericFilter(text, caret, length));
    if (is(control, "txtDET_P5") || is(control, "txtDET_P13") || is(control, "txtDET_P15"))
        return fromEdit(KeystrokeFilters::singleLetterField(text, caret));
    if (is(control, "txtKOD_KPBC") || is(control, "txtNPWP_IM"))
        return fromEdit(KeystrokeFilters::digitsAndPointFilter(text, caret));
    Outcome o;
    o.text = text;
    o.caret = caret;
    return o;
}

SlipFieldRules::Outcome SlipFieldRules::entered(const QString& control, const QString& text)
{
    Outcome o;
    o.text = text;
    // The colon is removed while the time is edited, so "09:30" becomes "0930"; left puts it back.
    if (is(control, "txtWAK_RB"))
        o.text.remove(QLatin1Char(':'));
    else if (is(control, "txtNPWP_IM"))
        o.text = CodeText::npwpDigits(text);
    else if (isDateBox(control))
        o.text = KeystrokeFilters::dateDigitFilter(text, 0).text;
    return o;
}

SlipFieldRules::Outcome SlipFieldRules::left(const QString& control, const QString& text)
{
    Outcome o;
    o.text = text;
    if (SlipControls::levyLine(control) > 0) {
        // The typed amount is parsed and written back in display form, and the box gets back the
        // full amount length.
        o.text = AmountText::formatAmount(AmountText::parseAmount(text));
        o.maxLength = SlipBinding::kAmountLength;
    } else if (is(control, "txtREF_BANK") || is(control, "txtKOD_IM") || is(control, "txtREG_IM") ||
               is(control, "txtNOM_AP")) {
        o.text = CodeText::zeroPad(text, 6);
    } else if (is(control, "txtWAK_RB")) {
        QString t = text;
        t.remove(QLatin1Char(':'));
        // An empty time stays empty rather than becoming a lone ":".
        o.text = t.isEmpty() ? QString() : t.left(2) + QLatin1Char(':') + t.mid(2, 2);
    } else if (isDateBox(control)) {
        const DateHelpers::DateCheck check = DateHelpers::checkDateEntry(text);
        o.text = check.text;
        // A false accepted, with the check's message, makes fieldLeft show the message and skip
        // its lookups.
        o.accepted = check.ok;
        o.message = check.message;
    } else if (is(control, "txtNTB")) {
        // Leaving the NTB box sends the focus on to the office code.
        o.focus = SlipControls::Office;
    }
    return o;
}

SlipFieldRules::Lookup SlipFieldRules::lookupOnF1(const QString& control, const QString& text)
{
    // The trimmed office code is passed in the lookup's third field.
    if (is(control, "txtKOD_KPBC"))
        return {LookupWindow::Offices, QString(), text.trimmed(), QString()};
    // The typed taxpayer number, points or not, is looked up among the identities.
    if (is(control, "txtNPWP_IM"))
        return {LookupWindow::Importers, QString(), QString(), CodeText::npwpDigits(text.trimmed())};
    const QString code = text.trimmed();
    // Each detail box opens the account lookup with its own fixed account code and the typed code.
    if (is(control, "txtDET_P5"))
        return {LookupWindow::AccountDetails, QStringLiteral("412119"), code, QString()};
    if (is(control, "txtDET_P13"))
        return {LookupWindow::AccountDetails, QStringLiteral("411519"), code, QString()};
    if (is(control, "txtDET_P15"))
        return {LookupWindow::AccountDetails, QStringLiteral("423216"), code, QString()};
    // Any other box gets a default-constructed Lookup.
    return {};
}
