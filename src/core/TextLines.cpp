/*
 * Splits translator text into lines, reads a translator file through the shared decoder in
 * FileHelpers, and trims the space padding of fixed-width fields.
 */
#include "core/TextLines.h"

#include "core/FileHelpers.h"

#include <QFile>

QStringList TextLines::split(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // A CR followed directly by LF is one line end, so "a\r\nb" gives two lines, while
        // "a\n\nb" keeps its empty middle line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last line end becomes the final line; an empty text yields no lines at all.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

bool TextLines::readFile(const QString& path, QString* text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *text = FileHelpers::decodeText(f.readAll());
    return true;
}

QString TextLines::trimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b).toString();
}
