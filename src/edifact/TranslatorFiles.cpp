/*
 * Thin wrappers over FileHelpers and TranslatorFolder that match translator file names without
 * regard to case, plus the translator folder read from the settings.
 */
#include "edifact/TranslatorFiles.h"

#include "core/FileHelpers.h"
#include "core/Settings.h"
#include "core/TranslatorFolder.h"
#include "edifact/EdifactLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TranslatorFiles::find(const QString& dir, const QString& name)
{
    return FileHelpers::findIgnoringCase(dir, name);
}

QString TranslatorFiles::findExecutable(const QString& dir, const QString& baseName)
{
    return FileHelpers::findExecutable(dir, baseName);
}

bool TranslatorFiles::removeAll(const QString& dir, const QString& name)
{
    // An empty folder has nothing to delete and counts as success.
    if (dir.isEmpty())
        return true;
    bool ok = true;
    const QDir d(dir);
    // Hidden and system files are listed too; every entry equal to `name` ignoring case is
    // deleted, and one failure does not stop the others.
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!QFile::remove(d.filePath(entry))) {
            qCWarning(lcEdifact).noquote() << "cannot delete" << d.filePath(entry);
            ok = false;
        }
    }
    return ok;
}

QString TranslatorFiles::folderSetting(Database& db)
{
    // The setting is trimmed before the separator is added.
    return withTrailingSeparator(Settings(db).value(QStringLiteral("Direktori ENVOX")).trimmed());
}

QString TranslatorFiles::withTrailingSeparator(const QString& folder)
{
    return TranslatorFolder::withTrailingSeparator(folder);
}
