#include "CliSession.h"

#include "CliCommand.h"
#include "core/DataFolder.h"
#include "core/DatabaseLocation.h"
#include "core/FileHelpers.h"
#include "core/Settings.h"
#include "setup/SchemaVersion.h"

#include <QCoreApplication>

CliSession::CliSession(const QStringList& args) : m_prompter(Cli::flag(args, QStringLiteral("--yes")))
{
    m_session = std::make_unique<Session>(m_db, m_prompter, m_clock);
    m_session->dataDir = DataFolder::resolve(args, QCoreApplication::applicationDirPath());
    DataFolder::adoptGroupSharing(m_session->dataDir);
}

bool CliSession::open()
{
    const DatabaseLocation location = DatabaseLocation::read(m_session->dataDir);
    if (location.backend == DatabaseLocation::Backend::PostgreSql) {
        if (!m_db.openServer(location.serverParams())) {
            Cli::err() << "Database tidak dapat dibuka: " << m_db.lastError() << Qt::endl;
            return false;
        }
    } else {
        const QString path = DataFolder::databasePath(m_session->dataDir);
        if (!FileHelpers::fileExists(path)) {
            Cli::err() << "Database tidak ditemukan: " << path << Qt::endl;
            return false;
        }
        if (!m_db.open(path, DataFolder::databasePassword(m_session->dataDir))) {
            Cli::err() << "Database tidak dapat dibuka: " << m_db.lastError() << Qt::endl;
            return false;
        }
    }
    // A database of an earlier version is brought to this version's layout first, as the
    // program does when it starts: a nightly script may run before anyone opens the window.
    QString why;
    if (!SchemaVersion::upgrade(m_db, &why)) {
        Cli::err() << why << Qt::endl;
        m_db.close();
        return false;
    }
    m_session->translatorDir = Settings(m_db).value(QStringLiteral("Direktori ENVOX"));
    return true;
}
