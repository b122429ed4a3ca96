#pragma once
#include <QString>

class Database;

// Finding the translator's files. The translator and its scripts came from a platform whose file
// names ignore case, and installations spell them either way (PKGWQ.esp, PKGWQ.ESP, esp.exe,
// ESP.EXE), so every name here is matched without regard to case.
struct TranslatorFiles
{
    // Path of `name` in `dir`; "" when there is none or `dir` is empty.
    static QString find(const QString& dir, const QString& name);
    // An executable named `baseName` or `baseName`.EXE, any case; "" when there is none.
    static QString findExecutable(const QString& dir, const QString& baseName);
    // Deletes every case variant of `name` in `dir`. False when one of them could not be deleted.
    static bool removeAll(const QString& dir, const QString& name);

    // The setting 'Direktori ENVOX' as a folder that file names can be appended to: with a
    // trailing separator, or "" when the setting is empty.
    static QString folderSetting(Database& db);
    static QString withTrailingSeparator(const QString& folder);
};
