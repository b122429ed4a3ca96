// The backup (.DAT) files a restore reads: a slip line ("X|...|") with the response lines under
// it, one field per column of SSPCP and RESPON as the schema of a new database has them. Every
// value handed over is the field's own (texts as written, numbers exactly the number written,
// dates real ones with the year as written), every line is either part of a slip handed over or
// named by its number as a problem, and reading the same file twice gives the same result.
#include "FuzzSupport.h"
#include "maintenance/BackupFileReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {
using Kind = BackupLayout::Kind;

// The columns of a table as the schema file creates them.
QStringList schemaColumns(const QString& table)
{
    QFile file(QStringLiteral(PABEKA_SCHEMA_SQL));
    FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(file.readAll());
    const qsizetype start = sql.indexOf(QStringLiteral("CREATE TABLE %1 (").arg(table));
    FUZZ_REQUIRE(start >= 0);
    const qsizetype end = sql.indexOf(QStringLiteral("\n);"), start);
    static const QRegularExpression column(QStringLiteral("^\\s+\"([^\"]+)\""), QRegularExpression::MultilineOption);
    QStringList columns;
    auto it = column.globalMatch(sql.mid(start, end - start));
    while (it.hasNext())
        columns << it.next().captured(1);
    FUZZ_REQUIRE(!columns.isEmpty());
    return columns;
}

const BackupLayout& slipLayout()
{
    static const BackupLayout layout = BackupLayout::slips(schemaColumns(QStringLiteral("SSPCP")));
    return layout;
}

const BackupLayout& responseLayout()
{
    static const BackupLayout layout = BackupLayout::responses(schemaColumns(QStringLiteral("RESPON")));
    return layout;
}

