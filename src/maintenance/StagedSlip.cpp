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
    const QString received = text(QStringLiteral("TAN_RB"));
    if (reference.isEmpty() || received.size() != 10 || !QDate::fromString(received, Qt::ISODate).isValid())
        return {};
    QString car = text(QStringLiteral("KOD_BANK")) + text(QStringLiteral("LOK_BANK")) + reference;
    car += QStringView(received).mid(8, 2);
    car += QStringView(received).mid(5, 2);
    car += QStringView(received).left(4);
    set(QStringLiteral("CAR"), car);
    return car;
}
