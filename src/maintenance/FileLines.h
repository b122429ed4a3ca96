#pragma once
#include "maintenance/WorkProgress.h"

#include <QString>
#include <functional>

// The lines of a text file from another workstation, as the importing readers take them: Windows-1252
// text, lines ended by CR LF or LF, numbered from 1, blank lines passed over. Progress counts bytes.
class FileLines
{
public:
    // False from the handler stops the reading.
    using LineHandler = std::function<bool(int number, const QString& line)>;

    // False when the file cannot be read (errorString()) or the handler or the progress stopped
    // it (stopped()).
    bool read(const QString& path, const LineHandler& onLine, const WorkProgress& progress = {});

    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }

private:
    bool m_stopped = false;
    QString m_error;
};
