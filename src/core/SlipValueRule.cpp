/*
 * Checks one value read from a file against the slip table's columns. A string value is first
 * tested for NUL; then a check chosen by the column's kind applies. The result is an Indonesian
 * message for the first rule broken, or an empty string.
 */
#include "core/SlipValueRule.h"

#include "core/SlipSchema.h"

namespace {
constexpr int kShownCharacters = 20;

// Values longer than 20 characters are cut to their first 20 plus "..." so a problem line stays
// short.
QString shown(const QString& text)
{
    return text.size() > kShownCharacters ? text.left(kShownCharacters) + QStringLiteral("...") : text;
}

bool digitsOnly(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The three bank columns that make up a slip's key; names match ignoring case, like SlipSchema
// lookups.
bool isKeyPart(const QString& column)
{
    return column.compare(QLatin1String("KOD_BANK"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("LOK_BANK"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("REF_BANK"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString SlipValueRule::refusal(const QString& column, const QVariant& value)
{
    if (value.isNull() || SlipSchema::indexOf(column) < 0)
        return {};
    // Only a value that arrived as a string is tested for NUL or parsed as a number; a non-string
    // value in a Number column passes as is.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = value.toString();
    if (isText && text.contains(QChar(0)))
        return QStringLiteral("%1 memuat karakter NUL").arg(column);
    switch (SlipSchema::kind(column)) {
    case SlipSchema::Kind::Text: {
        const int width = SlipSchema::width(column);
        if (width > 0 && text.size() > width)
            return QStringLiteral("%1 \"%2\" lebih dari %3 karakter (%4)")
                .arg(column, shown(text))
                .arg(width)
                .arg(text.size());
        // Surrounding blanks are allowed, so " 123 " passes; a blank key part also passes, because
        // digitsOnly of an empty text is true.
        if (isKeyPart(column) && !digitsOnly(text.trimmed()))
            return QStringLiteral("%1 \"%2\" bukan angka").arg(column, shown(text));
        break;
    }
    case SlipSchema::Kind::Number: {
        bool ok = !isText;
        if (isText)
            text.trimmed().toLongLong(&ok);
        if (!ok)
            return QStringLiteral("%1 \"%2\" bukan bilangan bulat").arg(column, shown(text));
        break;
    }
    case SlipSchema::Kind::Double: {
        bool ok = false;
        const double amount = isText ? text.trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            return QStringLiteral("%1 \"%2\" bukan angka").arg(column, shown(text));
        // Zero passes; only an amount below zero is refused, and its text appears uncut.
        if (amount < 0)
            return QStringLiteral("%1 bernilai negatif (%2)").arg(column, text);
        break;
    }
    case SlipSchema::Kind::Date:
    case SlipSchema::Kind::YesNo:
        break;
    }
    return {};
}
