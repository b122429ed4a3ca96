#pragma once
#include "maintenance/WorkProgress.h"

#include <QString>
#include <functional>

// The lines of a text file from another workstation, as the importing readers take them: Windows-1252
// text, lines ended by LF with any CRs before it (CR LF, or CR CR LF from a copy that added one),
// numbered from 1, blank lines passed over. Progress counts bytes.
class FileLines
{
public:
    // False from the handler stops the reading.
    using LineHandler = std::function<bool(int number, const QString& line)>;

    // False when the file cannot be read (errorString()) or the handler or the progress stopped
    // it (stopped()).
    bool read(const QString& path, const LineHandler& onLine, const WorkProgress& progress = {});

    // A CR left inside a line is no part of any value: the reason to refuse such a line, naming
    // the position (from 1) of its first CR; empty for a line without one.
    static QString strayCarriageReturn(const QString& line);

    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }

    // A file whose bytes are valid UTF-8 and hold characters beyond ASCII was saved by a text
    // editor, not by a workstation writing Windows-1252 (whose letters beyond ASCII almost never
    // form valid UTF-8): when accepted, read() decodes such a file as UTF-8 rather than turning
    // each of its letters into two, and readAsUtf8() tells so.
    void acceptUtf8(bool accept) { m_acceptUtf8 = accept; }
    bool readAsUtf8() const { return m_utf8; }

private:
    bool m_acceptUtf8 = false;
    bool m_utf8 = false;
    bool m_stopped = false;
    QString m_error;
};
