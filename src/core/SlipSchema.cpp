/*
 * Builds, once and on first use, the ordered column list of SSPCP from kRows and indexes it by
 * upper-cased name. The two marker rows are expanded into the amount and code columns of the early
 * and late levy lines. Every public function reads this one built table, so lookups ignore case,
 * and an unknown name gives -1, Text or width 0. fileType() and serverType() map a column kind to
 * two sets of SQL type names.
 */
#include "core/SlipSchema.h"

#include <QHash>

namespace {
using K = SlipSchema::Kind;

// One row of the table below: a column, or the place where the levy lines' columns stand.
struct Row
{
    const char* name; // nullptr: the levy columns of the early (late == false) or late lines
    K kind = K::Text;
    int width = 0;
    // Only read on marker rows: true places the late lines there, false the early ones.
    bool lateLevies = false;
};

// The markers stand where the levy columns lie in the table's order: the early lines after
// PNBP_Terutang, the late lines at the very end.
constexpr Row kEarlyLevies{nullptr, K::Text, 0, false};
constexpr Row kLateLevies{nullptr, K::Text, 0, true};

// SSPCP in the table's order. The extra boxes of levy lines (DET_Pn, NPWPn) are columns of their
// own, found to their line by name.
constexpr Row kRows[] = {
    {"MARK"},
    {"KOD_BANK", K::Text, 3},
    {"LOK_BANK", K::Text, 4},
    {"REF_BANK", K::Text, 6},
    {"TAN_RB", K::Date},
    {"WAK_RB", K::Text, 5},
    {"CAR", K::Text, 21},
    {"SERI_SSPCP", K::Number},
    {"TRA"},
    {"SNRF"},
    {"JEN_RES"},
    {"TGL_EDIFACT", K::Date},
    {"TGL_KIRIM", K::Date},
    {"TAN_C", K::Date},
    {"WAK_C", K::Text, 5},
    {"KOD_KPBC", K::Text, 6},
    {"NAM_KPBC"},
    {"KET_KPBC"},
    {"NOM_KPBC"},
    {"JENPENNEG", K::Text, 2},
    {"KOD_ID", K::Number},
    {"NPWP_IM", K::Text, 20},
    {"ID_IM"},
    {"NAM_IM", K::Text, 50},
    {"ALA1_IM", K::Text, 35},
    {"ALA2_IM", K::Text, 35},
    {"KOD_POS", K::Text, 5},
    {"KOD_P", K::Number},
    {"N_SPKBM", K::Text, 30},
    {"T_SPKBM", K::Date},
    {"KOD_IM", K::Text, 6},
    {"REG_IM", K::Text, 6},
    {"TAN_AP", K::Text, 8},
    {"NOM_AP", K::Text, 6},
    {"UR_CICIL", K::Text, 2},
    {"PNBP_Terutang", K::Text, 7},
    kEarlyLevies,
    {"DET_P5", K::Text, 1},
    {"DET_P13", K::Text, 1},
    {"DET_P15", K::Text, 1},
    {"NPWP16", K::Text, 20},
    {"NPWP18", K::Text, 20},
    {"NPWP19", K::Text, 20},
    {"TOT", K::Double},
    {"TERBILANG"},
    {"TMAS_PAJ", K::Date},
    {"JAN", K::YesNo},
    {"PEB", K::YesNo},
    {"MAR", K::YesNo},
    {"APR", K::YesNo},
    {"MEI", K::YesNo},
    {"JUN", K::YesNo},
    {"JUL", K::YesNo},
    {"AGS", K::YesNo},
    {"SEP", K::YesNo},
    {"OKT", K::YesNo},
    {"NOP", K::YesNo},
    {"DES", K::YesNo},
    {"NTPN", K::Text, 16},
    {"NTB", K::Text, 16},
    {"Kod_KPPN"},
    {"Unt_KPPN"},
    {"Cabang_bank"},
    {"MES_FC"},
    {"KOD_SS"},
    {"N_PPIB"},
    {"T_PPIB"},
    {"NPWP12"},
    {"NTPP12"},
    {"NTB12"},
    {"NPWP13"},
    {"NTPP13"},
    {"NTB13"},
    {"NPWP14"},
    {"NTPP14"},
    {"NTB14"},
    {"PAS1"},
    {"DATE"},
    {"TIME"},
    kLateLevies,
};

constexpr int kLevyCodeWidth = 3;

struct Table
{
    QList<SlipSchema::Column> columns;
    QStringList names;
    QHash<QString, int> byUpperName;
    int earlyCount = 0;

