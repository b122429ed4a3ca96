#include "support/PgTestServer.h"

#include "db/Statement.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString PgTestServer::conninfo()
{
    const QString given = qEnvironmentVariable("PABEKA_PG_CONNINFO");
    if (!given.isEmpty())
        return given;
    QFile file(QStringLiteral(PABEKA_PG_SERVER_DIR "/conninfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool PgTestServer::installed()
{
    return !QDir(QStringLiteral("/usr/lib/postgresql"))
                .entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

Database::ServerParams PgTestServer::createDatabase(QString* name, QString* error)
{
    static QAtomicInt counter;
    *name = QStringLiteral("pabeka_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    Database admin;
    if (!admin.openServer({{QStringLiteral("dbname"), conninfo()}}, Database::OpenMode::CreateIfMissing)) {
        *error = admin.lastError();
        return {};
    }
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(*name));
    if (!admin.exec(QStringLiteral("CREATE DATABASE %1").arg(*name))) {
        *error = admin.lastError();
        return {};
    }
    return {{QStringLiteral("dbname"), conninfo()}, {QStringLiteral("dbname"), *name}};
}

void PgTestServer::dropDatabase(const QString& name)
{
    Database admin;
    if (admin.openServer({{QStringLiteral("dbname"), conninfo()}}, Database::OpenMode::CreateIfMissing))
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}
