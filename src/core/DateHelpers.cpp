/*
 * Reads the dates staff type and the dates the program stores as QDate values and display texts,
 * always day first. Every parser cuts fixed character positions, converts them with digitsValue()
 * and accepts only a day that isCalendarDay() confirms, so rolled-over dates such as 31 February
 * never pass. The day, month and flag tables are static and indexed by weekday or month minus one.
 */
#include "core/DateHelpers.h"

namespace {

// A whole number made of ASCII digits only; -1 for anything else (blanks, signs, empty).
int digitsValue(QStringView text)
{
    // digitsValue gives up above 99999 so a long run of digits cannot overflow int; such a run
    // counts as not a number.
    if (text.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
        if (value > 99999)
            return -1;
    }
    return value;
}

bool isCalendarDay(int year, int month, int day)
{
    // Year 0 does not exist in the calendar the dates are stored in.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

} // namespace

DateHelpers::DateCheck DateHelpers::checkDateEntry(const QString& text)
{
    // Both separators are dropped, so "01-02-2003", "01/02/2003" and "01022003" all become the
    // same eight digits.
    QString t = text;
    t.remove(QLatin1Char('-'));
    // The form shows stored dates as dd/MM/yyyy; that text, left as it was, must pass its own check.
    t.remove(QLatin1Char('/'));

    // Fewer than six characters after trimming: a blank entry is accepted unchanged, and anything
    // else is too short.
    if (t.trimmed().size() < 6) {
        if (t.trimmed().isEmpty())
            return {true, text, QString()};
        return {false, text, QStringLiteral("Invalid date")};
    }

    // Positions are cut from the untrimmed text, so a leading blank lands in the day and
    // digitsValue() then refuses the entry.
    const QString day = t.mid(0, 2);
    const QString month = t.mid(2, 2);
    QString year = t.mid(4, 4).trimmed();
    // Two-digit years pivot at 50: "010299" gives 1999 and "010250" gives 2050. A three-digit year
    // gets a leading zero, so "123" becomes "0123".
    if (year.size() == 2)
        year.prepend(year.toInt() > 50 ? QStringLiteral("19") : QStringLiteral("20"));
    else if (year.size() == 3)
        year.prepend(QLatin1Char('0'));

    const int d = digitsValue(day);
    const int m = digitsValue(month);
    const int y = digitsValue(year);
    // A typed date passes this step when it names a real day read either way round; the month
    // test below then refuses the month-first reading with its own message.
    if (!isCalendarDay(y, m, d) && !isCalendarDay(y, d, m))
        return {false, text, QStringLiteral(" Invalid date")};
    if (m > 12)
        return {false, text, QStringLiteral(" Format Data dd/MM/yyyy ")};
    // The typed day and month digits are kept with the expanded year, so "010203" gives
    // "01-02-2003".
    return {true, day + QLatin1Char('-') + month + QLatin1Char('-') + year, QString()};
}

QDate DateHelpers::storedDate(const QString& text)
{
    // The characters at positions 2 and 5 are never looked at, so any separator is accepted there.
    const int d = digitsValue(QStringView(text).mid(0, 2));
    const int m = digitsValue(QStringView(text).mid(3, 2));
    const int y = digitsValue(QStringView(text).mid(6, 4).trimmed());
    if (!isCalendarDay(y, m, d))
        return QDate();
    return QDate(y, m, d);
}

QDate DateHelpers::readDate(const QString& text)
{
    const QString t = text.trimmed();
    // Only the first ten characters are read, so a trailing time is ignored: "2024-03-05 10:00"
    // gives 5 March 2024. Text without '-' at positions 4 and 7 is read day first.
    if (t.size() >= 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        const int y = digitsValue(QStringView(t).mid(0, 4));
        const int m = digitsValue(QStringView(t).mid(5, 2));
        const int d = digitsValue(QStringView(t).mid(8, 2));
        return isCalendarDay(y, m, d) ? QDate(y, m, d) : QDate();
    }
    return storedDate(t);
}

QString DateHelpers::documentDateDisplay(const QString& first, const QString& second, const QDate& today)
{
    // The choice rests on blankness alone. An unreadable first text is shown as typed, without
    // trying the second.
    const QString& chosen = !first.trimmed().isEmpty() ? first : second;
    if (chosen.trimmed().isEmpty())
        return today.toString(QStringLiteral("dd-MM-yyyy"));
    const QDate date = readDate(chosen);
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : chosen;
}

QString DateHelpers::dayName(const QDate& date)
{
    static const char* const names[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    if (!date.isValid())
        return QString();
    // QDate::dayOfWeek() runs from 1 (Monday) to 7 (Sunday), so the table starts with Monday.
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

QString DateHelpers::monthName(const QDate& date)
{
    static const char* const names[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                        "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    if (!date.isValid())
        return QString();
    return QString::fromLatin1(names[date.month() - 1]);
}

const QStringList& DateHelpers::taxPeriodMonthEntries()
{
    static const QStringList entries = {
        QStringLiteral("1-JANUARI"),  QStringLiteral("2-FEBRUARI"),  QStringLiteral("3-MARET"),
        QStringLiteral("4-APRIL"),    QStringLiteral("5-MEI"),       QStringLiteral("6-JUNI"),
        QStringLiteral("7-JULI"),     QStringLiteral("8-AGUSTUS"),   QStringLiteral("9-SEPTEMBER"),
        QStringLiteral("10-OKTOBER"), QStringLiteral("11-NOPEMBER"), QStringLiteral("12-DESEMBER")};
    return entries;
}

const QStringList& DateHelpers::monthFlagColumns()
{
    static const QStringList columns = {QStringLiteral("JAN"), QStringLiteral("PEB"), QStringLiteral("MAR"),
                                        QStringLiteral("APR"), QStringLiteral("MEI"), QStringLiteral("JUN"),
                                        QStringLiteral("JUL"), QStringLiteral("AGS"), QStringLiteral("SEP"),
                                        QStringLiteral("OKT"), QStringLiteral("NOP"), QStringLiteral("DES")};
    return columns;
}

QList<bool> DateHelpers::monthFlagValues(int month)
{
    QList<bool> flags(12, false);
    if (month >= 1 && month <= 12)
        flags[month - 1] = true;
    return flags;
}

QVariantMap DateHelpers::monthFlags(int month)
{
    QVariantMap record;
    const QList<bool> flags = monthFlagValues(month);
    for (int i = 0; i < 12; ++i)
        record.insert(monthFlagColumns().at(i), flags.at(i) ? -1 : 0);
    return record;
}
