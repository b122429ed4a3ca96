/*
 * Runs the start of the program in order: opens the database, either on a server named by the
 * folder's location or from the file in the data folder with its key, then runs the upkeep, then a
 * pending migration from a previous installation's folder, then finishes the folder and loads the
 * translator directory from the settings. Each failure shows its reason through the session's
 * prompter, except a cancelled migration, and ends the start with false. Whether the file opened
 * with an older key is recorded by openFile and passed on to the upkeep.
 */
#include "setup/Startup.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "setup/DatabaseUpkeep.h"
#include "setup/Migration.h"
#include "setup/NewInstallation.h"

QString Startup::missingDatabaseMessage()
{
    return QStringLiteral(
        "Database tidak ditemukan, program akan tertutup secara otomatis\nHubungi Administrator anda !");
}

bool Startup::run(const std::function<QString()>& choosePreviousFolder)
{
    Session& s = m_session;
    const DatabaseLocation location = DatabaseLocation::read(s.dataDir);
    if (location.backend == DatabaseLocation::Backend::PostgreSql) {
        // A server that cannot be opened was never connected, so there is nothing to close here.
        if (!s.db.openServer(location.serverParams())) {
            s.prompter.error(s.messageTitle,
                             QStringLiteral("Database di server %1 tidak dapat dibuka:\n%2\n\nPeriksa bagian "
                                            "[database] di pabeka.ini dan jaringan ke server.")
                                 .arg(location.shownName(s.dataDir), s.db.lastError()));
            return false;
        }
    } else if (!openFile()) {
        return false;
    }
    return afterOpen(choosePreviousFolder);
}

bool Startup::openFile()
{
    Session& s = m_session;
    const QString dbPath = DataFolder::databasePath(s.dataDir);
    if (!FileHelpers::fileExists(dbPath)) {
        s.prompter.error(s.messageTitle, missingDatabaseMessage());
        return false;
    }
    QString why;
    if (!DatabaseKey::open(s.db, s.dataDir, m_keyFile, &why, &m_withOlderKey)) {
        s.prompter.error(s.messageTitle,
                         QStringLiteral("Database tidak dapat dibuka:\n%1\n\nPeriksa file kunci database atau pulihkan "
                                        "dari backup.")
                             .arg(why));
        return false;
    }
    return true;
}

bool Startup::afterOpen(const std::function<QString()>& choosePreviousFolder)
{
    Session& s = m_session;
    QString why;
    const DatabaseUpkeep::Options upkeep{s.dataDir, m_keyFile, m_withOlderKey, {}};
    if (!DatabaseUpkeep::run(
            s.db, upkeep, s.clock, [&s](const QString& text) { s.prompter.info(s.messageTitle, text); }, &why)) {
        // Every failure after the database opened closes it before returning false.
        s.db.close();
        s.prompter.error(s.messageTitle, why);
        return false;
    }

    Migration migration(s);
    if (migration.isPending()) {
        const QString previous = choosePreviousFolder ? choosePreviousFolder() : QString();
        // Covers both a cancelled choice and a missing chooser: the start ends without a message.
        if (previous.isEmpty()) {
            s.db.close();
            return false;
        }
        if (!migration.run(previous)) {
            s.db.close();
            return false;
        }
    }

    NewInstallation::finishFolder(s.dataDir);
    s.translatorDir = Settings(s.db).value(QStringLiteral("Direktori ENVOX"));
    return true;
}
