/*
 * Sorts a list column by turning each cell once into a key, either a number (an amount, or a
 * date's Julian day) or the text, then ordering the cells' indices by those keys. sorted() builds
 * every key before sorting, so each cell is parsed only once. less() builds two keys and compares
 * them by the same rule.
 */
#include "core/CellOrder.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
struct SortKey
{
    double number = 0;
    QString text;
};

SortKey sortKey(const QString& cell, CellOrder::Kind kind)
{
    SortKey k;
    switch (kind) {
    case CellOrder::Kind::Number:
        k.number = AmountText::parseAmount(cell);
        break;
    case CellOrder::Kind::Date: {
        const QDate d = DateHelpers::readDate(cell);
        // A cell that reads as no date gets minus infinity, so it sorts below every real date in
        // ascending order.
        k.number = d.isValid() ? double(d.toJulianDay()) : -std::numeric_limits<double>::infinity();
        break;
    }
    case CellOrder::Kind::Text:
        k.text = cell;
        break;
    }
    return k;
}

bool lessThan(const SortKey& a, const SortKey& b, CellOrder::Kind kind)
{
    if (kind != CellOrder::Kind::Text)
        return a.number < b.number;
    const int c = a.text.compare(b.text, Qt::CaseInsensitive);
    // Texts that are equal apart from case fall back to a case-sensitive comparison, so "abc" and
    // "ABC" still have a fixed order between them.
    return c != 0 ? c < 0 : a.text < b.text;
}
} // namespace

QList<int> CellOrder::sorted(const QStringList& cells, Kind kind, bool ascending)
{
    QList<SortKey> keys;
    keys.reserve(cells.size());
    for (const QString& cell : cells)
        keys.append(sortKey(cell, kind));
    QList<int> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    // For descending order the arguments are swapped rather than the result negated, so equal keys
    // keep their first order. For example, Text cells ["b","a","b"] sorted descending give
    // [0,2,1].
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? lessThan(keys.at(a), keys.at(b), kind) : lessThan(keys.at(b), keys.at(a), kind);
    });
    return order;
}

bool CellOrder::less(const QString& a, const QString& b, Kind kind)
{
    return lessThan(sortKey(a, kind), sortKey(b, kind), kind);
}