bool yesNoWord(QStringView t)
{
    for (const char* word : {"true", "benar", "ya", "yes", "false", "salah", "tidak", "no"})
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What the value read from `field` must be for a column of `kind`.
void checkField(const QString& field, Kind kind, const QVariant& value)
{
    if (field.isEmpty() || (kind != Kind::Text && field.trimmed().isEmpty())) {
        FUZZ_REQUIRE(value.isNull());
        return;
    }
    const QString t = field.trimmed();
    switch (kind) {
    case Kind::Text:
        FUZZ_REQUIRE(value.typeId() == QMetaType::QString);
        FUZZ_REQUIRE(value.toString() == (field == QLatin1String(" ") ? QString() : field));
        FUZZ_REQUIRE(!field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')));
        return;
    case Kind::YesNo:
        if (yesNoWord(t)) {
            FUZZ_REQUIRE(value.typeId() == QMetaType::Int && (value.toInt() == -1 || value.toInt() == 0));
            return;
        }
        [[fallthrough]];
    case Kind::Number:
    case Kind::Double: {
        // "1.500.000,50": "." groups thousands, "," starts the decimals.
        const QString written =
            Fuzz::plainDecimal(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
        if (value.typeId() == QMetaType::LongLong) {
            FUZZ_REQUIRE(kind != Kind::Double);
            FUZZ_REQUIRE(QString::number(value.toLongLong()) == written);
        } else {
            FUZZ_REQUIRE(value.typeId() == QMetaType::Double && std::isfinite(value.toDouble()));
            FUZZ_REQUIRE(Fuzz::shortestDecimal(value.toDouble()) == written);
        }
        return;
    }
    case Kind::Date: {
        static const QRegularExpression iso(
            QStringLiteral("^([0-9]{4})-[0-9]{2}-[0-9]{2}( ([01][0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?)?$"));
        const QRegularExpressionMatch m = iso.match(value.toString());
        FUZZ_REQUIRE(value.typeId() == QMetaType::QString && m.hasMatch());
        FUZZ_REQUIRE(QDate::fromString(value.toString().left(10), Qt::ISODate).isValid());
        // The year is the one the field wrote, all four digits of it.
        FUZZ_REQUIRE(t.contains(m.captured(1)));
        return;
    }
    }
}

// `derived`: the column the reader fills itself (the slip's CAR), -1 for none.
void checkLine(const QString& line, const BackupLayout& layout, const QVariantList& values, int derived = -1)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    FUZZ_REQUIRE(fields.size() == values.size() + 1 && fields.last().isEmpty());
    FUZZ_REQUIRE(values.size() == layout.columns.size() || values.size() == layout.legacyCount);
    for (qsizetype i = 0; i < values.size(); ++i)
        if (i != derived)
            checkField(fields.at(i), layout.kinds.at(i), values.at(i));
}

struct Reading
{
    QList<BackupFileReader::Group> groups;
    QList<LineProblem> problems;
};

Reading read(const QString& path)
{
    Reading r;
    BackupFileReader reader(slipLayout(), responseLayout());
    FUZZ_REQUIRE(reader.read(path, [&r](const BackupFileReader::Group& g) {
        r.groups << g;
        return true;
    }));
    FUZZ_REQUIRE(reader.groupsRead() == r.groups.size());
    r.problems = reader.problems();
    return r;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [path, lines] = Fuzz::FileInput::from(data, size);
    const Reading first = read(path);

    const int kodBank = slipLayout().indexOf(QStringLiteral("KOD_BANK"));
    const int lokBank = slipLayout().indexOf(QStringLiteral("LOK_BANK"));
    const int refBank = slipLayout().indexOf(QStringLiteral("REF_BANK"));
    const int tanRb = slipLayout().indexOf(QStringLiteral("TAN_RB"));
    const int nomRef = responseLayout().indexOf(QStringLiteral("NOM_REF"));
    QSet<int> taken;
    QSet<QString> cars;
    for (const BackupFileReader::Group& g : first.groups) {
        FUZZ_REQUIRE(g.line >= 1 && g.line <= lines.size() && lines.at(g.line - 1).startsWith(QLatin1Char('X')));
        const int car = slipLayout().indexOf(QStringLiteral("CAR"));
        checkLine(lines.at(g.line - 1), slipLayout(), g.slip, car);
        FUZZ_REQUIRE(g.slip.value(car).toString() == g.car);
        // The key comes from the slip's own columns, and no two slips handed over share one.
        const QDate received = QDate::fromString(g.slip.value(tanRb).toString().left(10), Qt::ISODate);
        const QString bank =
            g.slip.value(kodBank).toString() + g.slip.value(lokBank).toString() + g.slip.value(refBank).toString();
        FUZZ_REQUIRE(g.car == bank + received.toString(QStringLiteral("ddMMyyyy")));
        FUZZ_REQUIRE(g.nomRef == bank + received.toString(QStringLiteral("yyyyMMdd")));
        FUZZ_REQUIRE(!cars.contains(g.car));
        cars.insert(g.car);
        taken.insert(g.line);
        // Every response line up to the next slip line belongs to this slip.
        qsizetype response = 0;
        for (int n = g.line + 1; n <= lines.size() && !lines.at(n - 1).startsWith(QLatin1Char('X')); ++n) {
            if (lines.at(n - 1).isNull())
                continue;
            FUZZ_REQUIRE(response < g.responses.size());
            checkLine(lines.at(n - 1), responseLayout(), g.responses.at(response));
            FUZZ_REQUIRE(g.responses.at(response).value(nomRef).toString() == g.nomRef);
            ++response;
            taken.insert(n);
        }
        FUZZ_REQUIRE(response == g.responses.size());
    }
    // Every other line is named as a problem, or belongs to a slip (its line and the response lines
    // under it) of which a line is named: a slip is passed over whole. No line handed over is named.
    QSet<int> named;
    for (const LineProblem& p : first.problems) {
        FUZZ_REQUIRE(!p.reason.isEmpty() && p.refused);
        FUZZ_REQUIRE(p.line >= 1 && p.line <= lines.size() && !lines.at(p.line - 1).isNull());
        FUZZ_REQUIRE(!taken.contains(p.line));
        named.insert(p.line);
    }
    QHash<int, bool> slipNamed; // by the line of the slip
    int slip = 0;
    for (int n = 1; n <= lines.size(); ++n) {
        if (lines.at(n - 1).startsWith(QLatin1Char('X')))
            slip = n;
        if (slip > 0 && named.contains(n))
            slipNamed[slip] = true;
    }
    slip = 0;
    for (int n = 1; n <= lines.size(); ++n) {
        if (lines.at(n - 1).startsWith(QLatin1Char('X')))
            slip = n;
        if (!lines.at(n - 1).isNull() && !taken.contains(n))
            FUZZ_REQUIRE(named.contains(n) || slipNamed.value(slip));
    }

    const Reading again = read(path);
    FUZZ_REQUIRE(again.groups.size() == first.groups.size() && again.problems.size() == first.problems.size());
    for (qsizetype i = 0; i < first.groups.size(); ++i)
        FUZZ_REQUIRE(again.groups[i].slip == first.groups[i].slip &&
                     again.groups[i].responses == first.groups[i].responses);
    for (qsizetype i = 0; i < first.problems.size(); ++i)
        FUZZ_REQUIRE(again.problems[i].text() == first.problems[i].text());
    return 0;
}
