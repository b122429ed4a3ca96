#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Dates as the bank staff type and read them: always day first, whatever the workstation's
// regional settings say. Pure functions; the date boxes and the record binding call them.
struct DateHelpers
{
    // What the date box does with a typed date when it is left.
    struct DateCheck
    {
        bool ok = false; // false: the box keeps its text, shows `message`, and takes the focus back
        QString text;    // the box's new text: the rebuilt "dd-mm-yyyy", or the typed text unchanged
        QString message; // empty when ok
    };

    // Checks a typed date such as "010203", "01-02-2003", "01022003" or the shown "01/02/2003" and
    // rebuilds it as "dd-mm-yyyy" (two-digit years above 50 are 19xx, the others 20xx). An empty
    // entry is accepted. The refusals are "Invalid date" (too short), " Invalid date" (no such day) and
    // " Format Data dd/MM/yyyy " (a month above 12), each exactly as shown.
    static DateCheck checkDateEntry(const QString& text);

    // The date of a day-first text "dd/mm/yyyy" (or "dd-mm-yyyy"): day from characters 1-2, month
    // from 4-5, year from 7-10. Invalid for anything that is not a real calendar day, so that
    // 31/02/2024 is stored as Null instead of rolling over into March.
    static QDate storedDate(const QString& text);

    // Reads a date the program stores ("yyyy-MM-dd", optionally followed by a time) or shows
    // (day first, as storedDate). Invalid when it is neither.
    static QDate readDate(const QString& text);

    // What a document-date box shows: the first date as "dd-MM-yyyy" when it is not blank, else the
    // second, else today. A non-blank text that is no date is shown as it is.
    static QString documentDateDisplay(const QString& first, const QString& second, const QDate& today);

    // "Minggu" ... "Sabtu"; "" for an invalid date.
    static QString dayName(const QDate& date);
    // "Januari" ... "Desember"; "" for an invalid date.
    static QString monthName(const QDate& date);

    // The twelve entries of the tax-period month list, "1-JANUARI" ... "12-DESEMBER"; the entry of
    // month m sits at index m - 1.
    static const QStringList& taxPeriodMonthEntries();

    // The twelve yes/no tax-period month columns, "JAN" ... "DES", in month order.
    static const QStringList& monthFlagColumns();
    // Twelve flags, true only at index month - 1 (all false for a month outside 1..12).
    static QList<bool> monthFlagValues(int month);
    // The same as column -> stored yes/no value (-1 for the month, 0 for the others).
    static QVariantMap monthFlags(int month);
};
