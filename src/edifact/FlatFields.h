#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// The fixed-width field forms of the SSPCP flat file, by the names its layouts use (L, R and Z are
// the justification helpers of FixedWidth). Widths count characters of the file's
// single-byte code page, so every text passes through singleByte() before it is justified:
// after that one QChar is exactly one byte of the file.
struct FlatFields
{
    // Left-aligned, blank-filled, cut on the right.
    static QString L(const QString& x, int w);
    // Right-aligned, blank-filled, cut on the left (keeps the last w characters).
    static QString R(const QString& x, int w);
    // Trimmed, zero-filled on the left, cut to the last w characters.
    static QString Z(const QString& x, int w);
    static QString B(int n) { return QString(n, QLatin1Char(' ')); }
    // "YYYYMMDD" / "YYYYMM"; blanks of the same width for a missing or unreadable date, so
    // the fields after it keep their positions.
    static QString D8(const QDate& d);
    static QString D6(const QDate& d);

    // A stored date ("YYYY-MM-DD", optionally followed by a time); null when absent or unreadable.
    static QDate storedDate(const QVariant& value);

    // Plain decimal text of an amount: no grouping, no exponent ("1500000", "1500.5").
    static QString amountText(const QVariant& value);

    // The text as the file's code page (Windows-1252) holds it, one QChar per byte: characters
    // the code page lacks become "?", and control characters (a line break typed into a name)
    // become blanks so they can never split a record.
    static QString singleByte(const QString& text);
    // Bytes of a text that has been through singleByte().
    static QByteArray toBytes(const QString& singleByteText) { return singleByteText.toLatin1(); }
};
