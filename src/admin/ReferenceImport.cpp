#include "admin/ReferenceImport.h"

#include "admin/CsvReader.h"
#include "admin/CustomsOffices.h"
#include "admin/Importers.h"
#include "core/CodeText.h"

#include <QHash>
#include <QMap>

namespace {
struct ColumnSpec
{
    QString column;
    QStringList names; // besides the column's own name
    bool required;
};

QString normalized(const QString& name)
{
    return name.simplified().toUpper();
}

// The records of a readable file with the index of each known column in them.
struct Sheet
{
    QList<CsvReader::Record> records;
    QHash<QString, int> index;
    qsizetype width = 0;

    QString value(const CsvReader::Record& record, const QString& column) const
    {
        const int i = index.value(column, -1);
        return i < 0 ? QString() : record.fields.value(i);
    }

    // Why the record does not fit the header; "" when it does. Missing trailing fields read as
    // empty, as spreadsheets leave them out.
    QString shapeError(const CsvReader::Record& record) const
    {
        for (qsizetype i = width; i < record.fields.size(); ++i) {
            if (!record.fields[i].isEmpty())
                return QStringLiteral("ada %1 kolom, baris judul hanya %2 kolom").arg(record.fields.size()).arg(width);
        }
        return {};
    }
};

bool readSheet(const QByteArray& csv, const QList<ColumnSpec>& specs, Sheet& sheet, QString& error)
{
    CsvReader::Table table = CsvReader::read(csv);
    if (!table.error.isEmpty()) {
        error = table.error;
        return false;
    }
    QHash<QString, QString> columnOfName;
    for (const ColumnSpec& spec : specs) {
        columnOfName.insert(normalized(spec.column), spec.column);
        for (const QString& name : spec.names)
            columnOfName.insert(normalized(name), spec.column);
    }
    for (int i = 0; i < table.header.size(); ++i) {
        const QString column = columnOfName.value(normalized(table.header[i]));
        if (column.isEmpty()) {
            QStringList known;
            for (const ColumnSpec& spec : specs)
                known << spec.column;
            error = QStringLiteral("Kolom \"%1\" di baris judul tidak dikenal. Kolom yang dikenal: %2")
                        .arg(table.header[i], known.join(QStringLiteral(", ")));
            return false;
        }
        if (sheet.index.contains(column)) {
            error = QStringLiteral("Kolom %1 muncul dua kali di baris judul").arg(column);
            return false;
        }
        sheet.index.insert(column, i);
    }
    for (const ColumnSpec& spec : specs) {
        if (spec.required && !sheet.index.contains(spec.column)) {
            error = QStringLiteral("Kolom %1 tidak ada di baris judul").arg(spec.column);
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
} // namespace

ReferenceImport::ReferenceImport(Database& db, const QString& userId, const QDateTime& when)
    : m_db(db), m_userId(userId), m_when(when)
{
}

ReferenceImport::Report ReferenceImport::offices(const QByteArray& csv)
{
    Report report;
    Sheet sheet;
    const QList<ColumnSpec> specs{
        {QStringLiteral("KOD_KPBC"), {QStringLiteral("Kode Kantor")}, true},
        {QStringLiteral("NAM_KPBC"), {QStringLiteral("Nama Lokal")}, true},
        {QStringLiteral("NOM_KPBC"), {QStringLiteral("EDI Number"), QStringLiteral("Nomor EDI")}, true},
        {QStringLiteral("KET_KPBC"), {QStringLiteral("KPBC"), QStringLiteral("K.P.B.C")}, true}};
    if (!readSheet(csv, specs, sheet, report.error))
        return report;

    CustomsOffices table(m_db);
    QList<CustomsOffice> accepted;
    QHash<QString, int> lineOfName;
    for (const CsvReader::Record& record : sheet.records) {
        if (const QString shape = sheet.shapeError(record); !shape.isEmpty()) {
            report.refusals << refusal(record.line, shape);
            continue;
        }
        CustomsOffice office;
        office.code = sheet.value(record, QStringLiteral("KOD_KPBC"));
        office.localName = sheet.value(record, QStringLiteral("NAM_KPBC"));
        office.ediNumber = sheet.value(record, QStringLiteral("NOM_KPBC"));
        office.name = sheet.value(record, QStringLiteral("KET_KPBC"));
        if (const FieldRefusal why = CustomsOffices::check(office)) {
            report.refusals << refusal(record.line, why.message);
            continue;
        }
        // The local name is the office's identity: a second row of one name would silently win.
        if (const int first = lineOfName.value(office.localName); first > 0) {
            report.refusals << refusal(
                record.line, QStringLiteral("Nama Lokal %1 sudah ada di baris %2").arg(office.localName).arg(first));
            continue;
        }
        lineOfName.insert(office.localName, record.line);
        if (table.exists(office.localName))
            ++report.replaced;
        accepted.append(office);
    }
    if (!table.saveAll(accepted, m_userId, m_when)) {
        report.error = QStringLiteral("Data KPBC gagal disimpan, tidak ada yang berubah: ") + table.lastError();
        report.replaced = 0;
        return report;
    }
    report.stored = static_cast<int>(accepted.size());
    return report;
}

ReferenceImport::Report ReferenceImport::importers(const QByteArray& csv)
{
    Report report;
    Sheet sheet;
    const QList<ColumnSpec> specs{
        {QStringLiteral("NAM_IM"), {QStringLiteral("Nama"), QStringLiteral("Nama Importir")}, true},
        {QStringLiteral("KOD_IM"), {QStringLiteral("Kode Kantor")}, false},
        {QStringLiteral("REG_IM"), {QStringLiteral("Nomor Register")}, false},
        {QStringLiteral("KOD_ID"), {QStringLiteral("Kode ID")}, false},
        {QStringLiteral("NPWP_IM"), {QStringLiteral("NPWP")}, true},
        {QStringLiteral("ALA1_IM"), {QStringLiteral("Alamat 1")}, false},
        {QStringLiteral("ALA2_IM"), {QStringLiteral("Alamat 2")}, false},
        {QStringLiteral("KOD_POS"), {QStringLiteral("Kode Pos"), QStringLiteral("Kodepos")}, false}};
    if (!readSheet(csv, specs, sheet, report.error))
        return report;

    Importers table(m_db);
    const QList<IdentityKind> kinds = table.kinds();
    QMap<QString, int> kindOfName;
    QList<int> kindNumbers;
    for (const IdentityKind& kind : kinds) {
        kindOfName.insert(normalized(kind.name), kind.number);
        kindNumbers << kind.number;
    }
    // The importer window starts on the third kind.
    const int defaultKind = kinds.size() > 2 ? kinds[2].number : 0;

    QList<Importer> accepted;
    QHash<QString, int> lineOfName;
    for (const CsvReader::Record& record : sheet.records) {
        if (const QString shape = sheet.shapeError(record); !shape.isEmpty()) {
            report.refusals << refusal(record.line, shape);
            continue;
        }
        Importer importer;
        // The window turns these to upper case as they are typed.
        importer.name = sheet.value(record, QStringLiteral("NAM_IM")).toUpper();
        importer.officeCode = sheet.value(record, QStringLiteral("KOD_IM"));
        importer.registerNumber = sheet.value(record, QStringLiteral("REG_IM"));
        importer.npwp = CodeText::npwpDigits(sheet.value(record, QStringLiteral("NPWP_IM")));
        importer.address1 = sheet.value(record, QStringLiteral("ALA1_IM")).toUpper();
        importer.address2 = sheet.value(record, QStringLiteral("ALA2_IM")).toUpper();
        importer.postcode = sheet.value(record, QStringLiteral("KOD_POS")).toUpper();

        const QString kindText = sheet.value(record, QStringLiteral("KOD_ID"));
        if (kindText.isEmpty()) {
            importer.kind = defaultKind;
        } else if (Importers::isNumeric(CodeText::codePart(kindText))) {
            importer.kind = CodeText::codePart(kindText).toInt();
        } else {
            importer.kind = kindOfName.value(normalized(kindText), -1);
        }
        if (importer.kind < 0 || (!kindText.isEmpty() && !kindNumbers.contains(importer.kind))) {
            report.refusals << refusal(record.line, QStringLiteral("Kode ID \"%1\" tidak dikenal").arg(kindText));
            continue;
        }
        if (const FieldRefusal why = Importers::check(importer)) {
            report.refusals << refusal(record.line, why.message);
            continue;
        }
        if (const int first = lineOfName.value(importer.name); first > 0) {
            report.refusals << refusal(
                record.line, QStringLiteral("Nama Importir %1 sudah ada di baris %2").arg(importer.name).arg(first));
            continue;
        }
        lineOfName.insert(importer.name, record.line);
        if (table.exists(importer.name))
            ++report.replaced;
        accepted.append(importer);
    }
    if (!table.saveAll(accepted, m_userId, m_when)) {
        report.error = QStringLiteral("Data Importir gagal disimpan, tidak ada yang berubah: ") + table.lastError();
        report.replaced = 0;
        return report;
    }
    report.stored = static_cast<int>(accepted.size());
    return report;
}
