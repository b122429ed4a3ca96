/*
 * Maps the [database] section of a data folder's pabeka.ini to a DatabaseLocation and back, and
 * opens whichever database it names. read() fills the fields from the ini and names the default
 * password file only when that file exists. writeServer() and writePassfile() are the writing
 * side; the password goes only into the libpq password file. open() calls read() itself: a server
 * goes to Database::openServer with serverParams(), and a file is first checked to exist and then
 * handed to DatabaseKey::open.
 */
#include "core/DatabaseLocation.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "db/PgDriver.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString kSection = QStringLiteral("database");

// True only for a host reached over the network; "" and a leading '/' or '@' count as local
// sockets. For example, "db.cabang" is remote and "/run/postgresql" is not.
bool remote(const QString& host)
{
    // No host, or a folder, is a Unix socket on this machine.
    return !host.isEmpty() && !host.startsWith(QLatin1Char('/')) && !host.startsWith(QLatin1Char('@'));
}

// A line of a libpq password file; ':' and '\' in a field are escaped.
QString passfileLine(const DatabaseLocation& server, const QString& password)
{
    // An empty field becomes "*", which libpq matches against any value. Backslashes are doubled
    // before ':' is escaped so the added escapes are not doubled again: "a:b\c" becomes "a\:b\\c".
    auto field = [](QString v) {
        if (v.isEmpty())
            return QStringLiteral("*");
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        v.replace(QLatin1Char(':'), QLatin1String("\\:"));
        return v;
    };
    return QStringList{field(server.host), field(server.port), field(server.database), field(server.user),
                       field(password)}
               .join(QLatin1Char(':')) +
           QLatin1Char('\n');
}
} // namespace

DatabaseLocation DatabaseLocation::read(const QString& dataDir)
{
    const QString ini = DataFolder::configPath(dataDir);
    auto value = [&](const char* key) { return IniFile::readValue(ini, kSection, QLatin1String(key), QString()); };
    DatabaseLocation l;
    // Any value other than "postgresql" in any case, a missing line included, means the file
    // backend.
    l.backend = value("backend").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0 ? Backend::PostgreSql
                                                                                                : Backend::File;
    l.host = value("host");
    l.port = value("port");
    l.database = value("database");
    l.user = value("user");
    l.sslmode = value("sslmode");
    l.sslrootcert = value("sslrootcert");
    l.passfile = value("passfile");
    // A passfile line wins; without one, the default pabeka.pgpass is named only when it is
    // actually there.
    if (l.passfile.isEmpty() && QFile::exists(defaultPassfile(dataDir)))
        l.passfile = defaultPassfile(dataDir);
    return l;
}

QString DatabaseLocation::defaultPassfile(const QString& dataDir)
{
    return dataDir + QStringLiteral("/pabeka.pgpass");
}

bool DatabaseLocation::writePassfile(const QString& dataDir, const QString& password, QString* error)
{
    const QString path = defaultPassfile(dataDir);
    QSaveFile f(path);
    // The temporary file is made owner-only before the line is written, and commit() puts it in
    // place. On any failure an existing password file stays whole. It is owner-only even in a
    // group-shared folder. *error must point to a string.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(passfileLine(*this, password).toUtf8()) < 0 || !f.commit()) {
        *error = QStringLiteral("File %1 tidak dapat ditulis.").arg(path);
        return false;
    }
    passfile = path;
    return true;
}

bool DatabaseLocation::writeServer(const QString& dataDir) const
{
    const QString ini = DataFolder::configPath(dataDir);
    // A passfile equal to the default is stored as empty, which the loop skips, so read() finds
    // the file again by its existence.
    const std::pair<const char*, QString> values[] = {
        {"backend", QStringLiteral("postgresql")},
        {"host", host},
        {"port", port},
        {"database", database},
        {"user", user},
        {"sslmode", sslmode},
        {"sslrootcert", sslrootcert},
        {"passfile", passfile == defaultPassfile(dataDir) ? QString() : passfile},
    };
    for (const auto& [key, value] : values) {
        // Empty settings are skipped, backend excepted, so a field left empty keeps whatever line
        // pabeka.ini already holds. The first failed write returns false, with earlier keys
        // already written.
        if ((!value.isEmpty() || QLatin1String(key) == QLatin1String("backend")) &&
            !IniFile::writeValue(ini, kSection, QLatin1String(key), value))
            return false;
    }
    // The mode is set once, after all writes: owner read/write, plus the group's in a
    // setgid-shared data folder.
    return QFile::setPermissions(ini, FileHelpers::privatePermissions(dataDir));
}

Database::ServerParams DatabaseLocation::serverParams() const
{
    QString mode = sslmode;
    // A stated sslmode is kept as is; only an empty one for a remote host becomes verify-full, and
    // a local socket stays empty.
    if (mode.isEmpty() && remote(host))
        mode = QStringLiteral("verify-full");
    return {{QStringLiteral("host"), host},        {QStringLiteral("port"), port},
            {QStringLiteral("dbname"), database},  {QStringLiteral("user"), user},
            {QStringLiteral("sslmode"), mode},     {QStringLiteral("sslrootcert"), sslrootcert},
            {QStringLiteral("passfile"), passfile}};
}

bool DatabaseLocation::fromConninfo(const QString& conninfo, DatabaseLocation* location, QString* password,
                                    QString* error)
{
    QMap<QString, QString> values;
    if (!PgDriver::parseConninfo(conninfo, &values, error))
        return false;
    // The location is filled before dbname is checked, so after that refusal it already holds the
    // parsed values. Absent keys read as "".
    location->backend = Backend::PostgreSql;
    location->host = values.value(QStringLiteral("host"));
    location->port = values.value(QStringLiteral("port"));
    location->database = values.value(QStringLiteral("dbname"));
    location->user = values.value(QStringLiteral("user"));
    location->sslmode = values.value(QStringLiteral("sslmode"));
    location->sslrootcert = values.value(QStringLiteral("sslrootcert"));
    location->passfile = values.value(QStringLiteral("passfile"));
    *password = values.value(QStringLiteral("password"));
    if (location->database.isEmpty()) {
        *error = QStringLiteral("Nama database (dbname) harus disebut.");
        return false;
    }
    return true;
}

bool DatabaseLocation::open(Database& db, const QString& dataDir, QString* error, const QString& keyFile,
                            bool* withOlderKey)
{
    // Cleared first so a server connection, or an early failure, never reports use of the older
    // key.
    if (withOlderKey)
        *withOlderKey = false;
    const DatabaseLocation l = read(dataDir);
    if (l.backend == Backend::PostgreSql) {
        if (db.openServer(l.serverParams()))
            return true;
        *error = db.lastError();
        return false;
    }
    const QString path = DataFolder::databasePath(dataDir);
    if (!FileHelpers::fileExists(path)) {
        *error = QStringLiteral("Database tidak ditemukan: %1").arg(path);
        return false;
    }
    return DatabaseKey::open(db, dataDir, keyFile, error, withOlderKey);
}

QString DatabaseLocation::shownName(const QString& dataDir) const
{
    if (backend == Backend::File)
        return DataFolder::databasePath(dataDir);
    // An empty host is shown as localhost, e.g. "kasir@localhost/pabeka".
    return QStringLiteral("%1@%2/%3").arg(user, host.isEmpty() ? QStringLiteral("localhost") : host, database);
}
