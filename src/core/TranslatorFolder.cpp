/*
 * Locates the translator program in the configured folder and prepares that folder for appending
 * file names.
 */
#include "core/TranslatorFolder.h"

#include "core/FileHelpers.h"

#include <QDir>

QString TranslatorFolder::programPath(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    return FileHelpers::findExecutable(folder, QStringLiteral("ENVOX"));
}

QString TranslatorFolder::withTrailingSeparator(const QString& folder)
{
    // A path already ending in "/" or the platform's native separator is returned unchanged.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}
