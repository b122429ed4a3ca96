#include "comm/ResponseFile.h"

#include "comm/TextLines.h"

namespace {
// Characters `first` to `last` (counted from 1) of a line, trimmed; short lines give what they have.
QString field(QStringView line, int first, int last)
{
    return TextLines::trimBlanks(line.mid(first - 1, last - first + 1));
}
} // namespace

bool ResponseFile::read(const QString& path, const std::function<void(const Response&)>& onResponse, QString* error)
{
    QString text;
    if (!TextLines::readFile(path, &text, error))
        return false;
    parse(text, onResponse);
    return true;
}

QList<Response> ResponseFile::parse(const QString& text)
{
    QList<Response> responses;
    parse(text, [&responses](const Response& r) { responses << r; });
    return responses;
}

void ResponseFile::parse(const QString& text, const std::function<void(const Response&)>& onResponse)
{
    Response r;
    int line = 0; // next text line, counted from 0
    for (const QString& record : TextLines::split(text)) {
        const QStringView v(record);
        const QStringView tag = v.left(8);
        if (tag == u"RES00101") {
            const QString refs = field(v, 9, 34);
            r.kodIm = refs.mid(0, 6);
            r.regIm = refs.mid(6, 6);
            r.tanAp = refs.mid(12, 8);
            r.nomAp = refs.mid(20, 6);
        } else if (tag == u"RES00201") {
            r.dateTime = field(v, 12, 25);
        } else if (tag == u"RES00301") {
            if (line < Response::MaxLines) {
                r.headings[line] = field(v, 12, 33);
                r.texts[line] = field(v, 34, 93);
                r.lineCount = line + 1;
            } else {
                ++r.droppedLines;
            }
            ++line;
        } else if (tag == u"RES00401") {
            r.kodKpbc = field(v, 12, 17);
            r.jenRes = field(v, 18, 20);
        } else if (tag == u"RES00501") {
            r.nipPej = field(v, 12, 27);
            r.namPej = field(v, 28, 77);
            r.jabatan = field(v, 78, 147);
        } else if (tag == u"RES00801") {
            r.nomRef = field(v, 12, 32);
            onResponse(r);
            r = Response{};
            line = 0;
        }
        // ENV00101 carries nothing the program keeps; other tags are not ours.
    }
}
