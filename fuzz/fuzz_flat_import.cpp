// The SSPCP flat files the import reads from other workstations, both generations (6.0: many slips
// from ENV00101 to UNZ00101; 5.5: one slip per file). Every value a reader hands over is of its
// column's kind and within its width, amounts are exactly what the file wrote, dates real ones with
// four-digit years; a line the reader cannot take costs its slip and is named by its number; and
// reading the same file twice gives the same result.
#include "FuzzSupport.h"
#include "core/SlipSchema.h"
#include "maintenance/Flat55Reader.h"
#include "maintenance/Flat60Reader.h"
#include "maintenance/FlatRecord.h"

#include <QRegularExpression>
#include <cmath>

namespace {
using Kind = SlipSchema::Kind;

// Columns a reader fills that the slip table does not type: the total in words.
bool freeText(const QString& column)
{
    return column == QLatin1String("TERBILANG");
}

void checkValue(const QString& column, const QVariant& value)
{
    if (value.isNull())
        return;
    switch (SlipSchema::kind(column)) {
    case Kind::Text: {
        FUZZ_REQUIRE(value.typeId() == QMetaType::QString);
        const QString t = value.toString();
        FUZZ_REQUIRE(!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')));
        const int width = SlipSchema::width(column);
        FUZZ_REQUIRE(width == 0 || t.size() <= width);
        FUZZ_REQUIRE(freeText(column) || Fuzz::trimmed(t));
        break;
    }
    case Kind::Double:
        FUZZ_REQUIRE(value.typeId() == QMetaType::Double && std::isfinite(value.toDouble()));
        break;
    case Kind::Number:
        // A payment code that is no number is kept as written, so the list can name it as unknown.
        FUZZ_REQUIRE(value.typeId() == QMetaType::Int ||
                     (column == QLatin1String("KOD_P") && value.typeId() == QMetaType::QString));
        break;
    case Kind::YesNo:
        FUZZ_REQUIRE(value.typeId() == QMetaType::Int && (value.toInt() == 0 || value.toInt() == -1));
        break;
    case Kind::Date: {
        static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        const QString t = value.toString();
        FUZZ_REQUIRE(iso.match(t).hasMatch() && QDate::fromString(t, Qt::ISODate).isValid());
        break;
    }
    }
}

void checkSlip(const StagedSlip& s, const QStringList& lines)
{
    FUZZ_REQUIRE(s.columns().size() == s.values().size());
    FUZZ_REQUIRE(QStringList(s.columns()).removeDuplicates() == 0);
    for (qsizetype i = 0; i < s.columns().size(); ++i)
        checkValue(s.columns().at(i), s.values().at(i));
    FUZZ_REQUIRE(s.firstLine >= 1 && s.firstLine <= s.lastLine && s.lastLine <= lines.size());
    // The key is made of the slip's own columns.
    const QDate received = QDate::fromString(s.text(QStringLiteral("TAN_RB")), Qt::ISODate);
    FUZZ_REQUIRE(received.isValid() && !s.text(QStringLiteral("REF_BANK")).isEmpty());
    FUZZ_REQUIRE(s.text(QStringLiteral("CAR")) ==
                 s.text(QStringLiteral("KOD_BANK")) + s.text(QStringLiteral("LOK_BANK")) +
                     s.text(QStringLiteral("REF_BANK")) + received.toString(QStringLiteral("ddMMyyyy")));
    const double total = s.value(QStringLiteral("TOT")).toDouble();
    FUZZ_REQUIRE(std::isfinite(total) && total == std::nearbyint(total));
}

// The amount each levy line of lines [first, last] said, by levy code (the last line of a code
// counts), as plain decimals; the lines of these codes (of any code when none are given) whose
// amount is no number.
struct Levies
{
    QHash<QString, QString> amounts;
    QList<int> unreadable;
};

Levies leviesOf(const QStringList& lines, int first, int last, const QStringList& codes)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    Levies l;
    for (int n = first; n <= last; ++n) {
        const QString& line = lines.at(n - 1);
        if (line.isNull() || !line.startsWith(QLatin1String("CRE00301")))
            continue;
        const FlatRecord r(line);
        const QString code = r.field(9, 3);
        const QString digits = r.field(12, 15);
        if (!digits.isEmpty() && !number.match(digits).hasMatch()) {
            if (codes.isEmpty() || codes.contains(code))
                l.unreadable << n;
        } else if (codes.contains(code)) {
            l.amounts.insert(code, digits.isEmpty() ? QStringLiteral("0") : Fuzz::plainDecimal(digits));
        }
    }
    return l;
}

bool refusedAt(const QList<LineProblem>& problems, int line)
{
    for (const LineProblem& p : problems)
        if (p.line == line && p.refused)
            return true;
    return false;
}

void checkProblems(const QList<LineProblem>& problems, const QStringList& lines)
{
    for (const LineProblem& p : problems) {
        FUZZ_REQUIRE(p.line >= 1 && p.line <= qMax<qsizetype>(lines.size(), 1));
        FUZZ_REQUIRE(!p.reason.isEmpty());
    }
}

struct Read60
{
    QList<StagedSlip> slips;
    QList<LineProblem> problems;
};

Read60 read60(const QString& path)
{
    Read60 r;
    Flat60Reader reader;
    FUZZ_REQUIRE(reader.read(path, [&r](const StagedSlip& s) {
        r.slips << s;
        return true;
    }));
    FUZZ_REQUIRE(reader.slipsRead() == r.slips.size());
    r.problems = reader.problems();
    return r;
}

void check60(const QString& path, const QStringList& lines)
{
    const Read60 first = read60(path);
    checkProblems(first.problems, lines);
    int previousLast = 0;
    for (const StagedSlip& s : first.slips) {
        checkSlip(s, lines);
        // Slips come in the file's order, from ENV00101 (or the first line after the last slip)
        // to UNZ00101, and none that had a line refused is handed over.
        FUZZ_REQUIRE(s.firstLine > previousLast);
        previousLast = s.lastLine;
        FUZZ_REQUIRE(lines.at(s.lastLine - 1).startsWith(QLatin1String("UNZ00101")));
        for (int n = s.firstLine; n <= s.lastLine; ++n)
            FUZZ_REQUIRE(!refusedAt(first.problems, n));
        const Levies levies = leviesOf(lines, s.firstLine, s.lastLine, Flat60Reader::levyCodes());
        FUZZ_REQUIRE(levies.unreadable.isEmpty());
        for (qsizetype i = 0; i < Flat60Reader::levyCodes().size(); ++i) {
            const double amount = s.value(Flat60Reader::amountColumns().at(i)).toDouble();
            FUZZ_REQUIRE(Fuzz::shortestDecimal(amount) ==
                         levies.amounts.value(Flat60Reader::levyCodes().at(i), QStringLiteral("0")));
        }
    }
    // A levy line whose amount is no number is named, by its number, as refusing its slip.
    const Levies all = leviesOf(lines, 1, int(lines.size()), Flat60Reader::levyCodes());
    for (int n : all.unreadable)
        FUZZ_REQUIRE(refusedAt(first.problems, n));

    const Read60 again = read60(path);
    FUZZ_REQUIRE(again.slips.size() == first.slips.size() && again.problems.size() == first.problems.size());
    for (qsizetype i = 0; i < first.slips.size(); ++i)
        FUZZ_REQUIRE(again.slips[i].columns() == first.slips[i].columns() &&
                     again.slips[i].values() == first.slips[i].values());
    for (qsizetype i = 0; i < first.problems.size(); ++i)
        FUZZ_REQUIRE(again.problems[i].text() == first.problems[i].text());
}

// The last line of a 5.5 file's one slip: its UNZ00101, or the line before a second ENV00101; the
// reader refuses whatever follows as a second slip.
int firstSlipEnd(const QStringList& lines)
{
    bool envelope = false;
    for (int n = 1; n <= lines.size(); ++n) {
        const QString& line = lines.at(n - 1);
        if (line.startsWith(QLatin1String("UNZ00101")))
            return n;
        if (line.startsWith(QLatin1String("ENV00101"))) {
            if (envelope)
                return n - 1;
            envelope = true;
        }
    }
    return int(lines.size());
}

void check55(const QString& path, const QStringList& lines)
{
    const Flat55Reader::Context context{QStringLiteral("008"), QStringLiteral("0101"),
                                        QDateTime(QDate(2026, 3, 5), QTime(14, 30, 45))};
    Flat55Reader reader(context);
    FUZZ_REQUIRE(reader.read(path));
    checkProblems(reader.problems(), lines);
    const int end = firstSlipEnd(lines);
    // The slip stands unless a line of its own is refused; a second slip is refused on its own.
    bool slipRefused = false;
    for (const LineProblem& p : reader.problems())
        slipRefused = slipRefused || (p.refused && p.line <= end);
    FUZZ_REQUIRE(reader.hasSlip() ? !slipRefused : LineProblem::anyRefused(reader.problems()));
    if (reader.hasSlip()) {
        const StagedSlip& s = reader.slip();
        checkSlip(s, lines);
        // A 5.5 amount column holds what its one levy line said (JUM_P5 adds three codes up).
        static const QStringList single{QStringLiteral("CUD"), QStringLiteral("CDH"), QStringLiteral("DAM"),
                                        QStringLiteral("XHT"), QStringLiteral("VAT")};
        static const QStringList columns{QStringLiteral("JUM_P1"), QStringLiteral("JUM_P2"), QStringLiteral("JUM_P4"),
                                         QStringLiteral("JUM_P10"), QStringLiteral("JUM_P16")};
        const Levies levies = leviesOf(lines, 1, end, single);
        FUZZ_REQUIRE(levies.unreadable.isEmpty());
        for (qsizetype i = 0; i < single.size(); ++i)
            FUZZ_REQUIRE(Fuzz::shortestDecimal(s.value(columns.at(i)).toDouble()) ==
                         levies.amounts.value(single.at(i), QStringLiteral("0")));
    }
    const Levies all = leviesOf(lines, 1, end, {});
    for (int n : all.unreadable)
        FUZZ_REQUIRE(refusedAt(reader.problems(), n));

    Flat55Reader again(context);
    FUZZ_REQUIRE(again.read(path));
    FUZZ_REQUIRE(again.hasSlip() == reader.hasSlip() && again.problems().size() == reader.problems().size());
    FUZZ_REQUIRE(again.slip().columns() == reader.slip().columns() && again.slip().values() == reader.slip().values());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::FileInput in = Fuzz::FileInput::from(data, size);
    check60(in.path, in.lines);
    check55(in.path, in.lines);
    return 0;
}
