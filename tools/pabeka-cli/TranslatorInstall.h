#pragma once
#include <QString>

class Database;

// Installs the stand-in EDI translator shipped with pabeka-cli (see ProgramFolders): its executables (esp,
// ENVOX.EXE) into `translatorDir`, its four scripts into `dataDir`, and the settings that point
// the program at it ('Direktori ENVOX' with a trailing separator; 'Nama Network' when empty).
// Existing copies are replaced. False with `error` set when a piece is missing or cannot be
// copied; the settings are changed only when every file is in place.
bool installTranslatorStandIn(Database& db, const QString& dataDir, const QString& translatorDir, QString* error);
