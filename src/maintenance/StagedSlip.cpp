#include "maintenance/StagedSlip.h"

#include "core/AmountText.h"

#include <QDate>
#include <cmath>

void StagedSlip::setTotal(const QStringList& amountColumns)
{
    double sum = 0;
    for (const QString& column : amountColumns)
        sum += value(column).toDouble();
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    const double total = std::nearbyint(sum);
    set(QStringLiteral("TOT"), total);
    set(QStringLiteral("TERBILANG"), AmountText::amountInWords(QString::number(total, 'f', 0)));
}

QString StagedSlip::setKey()
{
    const QString reference = text(QStringLiteral("REF_BANK"));
    const QDate received = QDate::fromString(text(QStringLiteral("TAN_RB")), Qt::ISODate);
    if (reference.isEmpty() || !received.isValid())
        return {};
    const QString car = text(QStringLiteral("KOD_BANK")) + text(QStringLiteral("LOK_BANK")) + reference +
                        received.toString(QStringLiteral("ddMMyyyy"));
    set(QStringLiteral("CAR"), car);
    return car;
}
