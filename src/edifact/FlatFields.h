#pragma once
#include <QDate>
#include <QString>
#include <QStringBuilder>
#include <QVariant>

// The fixed-width field forms of the SSPCP flat file, by the names its layouts use. Widths count characters of the
// file's single-byte code page, so every text passes through singleByte() before it is justified: after that one QChar
// is exactly one byte of the file.
struct FlatFields
{
    // A field: its text cut or filled to the field's width. Joined with "%" (QStringBuilder) the
    // fields of a line are written straight into it, one allocation per line; a field also reads
    // as a QString of its own.
    struct Field
    {
        QString text;
        int width;
        QChar fill;
        bool alignRight;

        operator QString() const;
        // Appends exactly max(width, 0) characters.
        void appendTo(QChar*& out) const;
    };

    // Left-aligned, blank-filled, cut on the right.
    static Field L(const QString& x, int w) { return {x, w, QLatin1Char(' '), false}; }
    // Right-aligned, blank-filled, cut on the left (keeps the last w characters).
    static Field R(const QString& x, int w) { return {x, w, QLatin1Char(' '), true}; }
    // Trimmed, zero-filled on the left, cut to the last w characters.
    static Field Z(const QString& x, int w) { return {x.trimmed(), w, QLatin1Char('0'), true}; }
    static Field B(int n) { return {QString(), n, QLatin1Char(' '), false}; }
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

template <> struct QConcatenable<FlatFields::Field>
{
    using type = FlatFields::Field;
    using ConvertTo = QString;
    enum { ExactSize = true };
    static qsizetype size(const FlatFields::Field& f) { return qMax(0, f.width); }
    static void appendTo(const FlatFields::Field& f, QChar*& out) { f.appendTo(out); }
};
