/*
 * Imports customs offices or importers from CSV text in three stages. readSheet maps the header
 * onto known columns and rejects the whole file on an unknown, doubled or missing required column.
 * load then turns each record into a row through a per-table reader, applies the table's own
 * check, and refuses repeated identities within the file. The accepted rows are passed to the
 * table's saveAll in one call. The Report collects stored and replaced counts, per-line refusals,
 * or one error when nothing was stored.
 */
#include "admin/ReferenceImport.h"

#include "admin/CsvReader.h"
#include "admin/CustomsOffices.h"
#include "admin/Importers.h"
#include "core/CodeText.h"

#include <QHash>
#include <functional>

namespace {
struct ExpectedColumn
{
    QString column;
    // Aliases match the same way as the column name itself, through normalized().
    QStringList names; // besides the column's own name
    bool required;
};

// Collapses inner whitespace, trims and upper-cases, so " nama  importir" and "Nama Importir" both
// become "NAMA IMPORTIR".
QString normalized(const QString& name)
{
    return name.simplified().toUpper();
}

// The records of a readable file with the index of each known column in them.
struct Sheet
{
    QList<CsvReader::Record> records;
    QHash<QString, int> index;
    // Header column count; fields past it are tolerated only while empty.
    qsizetype width = 0;

    QString value(const CsvReader::Record& record, const QString& column) const
    {
        const int i = index.value(column, -1);
        // A column absent from the header, or a field the record left out, reads as an empty
        // string.
        return i < 0 ? QString() : record.fields.value(i);
    }

    // Why the record does not fit the header; "" when it does. Missing trailing fields read as
    // empty, as spreadsheets leave them out.
    QString shapeError(const CsvReader::Record& record) const
    {
        // Only fields beyond the header width are checked. With a 4-column header, a 6-field
        // record whose fifth field is non-empty is refused with "ada 6 kolom, baris judul hanya 4
        // kolom".
        for (qsizetype i = width; i < record.fields.size(); ++i) {
            if (!record.fields[i].isEmpty())
                return QStringLiteral("ada %1 kolom, baris judul hanya %2 kolom").arg(record.fields.size()).arg(width);
        }
        return {};
    }
};

bool readSheet(const QByteArray& csv, const QList<ExpectedColumn>& expectedColumns, Sheet& sheet, QString& error)
{
    CsvReader::Table table = CsvReader::read(csv);
    if (!table.error.isEmpty()) {
        error = table.error;
        return false;
    }
    // Normalized name or alias mapped to the canonical column name it stands for.
    QHash<QString, QString> columnOfName;
    for (const ExpectedColumn& expected : expectedColumns) {
        columnOfName.insert(normalized(expected.column), expected.column);
        for (const QString& name : expected.names)
            columnOfName.insert(normalized(name), expected.column);
    }
    for (int i = 0; i < table.header.size(); ++i) {
        const QString column = columnOfName.value(normalized(table.header[i]));
        // Any unrecognised header cell refuses the whole file, listing the canonical columns that
        // are accepted.
        if (column.isEmpty()) {
            QStringList known;
            for (const ExpectedColumn& expected : expectedColumns)
                known << expected.column;
            error = QStringLiteral("Kolom \"%1\" di baris judul tidak dikenal. Kolom yang dikenal: %2")
                        .arg(table.header[i], known.join(QStringLiteral(", ")));
            return false;
        }
        // Catches a column given twice, also when once by its own name and once by an alias, such
        // as "NPWP" next to "NPWP_IM".
        if (sheet.index.contains(column)) {
            error = QStringLiteral("Kolom %1 muncul dua kali di baris judul").arg(column);
            return false;
        }
        sheet.index.insert(column, i);
    }
    // Optional columns may be absent; value() then returns "" for them.
    for (const ExpectedColumn& expected : expectedColumns) {
        if (expected.required && !sheet.index.contains(expected.column)) {
            error = QStringLiteral("Kolom %1 tidak ada di baris judul").arg(expected.column);
            return false;
        }
    }
    sheet.records = table.records;
    sheet.width = table.header.size();
    return true;
}

QString refusal(int line, const QString& message)
{
    return QStringLiteral("Baris %1: %2").arg(line).arg(message);
}

// Reads each record into a row (`read` may refuse it with a message), checks the row as its window
// does, refuses a second row of one identity, and stores what passed in one transaction. `Table`
// is CustomsOffices or Importers.
template <typename Row, typename Table>
ReferenceImport::Report load(const QByteArray& csv, const QList<ExpectedColumn>& expectedColumns, Table& table,
                             const std::function<QString(const Sheet&, const CsvReader::Record&, Row&)>& read,
                             QString Row::*identity, const QString& identityCaption, const QString& what,
                             const QString& userId, const QDateTime& when)
{
    ReferenceImport::Report report;
    Sheet sheet;
    if (!readSheet(csv, expectedColumns, sheet, report.error))
        return report;
    QList<Row> accepted;
    QHash<QString, int> lineOfIdentity;
    for (const CsvReader::Record& record : sheet.records) {
        // Each step runs only when the previous one found nothing: shape, then the reader's own
        // refusal, then the table check.
        QString why = sheet.shapeError(record);
        Row row;
        if (why.isEmpty())
            why = read(sheet, record, row);
        if (why.isEmpty())
            why = Table::check(row).message;
        // A second row of one identity would silently replace the first.
        const QString key = row.*identity;
        // lineOfIdentity.value returns 0 for an unseen key, so a positive value means an earlier
        // accepted row had this identity.
        if (const int first = lineOfIdentity.value(key); why.isEmpty() && first > 0)
            why = QStringLiteral("%1 %2 sudah ada di baris %3").arg(identityCaption, key).arg(first);
        if (!why.isEmpty()) {
            report.refusals << refusal(record.line, why);
            continue;
        }
        lineOfIdentity.insert(key, record.line);
        // Queried before anything is saved, so this counts rows already in the table; in-file
        // duplicates are refused, so each key is counted at most once.
        if (table.contains(key))
            ++report.replaced;
        accepted.append(row);
    }
    if (!table.saveAll(accepted, userId, when)) {
        report.error = QStringLiteral("Data %1 gagal disimpan, tidak ada yang berubah: ").arg(what) + table.lastError();
        // On a failed save stored stays 0 and replaced is cleared, so the counts match an
        // unchanged table.
        report.replaced = 0;
        return report;
    }
    report.stored = static_cast<int>(accepted.size());
    return report;
}
} // namespace

