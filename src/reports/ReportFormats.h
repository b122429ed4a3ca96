#pragma once
#include <QString>
#include <QVariant>

// How reports write the values they show. Pure functions.
struct ReportFormats
{
    // "#,##0": 1500000 -> "1.500.000", 0 -> "0".
    static QString money(double amount);
    // "#,##0" for an amount above zero, "" otherwise (an unused levy line prints empty).
    static QString moneyIfPositive(double amount);
    // A stored date (ISO, optionally with a time) or a day-first text written with `format`
    // ("dd-MM-yyyy"); a value that is no date is shown as it is, NULL as "".
    static QString date(const QVariant& stored, const QString& format);
    // Character `position` (1-based) of the text, "" past its end: one box of a boxed number.
    static QString character(const QString& text, int position);
    // "X" or "".
    static QString mark(bool on);
    // The parts joined by `separator`; "" when every part is blank.
    static QString joined(const QStringList& parts, const QString& separator);
    // NULL and blank texts alike count as missing.
    static bool isBlank(const QVariant& value);
};
