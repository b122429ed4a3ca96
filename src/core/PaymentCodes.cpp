#include "core/PaymentCodes.h"

namespace {
bool contains(const QString& set, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return false;
    return set.contains(QLatin1Char(' ') + c + QLatin1Char(','));
}
} // namespace

const QString& PaymentCodes::documentNumberCodes()
{
    // Two historical lists, always searched together.
    static const QString codes =
        QStringLiteral(" 6, 9, 11, 12, 22, 23, 24, 25, 35, 36, 37, 38, 54, 55,") +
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

bool PaymentCodes::isInstalmentCode(const QString& code)
{
    return contains(instalmentCodes(), code);
}
