#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads a table saved as CSV by a spreadsheet: the first record is the header, fields are
// separated by commas or, as spreadsheets with a decimal comma save them, by semicolons (the
// header decides which). Fields may be quoted with '"', a doubled quote inside stands for one, and
// a quoted field may span lines. The text is UTF-8 (a byte-order mark is skipped); a file that is
// not valid UTF-8 is read as Windows-1252, the code page such spreadsheets save in. Fields are
// trimmed; blank lines are skipped.
class CsvReader
{
public:
    struct Record
    {
        int line = 0; // the line the record starts on, counting from 1
        QStringList fields;
    };

    struct Table
    {
        QStringList header;
        QList<Record> records;
        QString error; // why the file could not be read at all (Indonesian); then nothing else is set
    };

    static Table read(const QByteArray& bytes);
    static QString decode(const QByteArray& bytes);
};
