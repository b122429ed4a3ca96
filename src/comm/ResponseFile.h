#pragma once
#include "comm/Response.h"
#include "core/LineReader.h"

#include <QList>
#include <QString>
#include <functional>

class QIODevice;

// The response flat file the translator's extract step writes (RSSPCP.FLT): one record per line,
// an eight-character tag, fields at fixed positions. Values gather record by record and an end
// record (RES00801) hands over one response; anything after the last end record is dropped.
// Unknown tags are ignored, a short line gives a field only the characters it has, text lines
// past the twentieth are counted in Response::droppedLines and not kept.
//
// Files are read line by line (LineReader), so a file of any size is read in constant memory.
class ResponseFile
{
public:
    // Returns false to stop reading (the responses handed over so far stay handed over).
    using Handler = std::function<bool(const Response&)>;

    // Takes the records one at a time.
    class Parser
    {
    public:
        explicit Parser(Handler onResponse) : m_onResponse(std::move(onResponse)) {}
        // False once the handler asked to stop.
        bool addRecord(QStringView record);

    private:
        Handler m_onResponse;
        Response m_current;
        int m_line = 0; // next text line, counted from 0
    };

    // Hands each complete response, in file order, to `onResponse`. False (with `error`) when the
    // file cannot be read to its end; responses before the failure have been handed over.
    static bool read(const QString& path, const std::function<void(const Response&)>& onResponse,
                     QString* error = nullptr);
    static bool read(QIODevice& device, LineReader::Encoding encoding, const Handler& onResponse,
                     QString* error = nullptr);

    static void parse(const QString& text, const std::function<void(const Response&)>& onResponse);
    static QList<Response> parse(const QString& text);
};
