/*
 * Formats stored values for report fields. It covers money text through AmountText, dates through
 * DateHelpers with the stored text as fallback, single characters, marks and joined parts.
 */
#include "reports/ReportFormats.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "db/Database.h"

#include <QStringList>

QString ReportFormats::money(double amount)
{
    return AmountText::formatAmount(amount);
}

QString ReportFormats::moneyIfPositive(double amount)
{
    // Zero and negative amounts give an empty field.
    return amount > 0 ? money(amount) : QString();
}

QString ReportFormats::date(const QVariant& stored, const QString& format)
{
    const QString text = Database::toText(stored).trimmed();
    const QDate d = DateHelpers::readDate(text);
    // Text that does not read as a date is shown as stored, trimmed.
    return d.isValid() ? d.toString(format) : text;
}

QString ReportFormats::character(const QString& text, int position)
{
    // position counts from 1, and a position past the end gives an empty string.
    return text.mid(position - 1, 1);
}

QString ReportFormats::mark(bool on)
{
    return on ? QStringLiteral("X") : QString();
}

QString ReportFormats::joined(const QStringList& parts, const QString& separator)
{
    // When every part is blank the result is an empty string; otherwise all parts are joined,
    // blank ones included.
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            return parts.join(separator);
    }
    return QString();
}

bool ReportFormats::isBlank(const QVariant& value)
{
    // A NULL value, or one whose text is only blanks, counts as blank.
    return value.isNull() || Database::toText(value).trimmed().isEmpty();
}
