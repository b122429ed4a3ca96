#pragma once
#include <QString>
#include <QStringList>

// Line handling shared by the readers of translator files, which may come with Windows or Unix
// line ends depending on where the translator ran.
struct TextLines
{
    // Splits at CR LF, CR or LF. A final line end does not start one more (empty) line.
    static QStringList split(const QString& text);

    // Whole file decoded as the program reads translator files; false when it cannot be read.
    static bool readFile(const QString& path, QString* text, QString* error = nullptr);

    // Removes leading and trailing blanks (spaces only: fixed-width fields pad with spaces, and a
    // tab inside a field is data).
    static QString trimBlanks(QStringView text);
};
