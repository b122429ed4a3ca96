/*
 * Works out every folder from the running program's own folder. installed() chooses between the
 * build-tree layout and the installed one, and each other function asks it first. It then either
 * stays in programDir or walks from it by the relative paths the build supplies. Paths built from
 * programDir pass through QDir::cleanPath, so the '..' steps are resolved and no trailing
 * separator is left.
 */
#include "core/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// PABEKA_PRIVATE_DIR_FROM_BIN, PABEKA_SHARE_DIR_FROM_BIN and PABEKA_INSTALLED_DATA_DIR come from the
// installation layout of the build (top CMakeLists.txt).

namespace {
const QString scriptsFolder = QStringLiteral("translator-scripts");

QString below(const QString& programDir, const char* relative)
{
    return QDir::cleanPath(programDir + QLatin1Char('/') + QLatin1String(relative));
}
} // namespace

// The disk is checked on every call and nothing is cached, so moving the folders between calls
// changes the answer.
bool ProgramFolders::installed(const QString& programDir)
{
    // A build tree keeps the scripts beside the programs; that wins should both exist.
    if (QFileInfo(programDir + QLatin1Char('/') + scriptsFolder).isDir())
        return false;
    return QFileInfo(below(programDir, PABEKA_SHARE_DIR_FROM_BIN)).isDir();
}

QString ProgramFolders::standInTranslator(const QString& programDir)
{
    if (!installed(programDir))
        return QDir::cleanPath(programDir);
    return below(programDir, PABEKA_PRIVATE_DIR_FROM_BIN) + QStringLiteral("/translator-sim");
}

QString ProgramFolders::translatorScripts(const QString& programDir)
{
    if (!installed(programDir))
        return QDir::cleanPath(programDir) + QLatin1Char('/') + scriptsFolder;
    return below(programDir, PABEKA_SHARE_DIR_FROM_BIN) + QLatin1Char('/') + scriptsFolder;
}

QString ProgramFolders::defaultDataDir(const QString& programDir)
{
    return installed(programDir) ? QStringLiteral(PABEKA_INSTALLED_DATA_DIR) : QDir::cleanPath(programDir);
}

QString ProgramFolders::configFolder(const QString& programDir)
{
    if (!installed(programDir))
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pabeka");
    // cleanPath resolves the '..' from the bin folder. "/usr/bin" gives "/usr" and so
    // "/etc/pabeka"; "/opt/pabeka/bin" gives "/opt/pabeka" and so "/opt/pabeka/etc/pabeka".
    const QString prefix = below(programDir, "..");
    if (prefix == QLatin1String("/usr"))
        return QStringLiteral("/etc/pabeka");
    return prefix + QStringLiteral("/etc/pabeka");
}
