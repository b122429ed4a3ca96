/*
 * Builds the page footer text and the boxed-number strings that the layouts share; each boxed
 * field adds exactly one character to the string.
 */
#include "reports/ReportLayout.h"

namespace {
QString oneCharacter(const QString& value)
{
    // An empty field gives a blank so the characters after it keep their boxes; a longer value
    // keeps only its first character.
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}
} // namespace

QString ReportLayout::pageText(int page, int pages)
{
    // `page` counts from 0, so page 0 of 5 prints as 1 of 5.
    return QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(pages);
}

QString ReportLayout::boxedLetters(const ReportQuery::Fields& fields, const QString& prefix, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += oneCharacter(fields.value(prefix + QChar(u'A' + i)));
    return text;
}

QString ReportLayout::boxedNumbers(const ReportQuery::Fields& fields, const QString& prefix, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += oneCharacter(fields.value(prefix + QString::number(i)));
    return text;
}
