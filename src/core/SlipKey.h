#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

class SqlDialect;

// A slip's document key (CAR): bank code, location, reference, then the receipt date (TAN_RB) as
// DDMMYYYY. The slip table refuses a row whose CAR does not follow that rule or whose receipt
// date is not stored exactly as yyyy-MM-dd, so every writer of slips computes the key here: one
// row at a time through car(), many rows in one statement through carSql() and
// receiptDateSql(). Keeping it in the writer instead of a trigger costs an insert nothing extra.
struct SlipKey
{
    // CAR for the four values; a null QVariant when any of them is null (NULL in SQL, as the
    // table's rule has it). `receiptDate` is a QDate or its stored text; a text that is no
    // yyyy-MM-dd date gives a key the table refuses, as it refuses the date itself.
    static QVariant car(const QVariant& bank, const QVariant& location, const QVariant& reference,
                        const QVariant& receiptDate);

    // The stored form of a receipt date: "yyyy-MM-dd" for a valid QDate or a text already in that
    // form, the text unchanged otherwise (and null for null).
    static QVariant storedReceiptDate(const QVariant& receiptDate);

    // SQL expression of the CAR of a row whose columns are read through `prefix` (e.g. "s." or
    // ""); `receiptDate` is the SQL expression of its stored receipt date.
    static QString carSql(const QString& prefix, const QString& receiptDate);

    // SQL expression that turns a receipt date of an older file or an import into the stored
    // form: "yyyy-MM-dd" followed by a time, "dd/MM/yyyy" and "dd-MM-yyyy" become "yyyy-MM-dd";
    // anything else stays as it is, so the table refuses it and nothing is guessed.
    static QString receiptDateSql(const SqlDialect& dialect, const QString& column);

    // SQL condition true for a stored receipt date the table accepts.
    static QString acceptedDateSql(const QString& expression);

    // What to select for `column` when slips are taken over from another table (a staging table
    // of a restore or an import) read through `prefix`: the receipt date in its stored form, the
    // CAR of that date, and every other column as it is.
    static QString keyedColumnSql(const SqlDialect& dialect, const QString& column, const QString& prefix);
    // The same for slips carried over from an older file, which are marked MARK "X" as well.
    static QString copiedColumnSql(const SqlDialect& dialect, const QString& column, const QString& prefix);
};
