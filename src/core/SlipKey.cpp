/*
 * Builds slip keys in two ways that must agree: car() in C++ for one row, and carSql() with
 * receiptDateSql() as SQL text for statements over many rows. keyedColumnSql() and
 * copiedColumnSql() combine them into a select list that copies slips from another table,
 * normalising the date first and computing the CAR from the normalised date.
 */
#include "core/SlipKey.h"

#include "db/SqlDialect.h"

namespace {
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
}

QVariant SlipKey::storedReceiptDate(const QVariant& receiptDate)
{
    if (receiptDate.isNull() || !receiptDate.isValid())
        return {};
    if (receiptDate.typeId() == QMetaType::QDate) {
        const QDate d = receiptDate.toDate();
        // An invalid QDate gives null, and so a null CAR, rather than an empty text.
        return d.isValid() ? QVariant(d.toString(kIsoDate)) : QVariant();
    }
    return receiptDate.toString();
}

QVariant SlipKey::car(const QVariant& bank, const QVariant& location, const QVariant& reference,
                      const QVariant& receiptDate)
{
    const QVariant stored = storedReceiptDate(receiptDate);
    if (bank.isNull() || location.isNull() || reference.isNull() || stored.isNull())
        return {};
    // The same characters the table's rule takes (day, month, year out of yyyy-MM-dd), so a date
    // in another form yields a key that is refused together with it.
    const QString date = stored.toString();
    // In a yyyy-MM-dd text, mid(8,2) is the day, mid(5,2) the month and left(4) the year. carSql()
    // uses the same positions, counted from 1.
    return bank.toString() + location.toString() + reference.toString() + date.mid(8, 2) + date.mid(5, 2) +
           date.left(4);
}

QString SlipKey::carSql(const QString& prefix, const QString& receiptDate)
{
    return QStringLiteral("%1KOD_BANK || %1LOK_BANK || %1REF_BANK || substr(%2, 9, 2) || substr(%2, 6, 2) || "
                          "substr(%2, 1, 4)")
        .arg(prefix, receiptDate);
}

QString SlipKey::receiptDateSql(const SqlDialect& dialect, const QString& column)
{
    // The first pattern needs at least one character after the date, so a bare yyyy-MM-dd falls to
    // ELSE and is kept unchanged. For dd/MM/yyyy, characters 7-10 give the year, 4-5 the month and
    // 1-2 the day.
    return QStringLiteral("(CASE WHEN %1 THEN substr(%2, 1, 10) WHEN %3"
                          " THEN substr(%2, 7, 4) || '-' || substr(%2, 4, 2) || '-' || substr(%2, 1, 2)"
                          " ELSE %2 END)")
        .arg(dialect.glob(column, QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]?*")), column,
             dialect.glob(column, QStringLiteral("[0-9][0-9][/-][0-9][0-9][/-][0-9][0-9][0-9][0-9]")));
}

// IS is used rather than =, so a text that date() cannot read, which makes date() return NULL,
// compares false instead of NULL.
QString SlipKey::acceptedDateSql(const QString& expression)
{
    // "+0 days" makes the engine carry an impossible day (30 February) into the next month
    // instead of echoing it, so only a real date compares equal.
    return QStringLiteral("(%1 IS NULL OR date(%1, '+0 days') IS %1)").arg(expression);
}

QString SlipKey::copiedColumnSql(const SqlDialect& dialect, const QString& column, const QString& prefix)
{
    if (column.compare(QLatin1String("MARK"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("'X'");
    return keyedColumnSql(dialect, column, prefix);
}

QString SlipKey::keyedColumnSql(const SqlDialect& dialect, const QString& column, const QString& prefix)
{
    const QString date = receiptDateSql(dialect, prefix + QStringLiteral("TAN_RB"));
    if (column.compare(QLatin1String("TAN_RB"), Qt::CaseInsensitive) == 0)
        return date;
    if (column.compare(QLatin1String("CAR"), Qt::CaseInsensitive) == 0)
        return carSql(prefix, date);
    QString quoted = column;
    // Double quotes inside a column name are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return prefix + QLatin1Char('"') + quoted + QLatin1Char('"');
}