ReferenceImport::ReferenceImport(Database& db, const QString& userId, const QDateTime& when)
    : m_db(db), m_userId(userId), m_when(when)
{
}

ReferenceImport::Report ReferenceImport::offices(const QByteArray& csv)
{
    const QList<ExpectedColumn> expectedColumns{
        {QStringLiteral("KOD_KPBC"), {QStringLiteral("Kode Kantor")}, true},
        {QStringLiteral("NAM_KPBC"), {QStringLiteral("Nama Lokal")}, true},
        {QStringLiteral("NOM_KPBC"), {QStringLiteral("EDI Number"), QStringLiteral("Nomor EDI")}, true},
        {QStringLiteral("KET_KPBC"), {QStringLiteral("KPBC"), QStringLiteral("K.P.B.C")}, true}};
    CustomsOffices table(m_db);
    const auto read = [](const Sheet& sheet, const CsvReader::Record& record, CustomsOffice& office) {
        office.code = sheet.value(record, QStringLiteral("KOD_KPBC"));
        office.localName = sheet.value(record, QStringLiteral("NAM_KPBC"));
        office.ediNumber = sheet.value(record, QStringLiteral("NOM_KPBC"));
        office.name = sheet.value(record, QStringLiteral("KET_KPBC"));
        return QString();
    };
    // Offices are identified, and duplicates detected, by local name.
    return load<CustomsOffice>(csv, expectedColumns, table, read, &CustomsOffice::localName,
                               QStringLiteral("Nama Lokal"), QStringLiteral("KPBC"), m_userId, m_when);
}

ReferenceImport::Report ReferenceImport::importers(const QByteArray& csv)
{
    const QList<ExpectedColumn> expectedColumns{
        {QStringLiteral("NAM_IM"), {QStringLiteral("Nama"), QStringLiteral("Nama Importir")}, true},
        {QStringLiteral("KOD_IM"), {QStringLiteral("Kode Kantor")}, false},
        {QStringLiteral("REG_IM"), {QStringLiteral("Nomor Register")}, false},
        {QStringLiteral("KOD_ID"), {QStringLiteral("Kode ID")}, false},
        {QStringLiteral("NPWP_IM"), {QStringLiteral("NPWP")}, true},
        {QStringLiteral("ALA1_IM"), {QStringLiteral("Alamat 1")}, false},
        {QStringLiteral("ALA2_IM"), {QStringLiteral("Alamat 2")}, false},
        {QStringLiteral("KOD_POS"), {QStringLiteral("Kode Pos"), QStringLiteral("Kodepos")}, false}};
    Importers table(m_db);
    // Kinds are matched by normalized name, and any number given must be one of kindNumbers.
    QHash<QString, int> kindOfName;
    QList<int> kindNumbers;
    const QList<IdentityKind> kinds = table.kinds();
    for (const IdentityKind& kind : kinds) {
        kindOfName.insert(normalized(kind.name), kind.number);
        kindNumbers << kind.number;
    }
    // The importer window starts on the third kind.
    const int defaultKind = kinds.size() > 2 ? kinds[2].number : 0;

    const auto read = [&](const Sheet& sheet, const CsvReader::Record& record, Importer& importer) {
        // The window turns these to upper case as they are typed.
        importer.name = sheet.value(record, QStringLiteral("NAM_IM")).toUpper();
        importer.officeCode = sheet.value(record, QStringLiteral("KOD_IM"));
        importer.registerNumber = sheet.value(record, QStringLiteral("REG_IM"));
        // Reduced to its digits here, so Importers::check sees the NPWP as the window would store
        // it.
        importer.npwp = CodeText::npwpDigits(sheet.value(record, QStringLiteral("NPWP_IM")));
        importer.address1 = sheet.value(record, QStringLiteral("ALA1_IM")).toUpper();
        importer.address2 = sheet.value(record, QStringLiteral("ALA2_IM")).toUpper();
        importer.postcode = sheet.value(record, QStringLiteral("KOD_POS")).toUpper();
        // A kind by its number, its list entry ("10- NPWP 10 DIGIT") or its name.
        const QString kind = sheet.value(record, QStringLiteral("KOD_ID"));
        // An empty cell takes the default kind without being checked against kindNumbers. A
        // numeric code part is taken as the number; anything else is looked up by name, with -1
        // when not found.
        if (kind.isEmpty())
            importer.kind = defaultKind;
        else if (Importers::isNumeric(CodeText::codePart(kind)))
            importer.kind = CodeText::codePart(kind).toInt();
        else
            importer.kind = kindOfName.value(normalized(kind), -1);
        // Refuses both an unknown name (-1) and a number that is not in the kind list.
        if (!kind.isEmpty() && !kindNumbers.contains(importer.kind))
            return QStringLiteral("Kode ID \"%1\" tidak dikenal").arg(kind);
        return QString();
    };
    return load<Importer>(csv, expectedColumns, table, read, &Importer::name, QStringLiteral("Nama Importir"),
                          QStringLiteral("Importir"), m_userId, m_when);
}
