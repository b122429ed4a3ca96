/*
 * Turns one statement row into the texts and form fields that several slip reports share, reading
 * fixed columns through RecordRow and formatting them through ReportFormats. The box and
 * tax-period helpers write into the caller's field map, one entry per printed character or mark.
 */
#include "reports/SlipFields.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "reports/RecordRow.h"
#include "reports/ReportFormats.h"

#include <cmath>

QString SlipFields::number(const RecordRow& row, const QString& separator)
{
    // A non-blank N_SPKBM wins; the four importer parts are joined only when it is blank.
    if (!row.isBlank(QStringLiteral("N_SPKBM")))
        return row.text(QStringLiteral("N_SPKBM"));
    return ReportFormats::joined({row.text(QStringLiteral("KOD_IM")), row.text(QStringLiteral("REG_IM")),
                                  row.text(QStringLiteral("TAN_AP")), row.text(QStringLiteral("NOM_AP"))},
                                 separator);
}

QString SlipFields::date(const RecordRow& row, const QString& format)
{
    const QString column = row.isBlank(QStringLiteral("T_SPKBM")) ? QStringLiteral("TAN_C") : QStringLiteral("T_SPKBM");
    return ReportFormats::date(row.value(column), format);
}

QString SlipFields::instalment(const RecordRow& row, const QString& prefix)
{
    return row.isBlank(QStringLiteral("UR_CICIL")) ? QString() : prefix + row.text(QStringLiteral("UR_CICIL"));
}

void SlipFields::insertBoxes(ReportQuery::Fields& fields, const QString& prefix, const QString& text)
{
    // Fifteen fields, prefix + "A" to prefix + "O"; field i gets the character at 1-based place i
    // + 1, so i = 2 fills prefix + "C" from the third character.
    for (int i = 0; i < 15; ++i)
        fields.insert(prefix + QChar(u'A' + i), ReportFormats::character(text, i + 1));
}

void SlipFields::insertTaxPeriod(ReportQuery::Fields& fields, const RecordRow& row, const char* const monthFields[12])
{
    const QStringList& columns = DateHelpers::monthFlagColumns();
    // Month m's flag column from DateHelpers fills the field named monthFields[m], so both lists
    // must run January to December.
    for (int m = 0; m < 12; ++m)
        fields.insert(QString::fromLatin1(monthFields[m]), ReportFormats::mark(row.value(columns.at(m)).toInt() != 0));
    const QDate period = DateHelpers::readDate(row.text(QStringLiteral("TMAS_PAJ")));
    // An unreadable TMAS_PAJ leaves th1 to th4 empty; a valid year is zero-padded to four digits,
    // so year 987 gives "0987".
    const QString year =
        period.isValid() ? QStringLiteral("%1").arg(period.year(), 4, 10, QLatin1Char('0')) : QString();
    for (int i = 1; i <= 4; ++i)
        fields.insert(QStringLiteral("th%1").arg(i), ReportFormats::character(year, i));
}

QString SlipFields::amountInWords(double total)
{
    // Rounded to a whole number first, half away from zero, so 1500.5 is spelled as 1501.
    return AmountText::amountInWords(QString::number(std::llround(total)));
}
