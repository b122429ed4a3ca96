/*
 * Gives each test a PostgreSQL database of its own on the test server, either empty or copied from
 * a template that already holds the schema and shipped rows. Each step opens its own admin
 * connection from conninfo(). createInstalledDatabase first makes sure the template exists,
 * building it under an advisory lock, then copies it with CREATE DATABASE … TEMPLATE and carries
 * over the template's database comment. dropDatabase removes a test's database when its owner is
 * done.
 */
#include "support/PgTestServer.h"

#include "db/EmbeddedSql.h"
#include "db/SchemaInstaller.h"
#include "db/Statement.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

QString PgTestServer::conninfo()
{
    // The environment variable takes precedence over the file, so a server started outside the
    // fixture can be used.
    const QString given = qEnvironmentVariable("PABEKA_PG_CONNINFO");
    if (!given.isEmpty())
        return given;
    QFile file(QStringLiteral(PABEKA_PG_SERVER_DIR "/conninfo"));
    // A missing or unreadable file gives an empty string, which callers take as "no server".
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool PgTestServer::installed()
{
    // Any subfolder under /usr/lib/postgresql counts as an installed server; a missing folder
    // gives an empty list, so false.
    return !QDir(QStringLiteral("/usr/lib/postgresql"))
                .entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

namespace {
QString newDatabaseName()
{
    // The process id keeps programs running at the same time apart, and the counter keeps
    // databases within one program apart: pid 4211's third call gives pabeka_test_4211_3.
    static QAtomicInt counter;
    return QStringLiteral("pabeka_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

Database::ServerParams paramsOf(const QString& name)
{
    return {{QStringLiteral("dbname"), PgTestServer::conninfo()}, {QStringLiteral("dbname"), name}};
}

bool openAdmin(Database& admin, QString* error)
{
    if (admin.openServer({{QStringLiteral("dbname"), PgTestServer::conninfo()}}, Database::OpenMode::CreateIfMissing))
        return true;
    *error = admin.lastError();
    return false;
}

// The template's name follows what it holds, so a schema changed by a build is never served from
// the template of an earlier one.
QString templateName()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* sql : {EmbeddedSql::schemaPostgreSql(), EmbeddedSql::slipTallyPostgreSql(), EmbeddedSql::seed()})
        hash.addData(QByteArrayView(sql));
    // Only the first 16 hex digits of the SHA-1 are kept, so any change to the schema, tally or
    // seed SQL gives a new name.
    return QStringLiteral("pabeka_template_") + QString::fromLatin1(hash.result().toHex().left(16));
}

// Makes the installed template once per server: the first test program to need it builds it under
// a new name and renames it when whole; the others wait on the lock meanwhile.
bool ensureTemplate(Database& admin, const QString& name, QString* error)
{
    // The lock is held across several statements, so every program using this key waits here until
    // the template is built or building has failed.
    constexpr int kTemplateLock = 72010;
    if (!admin.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kTemplateLock))) {
        *error = admin.lastError();
        return false;
    }
    // Checked only once the lock is held, so a program that waited sees the template the first one
    // renamed and skips building.
    bool ok = admin.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {name}).toInt() == 1;
    if (!ok) {
        const QString building = newDatabaseName();
        ok = admin.exec(QStringLiteral("CREATE DATABASE %1").arg(building));
        if (ok) {
            Database db;
            ok = db.openServer(paramsOf(building), Database::OpenMode::CreateIfMissing) &&
                 SchemaInstaller::install(db, error);
            // The installer may already have filled *error; the connection's message is used only
            // when it did not.
            if (!ok && error->isEmpty())
                *error = db.lastError();
        }
        ok = ok && admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        if (!ok && error->isEmpty())
            *error = admin.lastError();
    }
    // Released whether building worked or not, so a failure does not block other programs.
    admin.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kTemplateLock));
    return ok;
}

Database::ServerParams create(QString* name, const QString& from, QString* error)
{
    *name = newDatabaseName();
    Database admin;
    if (!openAdmin(admin, error))
        return {};
    // Removes any database already holding the new name before it is created.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(*name));
    if (!from.isEmpty() && !ensureTemplate(admin, from, error))
        return {};
    const QString sql = from.isEmpty() ? QStringLiteral("CREATE DATABASE %1").arg(*name)
                                       : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(*name, from);
    if (!admin.exec(sql)) {
        *error = admin.lastError();
        return {};
    }
    // The layout's number is the database's comment, which a copy does not take along.
    if (!from.isEmpty() &&
        !admin.exec(QStringLiteral("DO $c$ BEGIN EXECUTE format('COMMENT ON DATABASE %I IS %L', '%1', "
                                   "(SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = "
                                   "'%2')); END $c$")
                        .arg(*name, from))) {
        *error = admin.lastError();
        return {};
    }
    return paramsOf(*name);
}
} // namespace

// An empty template name skips the template and the comment copy, leaving a bare database.
Database::ServerParams PgTestServer::createDatabase(QString* name, QString* error)
{
    return create(name, QString(), error);
}

Database::ServerParams PgTestServer::createInstalledDatabase(QString* name, QString* error)
{
    // The name depends only on the embedded SQL, so every test in a run shares one template.
    return create(name, templateName(), error);
}

void PgTestServer::dropDatabase(const QString& name)
{
    Database admin;
    // Connection or drop failures are ignored; WITH (FORCE) ends other sessions still connected,
    // such as a second workstation's.
    if (admin.openServer({{QStringLiteral("dbname"), conninfo()}}, Database::OpenMode::CreateIfMissing))
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}
