/*
 * Finds the data folder from, in order, the --data-dir argument, the PABEKA_DATA_DIR variable and
 * the program's default folder. It also builds the fixed file paths under that folder.
 * makeSubfolders creates the working folders in list order. adoptGroupSharing changes the process
 * umask, which affects only files and folders made after it runs.
 */
#include "core/DataFolder.h"

#include "core/FileHelpers.h"
#include "core/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

QString DataFolder::argumentValue(const QStringList& arguments, const QString& option)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The first match wins. A bare option that is the last argument has no value, so the
        // result is "".
        if (a == option && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(option + QLatin1Char('=')))
            return a.mid(option.size() + 1);
    }
    return {};
}

QString DataFolder::resolve(const QStringList& arguments, const QString& programDir)
{
    QString dir = argumentValue(arguments, QStringLiteral("--data-dir"));
    if (dir.isEmpty())
        dir = qEnvironmentVariable("PABEKA_DATA_DIR");
    if (dir.isEmpty())
        dir = ProgramFolders::defaultDataDir(programDir);
    // A relative folder is resolved against the working directory and cleaned, so "data/../x" ends
    // as an absolute path with no trailing separator.
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString DataFolder::databasePath(const QString& dataDir)
{
    return dataDir + QStringLiteral("/pabeka.db");
}

QString DataFolder::configPath(const QString& dataDir)
{
    return dataDir + QStringLiteral("/pabeka.ini");
}

QString DataFolder::versionIniPath(const QString& dataDir)
{
    return dataDir + QStringLiteral("/ver.ini");
}

QStringList DataFolder::subfolders()
{
    return {QStringLiteral("History/"),        QStringLiteral("History/Inbox/"), QStringLiteral("History/Outbox/"),
            QStringLiteral("History/Status/"), QStringLiteral("Backup/"),        QStringLiteral("Temp/")};
}

void DataFolder::makeSubfolders(const QString& dataDir)
{
    for (const QString& sub : subfolders())
        FileHelpers::makeFolder(dataDir + QLatin1Char('/') + sub);
}

void DataFolder::adoptGroupSharing(const QString& dataDir)
{
    // Umask 007 removes only the permissions of others, leaving the group's read and write bits as
    // the creator asks.
    if (FileHelpers::sharedWithGroup(dataDir))
        ::umask(0007);
}
