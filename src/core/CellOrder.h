#pragma once
#include <QList>
#include <QStringList>

// How the cells of a list column compare when a heading is clicked. Number cells are read as
// amounts ("1.500.000" and "1500000" alike), Date cells day first ("dd-MM-yyyy", "dd/MM/yyyy")
// or stored ("yyyy-MM-dd"); a cell that is no number or date sorts as 0 or before every date;
// Text compares without regard to case.
struct CellOrder
{
    enum class Kind { Text, Number, Date };

    // For each place of the sorted column, the index of the cell that goes there. Stable, so
    // equal cells keep their order in either direction.
    static QList<int> sorted(const QStringList& cells, Kind kind, bool ascending);
    // True when cell `a` sorts before cell `b` in ascending order.
    static bool less(const QString& a, const QString& b, Kind kind);
};
