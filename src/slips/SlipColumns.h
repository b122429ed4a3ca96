#pragma once
#include <QString>

// What each SSPCP column holds, as the binding and the validation must treat it. The database
// keeps dates as ISO text and amounts as REAL, so its declared types cannot say which text
// column is a date; this table does. Names are matched without regard to case, as the engine does.
struct SlipColumns
{
    enum class Kind { Text, Number, Double, Date, YesNo };

    static Kind kind(const QString& column);
    // Defined width of a text column; 0 when the column has none (it is never cut).
    static int width(const QString& column);
    static bool isNumeric(const QString& column)
    {
        const Kind k = kind(column);
        return k == Kind::Number || k == Kind::Double || k == Kind::YesNo;
    }
};
