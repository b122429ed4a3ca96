/*
 * Qt test cases for DatabaseLocation: which sslmode a PostgreSql location asks for, given its host
 * and the ini's own choice; how server settings pass through a temporary data folder's ini; and
 * which malformed connection strings fromConninfo refuses. The param helper scans the key/value
 * pairs of serverParams(). Each slot builds its own DatabaseLocation, so no state is shared
 * between them.
 */
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Where pabeka.ini says the database is, and how the connection to a server is made safe.
class TestDatabaseLocation : public QObject
{
    Q_OBJECT

    static QString param(const Database::ServerParams& params, const QString& key)
    {
        // Returns the value of the first pair whose key matches, or an empty QString if there is
        // none, so a missing sslmode compares equal to the empty expected value of the socket
        // rows.
        for (const auto& [k, v] : params) {
            if (k == key)
                return v;
        }
        return {};
    }

private slots:
    // Over the network the server's certificate is checked unless the ini says otherwise; a
    // socket on this machine needs no TLS.
    void tlsByDefaultOverTheNetwork_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server by name") << "server.cabang"
                                        << ""
                                        << "verify-full";
        QTest::newRow("server by address") << "10.1.2.3"
                                           << ""
                                           << "verify-full";
        QTest::newRow("chosen in the ini") << "server.cabang"
                                           << "verify-ca"
                                           << "verify-ca";
        // An empty host and a host that is a folder path both expect no sslmode pair at all.
        QTest::newRow("default socket") << ""
                                        << ""
                                        << "";
        QTest::newRow("socket folder") << "/var/run/postgresql"
                                       << ""
                                       << "";
    }
    void tlsByDefaultOverTheNetwork()
    {
        QFETCH(QString, host);
        QFETCH(QString, sslmode);
        QFETCH(QString, expected);
        DatabaseLocation l;
        l.backend = DatabaseLocation::Backend::PostgreSql;
        l.host = host;
        l.sslmode = sslmode;
        QCOMPARE(param(l.serverParams(), QStringLiteral("sslmode")), expected);
    }

    // A folder's server settings are written beside the file's key and read back; the ini stays
    // owner-only, and a password in the connection string is handed back, not written.
    void serverSettingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString ini = DataFolder::configPath(dir.path());
        // Only the database password "k" is written here, so the folder has an ini with no server
        // entry and read() still reports the File backend.
        QVERIFY(IniFile::writeValue(ini, QStringLiteral("database"), QStringLiteral("password"), QStringLiteral("k")));
        QCOMPARE(DatabaseLocation::read(dir.path()).backend, DatabaseLocation::Backend::File);

        DatabaseLocation l;
        QString password, error;
        // The single quotes keep the space inside the password value; fromConninfo hands the
        // password back through its own out parameter instead of storing it in the location.
        QVERIFY2(DatabaseLocation::fromConninfo(QStringLiteral("host=server.cabang port=5433 dbname=cabang01 "
                                                               "user=teller password='a b'"),
                                                &l, &password, &error),
                 qPrintable(error));
        QCOMPARE(password, QStringLiteral("a b"));
        QVERIFY(l.writeServer(dir.path()));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw ini bytes must not hold the password, even though writeServer wrote the rest of
        // the conninfo.
        QVERIFY(!f.readAll().contains("a b"));
        // Masking out the group and other read bits must leave no permissions, so only the owner
        // can read the file.
        QCOMPARE(QFileInfo(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        const DatabaseLocation back = DatabaseLocation::read(dir.path());
        QCOMPARE(back.backend, DatabaseLocation::Backend::PostgreSql);
        QCOMPARE(back.host, QStringLiteral("server.cabang"));
        QCOMPARE(back.port, QStringLiteral("5433"));
        QCOMPARE(back.database, QStringLiteral("cabang01"));
        QCOMPARE(back.user, QStringLiteral("teller"));
        // The key written before writeServer must survive, so writeServer adds its server settings
        // beside the existing password instead of replacing the file.
        QCOMPARE(DatabaseKey::olderKey(dir.path()), QStringLiteral("k"));
    }

    // The rows cover a missing dbname, a keyword fromConninfo does not know, and a quote that is
    // never closed.
    void unreadableConnectionStringsAreRefused_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::newRow("no database") << "host=server.cabang user=teller";
        QTest::newRow("unknown keyword") << "host=server.cabang dbname=x warna=biru";
        QTest::newRow("unclosed quote") << "host=server.cabang dbname='x";
    }
    void unreadableConnectionStringsAreRefused()
    {
        QFETCH(QString, conninfo);
        DatabaseLocation l;
        QString password, error;
        QVERIFY(!DatabaseLocation::fromConninfo(conninfo, &l, &password, &error));
        // A refusal must always come with a non-empty error message.
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLocation)
#include "tst_databaselocation.moc"
