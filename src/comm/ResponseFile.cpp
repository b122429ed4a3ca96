/*
 * Parses the fixed-position records of a response file. Parser gathers fields into the current
 * Response by tag and, at RES00801, hands it to the handler and starts afresh. read() feeds the
 * Parser lines from a LineReader in the encoding LineReader::scan found; parse() feeds it lines of
 * text already in memory.
 */
#include "comm/ResponseFile.h"

#include "core/TextLines.h"

#include <QFile>

namespace {
// Characters `first` to `last` (counted from 1) of a line, trimmed; short lines give what they have.
QString field(QStringView line, int first, int last)
{
    // Positions are 1-based and inclusive: field(v, 9, 34) takes 26 characters from index 8.
    return TextLines::trimBlanks(line.mid(first - 1, last - first + 1));
}
} // namespace

bool ResponseFile::Parser::addRecord(QStringView v)
{
    Response& r = m_current;
    const QStringView tag = v.left(8);
    if (tag == u"RES00101") {
        // The 26 characters split 6, 6, 8 and 6 into kodIm, regIm, tanAp and nomAp.
        const QString refs = field(v, 9, 34);
        r.kodIm = refs.mid(0, 6);
        r.regIm = refs.mid(6, 6);
        r.tanAp = refs.mid(12, 8);
        r.nomAp = refs.mid(20, 6);
    } else if (tag == u"RES00201") {
        r.dateTime = field(v, 12, 25);
    } else if (tag == u"RES00301") {
        if (m_line < Response::MaxLines) {
            r.headings[size_t(m_line)] = field(v, 12, 33);
            r.texts[size_t(m_line)] = field(v, 34, 93);
            r.lineCount = m_line + 1;
        } else {
            ++r.droppedLines;
        }
        // The counter goes on past MaxLines, so each further text line only raises droppedLines.
        ++m_line;
    } else if (tag == u"RES00401") {
        r.kodKpbc = field(v, 12, 17);
        r.jenRes = field(v, 18, 20);
    } else if (tag == u"RES00501") {
        r.nipPej = field(v, 12, 27);
        r.namPej = field(v, 28, 77);
        r.jabatan = field(v, 78, 147);
    } else if (tag == u"RES00801") {
        r.nomRef = field(v, 12, 32);
        const bool more = m_onResponse(r);
        // Cleared after handing over, so no value of one response carries into the next.
        m_current = Response{};
        m_line = 0;
        return more;
    }
    // ENV00101 carries nothing the program keeps; other tags are not ours.
    return true;
}

bool ResponseFile::read(QIODevice& device, LineReader::Encoding encoding, const Handler& onResponse, QString* error)
{
    Parser parser(onResponse);
    LineReader lines(device, encoding);
    QString line;
    while (lines.next(line)) {
        // A handler's stop ends reading with true: stopping is not a read failure.
        if (!parser.addRecord(line))
            return true;
    }
    if (lines.failed()) {
        if (error)
            *error = lines.errorString();
        return false;
    }
    return true;
}

bool ResponseFile::read(const QString& path, const std::function<void(const Response&)>& onResponse, QString* error)
{
    QFile file(path);
    LineReader::Encoding encoding;
    // scan finds the encoding the read then decodes with; an error scan already set is kept,
    // otherwise the file's own error is used.
    if (!file.open(QIODevice::ReadOnly) || !LineReader::scan(file, &encoding, nullptr, error)) {
        if (error && error->isEmpty())
            *error = file.errorString();
        return false;
    }
    return read(
        file, encoding,
        [&onResponse](const Response& r) {
            onResponse(r);
            return true;
        },
        error);
}

QList<Response> ResponseFile::parse(const QString& text)
{
    QList<Response> responses;
    parse(text, [&responses](const Response& r) { responses << r; });
    return responses;
}

void ResponseFile::parse(const QString& text, const std::function<void(const Response&)>& onResponse)
{
    Parser parser([&onResponse](const Response& r) {
        onResponse(r);
        return true;
    });
    // addRecord's result is ignored because this handler never asks to stop.
    for (const QString& record : TextLines::split(text))
        parser.addRecord(record);
}
