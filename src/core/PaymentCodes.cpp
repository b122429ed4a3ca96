/*
 * Holds the payment-code sets as text built on first use, each entry a blank, the code and a
 * comma. It answers whether a code belongs to a set by finding it in that text between a blank and
 * a comma.
 */
#include "core/PaymentCodes.h"

namespace {
// Whether " <code>," stands in the set, found without building it.
bool contains(const QString& set, const QString& code)
{
    const QStringView c = QStringView(code).trimmed();
    // A blank code is refused here rather than searched for.
    if (c.isEmpty())
        return false;
    // The search starts at 1 because a match needs a blank before it, and it stops at -1 (not
    // found). For " 6, 9, 11," and "1", the hits at 7 and 8 both fail: 7 is followed by '1', and 8
    // comes after '1'.
    for (qsizetype at = set.indexOf(c, 1); at > 0; at = set.indexOf(c, at + 1)) {
        const qsizetype after = at + c.size();
        if (set.at(at - 1) == QLatin1Char(' ') && after < set.size() && set.at(after) == QLatin1Char(','))
            return true;
    }
    return false;
}
} // namespace

const QString& PaymentCodes::shortNumberCodes()
{
    static const QString codes = QStringLiteral(" 6, 9, 11, 12, 22, 23, 24, 25, 35, 36, 37, 38, 54, 55,");
    return codes;
}

const QString& PaymentCodes::documentNumberCodes()
{
    // The short-number codes and the others, always searched together.
    static const QString codes =
        shortNumberCodes() +
        QStringLiteral(" 7, 10, 17, 18, 20, 26, 27, 28, 29, 30, 32, 33, 34, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49,"
                       " 50, 51, 52, 53, 56, 57, 58, 59, 60, 61, 62, 63, 64, 99,");
    return codes;
}

const QString& PaymentCodes::instalmentCodes()
{
    static const QString codes = QStringLiteral(" 9, 23, 27, 32, 36, 40, 44, 50,");
    return codes;
}

bool PaymentCodes::isDocumentNumberCode(const QString& code)
{
    return contains(documentNumberCodes(), code);
}

bool PaymentCodes::isShortNumberCode(const QString& code)
{
    return contains(shortNumberCodes(), code);
}

bool PaymentCodes::isInstalmentCode(const QString& code)
{
    return contains(instalmentCodes(), code);
}
