#pragma once
#include "core/LevyLines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The columns of the slip table SSPCP (and of its staging copy tmpSSPCP), in the table's order:
// each with the kind of value it holds, its width, and the levy line it belongs to. Backup files
// write a slip's columns in this order; the entry form, the flat files and the import take their
// widths and levy columns from here. The database keeps dates as ISO text and amounts as REAL, so
// its declared types cannot say which text column is a date; this table does.
//
// Names are spelled as the file's schema spells them; the server keeps them in lower case
// (serverName). Lookups by name ignore case, as both engines do.
struct SlipSchema
{
    enum class Kind { Text, Number, Double, Date, YesNo };

    struct Column
    {
        QString name;
        Kind kind = Kind::Text;
        int width = 0;    // defined width of a text column; 0 when it has none (never cut)
        int levyLine = 0; // the levy line of JUM_Pn, KOD_JPn and the line's extra box; 0 otherwise
    };

    static const QList<Column>& columns();
    static const QStringList& names();
    // The column's place in the table; -1 when the table has no such column.
    static int indexOf(QStringView name);
    // Text and 0 for a name the table does not have.
    static Kind kind(QStringView name);
    static int width(QStringView name);
    static bool isNumeric(QStringView name)
    {
        const Kind k = kind(name);
        return k == Kind::Number || k == Kind::Double || k == Kind::YesNo;
    }
    // How many columns stand before the first late levy line's: the whole of a slip in the layout
    // before those lines existed.
    static int earlyCount();
    // The type each engine declares for a kind: "TEXT"/"INTEGER"/"REAL" on the file,
    // "text"/"bigint"/"double precision" on the server.
    static QString fileType(Kind kind);
    static QString serverType(Kind kind);
    static QString serverName(const QString& name) { return name.toLower(); }
};
