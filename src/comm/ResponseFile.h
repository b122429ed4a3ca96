#pragma once
#include "comm/Response.h"

#include <QList>
#include <QString>
#include <functional>

// The response flat file the translator's extract step writes (RSSPCP.FLT): one record per line,
// an eight-character tag, fields at fixed positions. Values gather record by record and an end
// record (RES00801) hands over one response; anything after the last end record is dropped.
// Unknown tags are ignored, a short line gives a field only the characters it has, text lines
// past the twentieth are counted in Response::droppedLines and not kept.
class ResponseFile
{
public:
    // Hands each complete response, in file order, to `onResponse`. False (with `error`) when the
    // file cannot be read; nothing is handed over then.
    static bool read(const QString& path, const std::function<void(const Response&)>& onResponse,
                     QString* error = nullptr);

    static void parse(const QString& text, const std::function<void(const Response&)>& onResponse);
    static QList<Response> parse(const QString& text);
};
