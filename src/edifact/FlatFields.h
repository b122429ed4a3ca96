#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstring>
#include <initializer_list>

class Statement;

// The fixed-width field forms of the SSPCP flat file, by the names its layouts use. The file is
// written in a single-byte code page: every text becomes its bytes (codePage()) before it is
// justified, so widths count bytes.
struct FlatFields
{
    // The fields of one record, appended to a group's bytes as they come; end() closes the record.
    class Line
    {
    public:
        Line(QByteArray& out, QByteArrayView tag) : m_out(out) { put(tag); }

        Line& put(QByteArrayView bytes)
        {
            append(m_out, bytes);
            return *this;
        }
        // Left-aligned, blank-filled, cut on the right.
        Line& L(QByteArrayView x, int w) { return L({x}, w); }
        // The parts one after the other, as one left-aligned field.
        Line& L(std::initializer_list<QByteArrayView> parts, int w);
        // Right-aligned, blank-filled, cut on the left (keeps the last w bytes).
        Line& R(QByteArrayView x, int w) { return right(x, w, ' '); }
        // Trimmed, zero-filled on the left, cut to the last w bytes.
        Line& Z(QByteArrayView x, int w) { return right(trimmed(x), w, '0'); }
        Line& B(int n);
        // "YYYYMMDD" / "YYYYMM"; blanks of the same width for a missing or unreadable date, so
        // the fields after it keep their positions.
        Line& D8(const QDate& d) { return date(d, true); }
        Line& D6(const QDate& d) { return date(d, false); }
        // CR LF.
        void end() { put("\r\n"); }

    private:
        Line& right(QByteArrayView x, int w, char fill);
        Line& date(const QDate& d, bool withDay);

        QByteArray& m_out;
    };

    // The stored date at `column` ("YYYY-MM-DD", optionally followed by a time); null when
    // absent or unreadable.
    static QDate storedDate(const Statement& row, int column);

    // Plain decimal text of an amount: no grouping, no exponent ("1500000", "1500.5"); an amount
    // stored as text, trimmed, in the code page.
    static QByteArray amountText(const QVariant& value);

    // The text as the file's code page (Windows-1252) holds it: characters the code page lacks
    // become "?", and control characters (a line break typed into a name) become blanks so they
    // can never split a record.
    static QByteArray codePage(const QString& text);
    // The same of the text at `column`, appended to `out`; upper case first when asked, so a
    // letter whose capital the code page lacks becomes "?" once.
    static void appendCodePage(QByteArray& out, const Statement& row, int column, bool upperCase = false);

    // Appends to `out`; the bytes are not out's own. (QByteArray::append() goes the general way
    // of insert(), which took half the time of laying out a group.)
    static void append(QByteArray& out, QByteArrayView bytes)
    {
        if (!bytes.isEmpty())
            std::memcpy(grow(out, bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
    }
    static void append(QByteArray& out, qsizetype n, char c)
    {
        if (n > 0)
            std::memset(grow(out, n), c, static_cast<size_t>(n));
    }
    // Room for `n` more bytes at the end of `out`.
    static char* grow(QByteArray& out, qsizetype n)
    {
        const qsizetype at = out.size();
        out.resize(at + n);
        return out.data() + at;
    }

    // The bytes without leading and trailing white space, as QString::trimmed() takes it from
    // the text these bytes read as one character each.
    static QByteArrayView trimmed(QByteArrayView bytes);
    // `n` bytes from `from`, or as many as there are (none past the end).
    static QByteArrayView part(QByteArrayView bytes, qsizetype from, qsizetype n);
};
