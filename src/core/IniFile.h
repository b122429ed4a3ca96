#pragma once
#include <QString>

// Reads values from Windows-style ini files (ver.ini, pabeka.ini): "[Section]" headers and
// "key=value" lines, names compared without regard to case, ";" and "#" lines ignored.
// Values are cut to 255 characters, as the installers that write these files expect.
struct IniFile
{
    static QString readValue(const QString& file, const QString& section, const QString& key,
                             const QString& defaultValue);
    // Writes or replaces one value, keeping the rest of the file. False when the file cannot be written.
    static bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value);
    // Removes the key's lines from the section, keeping the rest of the file (and its mode). True
    // when the key is not in the file afterwards, a missing file included.
    static bool removeValue(const QString& file, const QString& section, const QString& key);
};
