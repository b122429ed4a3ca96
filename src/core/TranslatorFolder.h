#pragma once
#include <QString>

// The EDI translator's folder, the setting 'Direktori ENVOX'. The translator counts as installed
// when its program ENVOX.EXE lies in that folder (any case, with or without ".EXE").
struct TranslatorFolder
{
    // Path of the translator program in `folder`; "" when there is none or the folder is blank.
    static QString programPath(const QString& folder);
    static bool holdsProgram(const QString& folder) { return !programPath(folder).isEmpty(); }

    // The folder with a trailing separator, so file names can be appended; "" stays "".
    static QString withTrailingSeparator(const QString& folder);
};
