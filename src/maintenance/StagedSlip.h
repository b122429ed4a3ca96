#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One slip read from a flat file, ready for tmpSSPCP: the columns the reader sets, in the order it
// set them first, with their values, and the lines of the file it came from.
struct StagedSlip
{
    int firstLine = 0;
    int lastLine = 0;
    // Written by set() only.
    QStringList columns;
    QVariantList values;

    // Sets a column, replacing an earlier value of the same column.
    void set(const QString& column, const QVariant& value)
    {
        const auto at = m_positions.constFind(column);
        if (at != m_positions.constEnd()) {
            values[*at] = value;
            return;
        }
        if (m_positions.isEmpty())
            m_positions.reserve(128);
        m_positions.insert(column, columns.size());
        columns << column;
        values << value;
    }
    QVariant value(const QString& column) const
    {
        const auto at = m_positions.constFind(column);
        return at != m_positions.constEnd() ? values.at(*at) : QVariant();
    }
    QString text(const QString& column) const { return value(column).toString(); }

    // TOT as the sum of the given amount columns, rounded to whole rupiah (halves to the even
    // neighbour), and TERBILANG as its words.
    void setTotal(const QStringList& amountColumns);
    // CAR from KOD_BANK, LOK_BANK, REF_BANK and TAN_RB (ISO date), as the database derives it;
    // empty (and not set) when REF_BANK or TAN_RB is missing.
    QString setKey();

private:
    QHash<QString, qsizetype> m_positions; // column -> its place in columns and values
};
