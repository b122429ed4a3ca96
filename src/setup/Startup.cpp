#include "setup/Startup.h"

#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "setup/Migration.h"

QString Startup::missingDatabaseMessage()
{
    return QStringLiteral(
        "Database tidak ditemukan, program akan tertutup secara otomatis\nHubungi Administrator anda !");
}

bool Startup::run(const std::function<QString()>& choosePreviousFolder)
{
    Session& s = m_session;
    const QString dbPath = DataFolder::databasePath(s.dataDir);
    if (!FileHelpers::fileExists(dbPath)) {
        s.prompter.error(s.messageTitle, missingDatabaseMessage());
        return false;
    }
    if (!s.db.open(dbPath, DataFolder::databasePassword(s.dataDir))) {
        s.prompter.error(s.messageTitle,
                         QStringLiteral("Database tidak dapat dibuka:\n%1\n\nPeriksa password database di pabeka.ini "
                                        "atau pulihkan dari backup.")
                             .arg(s.db.lastError()));
        return false;
    }

    Migration migration(s);
    if (migration.isPending()) {
        const QString previous = choosePreviousFolder ? choosePreviousFolder() : QString();
        if (previous.isEmpty()) {
            s.db.close();
            return false;
        }
        if (!migration.run(previous)) {
            s.db.close();
            return false;
        }
    }

    s.translatorDir = Settings(s.db).value(QStringLiteral("Direktori ENVOX"));
    return true;
}
