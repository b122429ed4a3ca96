/*
 * Turns the raw bytes of a spreadsheet's CSV export into text, then into a header and records.
 * read() first calls decode(), picks the separator from the first line, then walks the text one
 * character at a time. The walk is a small state machine, quoted or not, and two lambdas share its
 * state while they build up the current field and record. Records with no text at all are dropped,
 * and the first record left becomes the header.
 */
#include "admin/CsvReader.h"

#include <QStringDecoder>

QString CsvReader::decode(const QByteArray& bytes)
{
    // A copy, so the three-byte UTF-8 byte-order mark can be cut off without touching the caller's
    // bytes.
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // The whole buffer is decoded in one call; any invalid sequence sets hasError(), which sends
    // the bytes on to the Windows-1252 fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    // When that codec is not available, Latin-1 is the last resort, since it maps every byte to a
    // character.
    if (cp1252.isValid())
        return cp1252.decode(data);
    return QString::fromLatin1(data);
}

CsvReader::Table CsvReader::read(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    Table table;

    // The separator is the one the header uses more often.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    // A tie goes to the comma, including a header with neither: "a;b,c" has one of each and is
    // read with ','.
    const QChar separator =
        firstLine.count(QLatin1Char(';')) > firstLine.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');

    QList<Record> records;
    Record record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool fieldQuoted = false; // the current field was quoted (blanks around it do not count)
    bool recordHasText = false;
    int line = 1;
    int quoteLine = 0;
    record.line = 1;

    auto endField = [&] {
        record.fields << (fieldQuoted ? field : field.trimmed());
        if (!field.trimmed().isEmpty())
            recordHasText = true;
        field.clear();
        fieldQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        if (recordHasText)
            records.append(record);
        record = Record();
        record.line = line;
        recordHasText = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted field adds one quote and skips the second; a
                // single quote closes the field.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only where nothing but blanks came before it in the field,
        // and clear() drops those blanks. A quote anywhere else is kept as text.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            quoted = true;
            fieldQuoted = true;
            quoteLine = line;
            field.clear();
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else if (c != QLatin1Char('\r') && !(fieldQuoted && c.isSpace())) {
            field += c;
        }
    }
    if (quoted) {
        table.error = QStringLiteral("Tanda petik (\") yang dibuka di baris %1 tidak ditutup").arg(quoteLine);
        return table;
    }
    // The last record may have no closing newline, and this ends it. An unclosed quote returns
    // earlier, so none of the records read so far are kept.
    endRecord();

    if (records.isEmpty()) {
        table.error = QStringLiteral("File kosong: tidak ada baris judul kolom");
        return table;
    }
    table.header = records.takeFirst().fields;
    table.records = records;
    return table;
}
