/*
 * Stores one staged slip's values by column name without each slip holding its own name index.
 * Slips share immutable Shape objects, each an ordered column list with positions. Setting a new
 * column moves the slip to a Shape one column longer, reused from the parent's next map when
 * another slip already took that step, so slips that set columns in the same order share one path.
 * m_values holds the values in the Shape's column order.
 */
#include "maintenance/StagedSlip.h"

#include "core/AmountText.h"

#include <QDate>
#include <cmath>

StagedSlip::StagedSlip() : m_shape(std::make_shared<const Shape>()) {}

std::shared_ptr<const StagedSlip::Shape> StagedSlip::Shape::with(const std::shared_ptr<const Shape>& shape,
                                                                 const QString& column)
{
    // This reuses the child Shape that another slip created when it added the same column at this
    // point.
    if (const auto known = shape->next.constFind(column); known != shape->next.cend())
        return *known;
    auto grown = std::make_shared<Shape>();
    grown->columns = shape->columns;
    grown->columns << column;
    grown->positions = shape->positions;
    if (grown->positions.isEmpty())
        grown->positions.reserve(128);
    // The new column's position is the old column count, which is the index set() gives its value
    // when appending.
    grown->positions.insert(column, shape->columns.size());
    // A file whose slips set their columns in ever other orders keeps only the first few orders.
    constexpr qsizetype kKeptBranches = 16;
    // Past the limit the grown shape is still returned but not cached, so later slips taking this
    // step each build their own.
    if (shape->next.size() < kKeptBranches)
        shape->next.insert(column, grown);
    return grown;
}

void StagedSlip::set(const QString& column, const QVariant& value)
{
    if (const auto at = m_shape->positions.constFind(column); at != m_shape->positions.cend()) {
        // A column set a second time is overwritten in place, and the shape stays the same.
        m_values[*at] = value;
        return;
    }
    m_shape = Shape::with(m_shape, column);
    m_values << value;
}

QVariant StagedSlip::value(const QString& column) const
{
    const auto at = m_shape->positions.constFind(column);
    // A column that was never set reads as a null QVariant.
    return at != m_shape->positions.cend() ? m_values.at(*at) : QVariant();
}

void StagedSlip::setTotal(const QStringList& amountColumns)
{
    double sum = 0;
    // Columns the slip lacks add 0. For example, 10.5 + 2 = 12.5 rounds to 12, and 13.5 rounds to
    // 14.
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
    // TAN_RB must be exactly a ten-character valid ISO date. With no reference, or any other form,
    // no CAR is set and an empty string is returned.
    if (reference.isEmpty() || received.size() != 10 || !QDate::fromString(received, Qt::ISODate).isValid())
        return {};
    // CAR is bank code, location and reference, followed by the receipt date as day, month and
    // year, so yyyy-MM-dd becomes ddMMyyyy.
    QString car = text(QStringLiteral("KOD_BANK")) + text(QStringLiteral("LOK_BANK")) + reference;
    car += QStringView(received).mid(8, 2);
    car += QStringView(received).mid(5, 2);
    car += QStringView(received).left(4);
    set(QStringLiteral("CAR"), car);
    return car;
}
