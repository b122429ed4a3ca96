/*
 * Cuts fixed-position fields out of one flat-file line and turns them into slip values. field()
 * trims blanks from raw() pieces. The static parsers accept only exact digit layouts and signal a
 * bad value with an invalid date, empty text, false or a null variant, so a reader can refuse the
 * slip instead of storing a wrong value. takePayer() and splitDocument() write the parsed fields
 * straight into a StagedSlip.
 */
#include "maintenance/FlatRecord.h"

#include "maintenance/StagedSlip.h"

namespace {
// Not empty, and ASCII digits only.
bool allDigits(QStringView text)
{
    // Empty text fails, so a blank field never passes as a run of digits.
    if (text.isEmpty())
        return false;
    // Only ASCII '0' to '9' pass; QChar::isDigit would also admit the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number the ASCII digits text[from, from + length) write.
int number(QStringView text, qsizetype from, qsizetype length)
{
    // Called here only on text already checked by allDigits, at most four characters long.
    int n = 0;
    for (const QChar c : text.mid(from, length))
        n = n * 10 + (c.unicode() - u'0');
    return n;
}
} // namespace

QString FlatRecord::field(int start, int length) const
{
    const QString piece = raw(start, length);
    qsizetype from = 0;
    qsizetype to = piece.size();
    // Only spaces are trimmed, unlike QString::trimmed, so tabs or other whitespace stay part of
    // the value.
    while (from < to && piece.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && piece.at(to - 1) == QLatin1Char(' '))
        --to;
    return piece.mid(from, to - from);
}

QString FlatRecord::lengthProblem(const QString& name, int length, bool atLeast) const
{
    const qsizetype size = m_line.size();
    // Example: for length 100 with atLeast, a 120-character line passes, while a 90-character line
    // gives the "terpotong" reason.
    if (size == length || (atLeast && size > length))
        return {};
    if (atLeast)
        return QStringLiteral("rekaman %1 terpotong: panjangnya %2 karakter, seharusnya paling sedikit %3")
            .arg(name)
            .arg(size)
            .arg(length);
    return QStringLiteral("rekaman %1 panjangnya %2 karakter, seharusnya %3").arg(name).arg(size).arg(length);
}

QDate FlatRecord::date(const QString& digits)
{
    if (digits.size() != 8 || !allDigits(digits))
        return {};
    // QDate rejects impossible values, so month 13 or day 32 gives an invalid date, which callers
    // read as unreadable.
    return QDate(number(digits, 0, 4), number(digits, 4, 2), number(digits, 6, 2));
}

QDate FlatRecord::month(const QString& digits)
{
    if (digits.size() != 6 || !allDigits(digits))
        return {};
    return QDate(number(digits, 0, 4), number(digits, 4, 2), 1);
}

bool FlatRecord::amount(const QString& text, double* value)
{
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    // [-+]digits[.digits]
    const QStringView view(text);
    // A leading sign is skipped for the digit check, so a lone "-" leaves an empty whole part and
    // fails.
    const qsizetype sign = view.front() == u'-' || view.front() == u'+' ? 1 : 0;
    const qsizetype point = view.indexOf(u'.');
    // "12." has an empty fraction and fails; ".5" has an empty whole part and fails.
    const QStringView whole = point < 0 ? view.mid(sign) : view.mid(sign, point - sign);
    const QStringView fraction = point < 0 ? QStringView() : view.mid(point + 1);
    if (!allDigits(whole) || (point >= 0 && !allDigits(fraction)))
        return false;
    // A whole number of up to 15 digits is exact in a double: summed here without the library's
    // general parser, which costs a tenth of reading a file of slips.
    if (point < 0 && whole.size() <= 15) {
        qint64 n = 0;
        for (const QChar c : whole)
            n = n * 10 + (c.unicode() - u'0');
        *value = view.front() == u'-' ? -double(n) : double(n);
        return true;
    }
    *value = text.toDouble();
    return true;
}

QVariant FlatRecord::paymentCode(const QString& code)
{
    if (code.isEmpty())
        return {};
    bool numeric = false;
    const int n = code.toInt(&numeric);
    // Example: "07" becomes the integer 7, while "A1" stays text.
    return numeric ? QVariant(n) : QVariant(code);
}

QString FlatRecord::time(const QString& digits)
{
    // "2400" fails because the hour is 24; "0930" gives "09:30".
    if (digits.size() != 4 || !allDigits(digits) || number(digits, 0, 2) > 23 || number(digits, 2, 2) > 59)
        return {};
    return digits.left(2) + QLatin1Char(':') + digits.mid(2);
}

bool FlatRecord::takePayer(StagedSlip& slip, int nameWidth, int addressWidth, QString* why) const
{
    const QString identity = field(18, 1);
    // The field is one character wide, so only its first character matters; on failure nothing is
    // set on the slip.
    if (identity.isEmpty() || !identity.at(0).isDigit()) {
        *why = QStringLiteral("jenis identitas (KOD_ID) \"%1\" bukan angka").arg(identity);
        return false;
    }
    // The address lines follow the name directly: with nameWidth 50, ALA1 starts at 84 and ALA2 at
    // 84 + addressWidth.
    const int address = 34 + nameWidth;
    slip.set(QStringLiteral("KOD_ID"), identity.toInt());
    slip.set(QStringLiteral("NPWP_IM"), field(19, 15));
    slip.set(QStringLiteral("NAM_IM"), field(34, nameWidth));
    slip.set(QStringLiteral("ALA1_IM"), field(address, addressWidth));
    slip.set(QStringLiteral("ALA2_IM"), field(address + addressWidth, addressWidth));
    return true;
}

void FlatRecord::splitDocument(StagedSlip& slip, const QString& document)
{
    // Parts past the end of the document come out empty. NOM_AP is counted from the end, so it
    // overlaps the earlier parts when the document is shorter than 26 characters.
    slip.set(QStringLiteral("KOD_IM"), document.left(6).trimmed());
    slip.set(QStringLiteral("REG_IM"), document.mid(6, 6).trimmed());
    slip.set(QStringLiteral("TAN_AP"), document.mid(12, 8).trimmed());
    slip.set(QStringLiteral("NOM_AP"), document.right(6).trimmed());
}
