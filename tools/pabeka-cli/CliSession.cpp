/*
 * Builds the Session for one command and opens its database in a fixed order: check that the
 * database file exists, open it with the key, run upkeep, admit the login, then read the
 * translator folder. Each failure prints its reason, and the database is closed again once it had
 * been opened. Only a login refusal changes failureCode from its default of 1.
 */
#include "CliSession.h"

#include "CliCommand.h"
#include "CliLogin.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/FileHelpers.h"
#include "core/Settings.h"
#include "setup/DatabaseUpkeep.h"

#include <QCoreApplication>

CliSession::CliSession(const QStringList& args) : m_prompter(Cli::flag(args, QStringLiteral("--yes"))), m_args(args)
{
    // m_db, m_prompter and m_clock are declared before m_session, so they already exist when the
    // session is made from them.
    m_session = std::make_unique<Session>(m_db, m_prompter, m_clock);
    m_session->origin = Session::Origin::CommandLine;
    m_session->dataDir = DataFolder::resolve(args, QCoreApplication::applicationDirPath());
    DataFolder::adoptGroupSharing(m_session->dataDir);
    m_keyFile = DatabaseKey::named(args);
}

bool CliSession::open()
{
    // A server database has no local file to look for, so this check applies only to the file
    // backend.
    if (DatabaseLocation::read(m_session->dataDir).backend == DatabaseLocation::Backend::File) {
        const QString path = DataFolder::databasePath(m_session->dataDir);
        if (!FileHelpers::fileExists(path)) {
            Cli::err() << "Database tidak ditemukan: " << path << Qt::endl;
            return false;
        }
    }
    QString why;
    bool withOlderKey = false;
    if (!DatabaseLocation::open(m_db, m_session->dataDir, &why, m_keyFile, &withOlderKey)) {
        Cli::err() << "Database tidak dapat dibuka: " << why << Qt::endl;
        return false;
    }
    // A database of an earlier version is brought to this version's layout first, as the
    // program does when it starts: a nightly script may run before anyone opens the window.
    const DatabaseUpkeep::Options upkeep{m_session->dataDir, m_keyFile, withOlderKey, {}};
    if (!DatabaseUpkeep::run(
            m_db, upkeep, m_clock, [](const QString& text) { Cli::err() << text << Qt::endl; }, &why)) {
        Cli::err() << why << Qt::endl;
        m_db.close();
        return false;
    }
    // Login runs after upkeep, so it reads tables that are already in this version's layout.
    if (const int refused = CliLogin::admit(*m_session, m_args); refused != 0) {
        m_failureCode = refused;
        m_db.close();
        return false;
    }
    m_session->translatorDir = Settings(m_db).value(QStringLiteral("Direktori ENVOX"));
    return true;
}