    Table()
    {
        // The extra box of a line belongs to it, as its amount and code do.
        QHash<QString, int> extras;
        // Maps the extra box column of each line that has one to that line's number. Plain rows
        // naming such a column are tagged with that number; other plain rows get 0.
        for (const LevyLine& l : kLevyLines)
            if (l.extra != LevyExtra::None)
                extras.insert(LevyLines::extraColumn(l), l.number);
        for (const Row& row : kRows) {
            if (row.name) {
                const QString name = QString::fromLatin1(row.name);
                add({name, row.kind, row.width, extras.value(name, 0)});
                continue;
            }
            if (row.lateLevies)
                earlyCount = static_cast<int>(columns.size());
            for (int n = 1; n <= LevyLines::kCount; ++n) {
                if (LevyLines::line(n).late != row.lateLevies)
                    continue;
                const SlipSchema::Column amount{LevyLines::amountColumn(n), K::Double, 0, n};
                const SlipSchema::Column code{LevyLines::codeColumn(n), K::Text, kLevyCodeWidth, n};
                // The late lines were appended code first.
                if (row.lateLevies) {
                    add(code);
                    add(amount);
                } else {
                    add(amount);
                    add(code);
                }
            }
        }
    }

    void add(const SlipSchema::Column& column)
    {
        // Upper-case keys make indexOf() ignore case; the stored index is the column's position
        // before it is appended.
        byUpperName.insert(column.name.toUpper(), static_cast<int>(columns.size()));
        columns << column;
        names << column.name;
    }
};

const Table& table()
{
    // A function-local static is built on the first call, and the language guarantees a single
    // construction even across threads.
    static const Table t;
    return t;
}
} // namespace

const QList<SlipSchema::Column>& SlipSchema::columns()
{
    return table().columns;
}

const QStringList& SlipSchema::names()
{
    return table().names;
}

int SlipSchema::indexOf(QStringView name)
{
    // Unknown names give -1, which kind() and width() turn into Text and 0.
    return table().byUpperName.value(name.toString().toUpper(), -1);
}

SlipSchema::Kind SlipSchema::kind(QStringView name)
{
    const int i = indexOf(name);
    return i < 0 ? Kind::Text : table().columns.at(i).kind;
}

int SlipSchema::width(QStringView name)
{
    const int i = indexOf(name);
    return i < 0 ? 0 : table().columns.at(i).width;
}

int SlipSchema::earlyCount()
{
    return table().earlyCount;
}

QString SlipSchema::fileType(Kind kind)
{
    // Text and Date both fall through to TEXT, so dates are kept as text, as SlipKey expects.
    switch (kind) {
    case Kind::Number:
    case Kind::YesNo:
        return QStringLiteral("INTEGER");
    case Kind::Double:
        return QStringLiteral("REAL");
    case Kind::Text:
    case Kind::Date:
        break;
    }
    return QStringLiteral("TEXT");
}

QString SlipSchema::serverType(Kind kind)
{
    // Groups the kinds the same way as fileType(), with the server's type names.
    switch (kind) {
    case Kind::Number:
    case Kind::YesNo:
        return QStringLiteral("bigint");
    case Kind::Double:
        return QStringLiteral("double precision");
    case Kind::Text:
    case Kind::Date:
        break;
    }
    return QStringLiteral("text");
}
