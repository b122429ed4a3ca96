#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

// One slip read from a flat file, ready for tmpSSPCP: the columns the reader sets, in the order it
// set them first, with their values, and the lines of the file it came from.
//
// The slips of a file set their columns in the same order, so the column list and each column's
// place are shared between them instead of being built again per slip: a slip starts from the
// shape of the slip it was copied from, and the first time it sets a column it moves on to the
// shape "that one and this column", which the slips before it have made already.
struct StagedSlip
{
    int firstLine = 0;
    int lastLine = 0;

    StagedSlip();

    // Sets a column, replacing an earlier value of the same column.
    void set(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    const QStringList& columns() const { return m_shape->columns; }
    const QVariantList& values() const { return m_values; }

    // TOT as the sum of the given amount columns, rounded to whole rupiah (halves to the even
    // neighbour), and TERBILANG as its words.
    void setTotal(const QStringList& amountColumns);
    // CAR from KOD_BANK, LOK_BANK, REF_BANK and TAN_RB (ISO date), as the database derives it;
    // empty (and not set) when REF_BANK or TAN_RB is missing.
    QString setKey();

private:
    struct Shape
    {
        QStringList columns;
        QHash<QString, qsizetype> positions; // column -> its place in columns and values
        // The shapes made from this one by one more column, kept for the slips to come.
        mutable QHash<QString, std::shared_ptr<const Shape>> next;

        static std::shared_ptr<const Shape> with(const std::shared_ptr<const Shape>& shape, const QString& column);
    };

    std::shared_ptr<const Shape> m_shape;
    QVariantList m_values;
};
