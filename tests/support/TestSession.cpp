/*
 * Builds a full test session either on an encrypted file copied from a prepared file made once per
 * program, or on a new database on the PostgreSQL test server copied from its template. Each
 * constructor makes the Session over the member connection, prompter and clock, then sets m_ok and
 * m_error; a failure leaves ok() false instead of throwing. For the server, the data folder's
 * pabeka.ini is written to name the new database, so programs started on the folder reach it. The
 * helpers write slips, settings and users straight through m_db, and the destructor closes the
 * connection before removing the key file or dropping the server database.
 */
#include "support/TestSession.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/SchemaInstaller.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "support/PgTestServer.h"
#include "support/TestDatabaseKey.h"
#include "support/TestLogin.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {
// PABEKA_TEST_ENGINE=server puts every test that does not choose its engine on the server.
TestSession::Backend defaultBackend()
{
    // Any other value, including none, selects the file backend.
    return qEnvironmentVariable("PABEKA_TEST_ENGINE") == QLatin1String("server") ? TestSession::Backend::Server
                                                                                 : TestSession::Backend::File;
}

// A new database file with the schema and the shipped rows, made once per test program; each
// session starts from a copy of it instead of laying the schema anew.
QString preparedDatabase()
{
    // Static, so the folder and file last until the program exits; the lambda runs once, and a
    // failed build gives an empty path that every later session reports as its error.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("prepared.db"));
        Database db;
        if (!db.open(file, testDatabaseKey(), Database::OpenMode::CreateIfMissing) || !SchemaInstaller::install(db))
            return QString();
        return file;
    }();
    return path;
}
} // namespace

TestSession::TestSession() : TestSession(defaultBackend()) {}

TestSession::TestSession(const QString& seed)
{
    // An empty seed falls back to the prepared file, so TestSession(QString()) starts like the
    // file backend.
    openFile(seed.isEmpty() ? preparedDatabase() : seed);
}

TestSession::TestSession(Backend backend)
{
    if (backend == Backend::File) {
        openFile(preparedDatabase());
        return;
    }
    // The Session exists before the server database is made, so session() is usable even when
    // making it fails.
    m_session = std::make_unique<Session>(m_db, m_prompter, m_clock);
    m_session->dataDir = m_dir.path();
    // Empty params mean the database could not be made; m_error is already filled and m_ok stays
    // false.
    m_serverParams = PgTestServer::createInstalledDatabase(&m_serverDatabase, &m_error);
    if (m_serverParams.isEmpty())
        return;
    m_ok = m_db.openServer(m_serverParams) && pointDataFolderAtServer();
    if (!m_ok && m_error.isEmpty())
        m_error = m_db.lastError();
}

void TestSession::openFile(const QString& seed)
{
    m_session = std::make_unique<Session>(m_db, m_prompter, m_clock);
    m_session->dataDir = m_dir.path();
    const QString path = DataFolder::databasePath(m_dir.path());
    // The key file is written first, so programs started on the folder open the copy with the same
    // key.
    if (!DatabaseKey::write(DatabaseKey::filePath(m_dir.path()), testDatabaseKey(), &m_error))
        return;
    // ExistingOnly keeps a failed copy from being hidden by a new empty file; the copy is limited
    // to owner read and write.
    m_ok = !seed.isEmpty() && QFile::copy(seed, path) &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           m_db.open(path, testDatabaseKey(), Database::OpenMode::ExistingOnly);
    if (!m_ok)
        m_error = seed.isEmpty() ? QStringLiteral("prepared database not made") : m_db.lastError();
}

// The data folder names the server in its pabeka.ini, as `pabeka-cli init --backend postgresql`
// leaves it, so the program and pabeka-cli started on the folder work on the same database.
bool TestSession::pointDataFolderAtServer()
{
    DatabaseLocation location;
    QString password;
    // The password that fromConninfo extracts is not used here.
    if (!DatabaseLocation::fromConninfo(PgTestServer::conninfo(), &location, &password, &m_error))
        return false;
    // Only the database name is replaced; the other connection details come from the server's
    // conninfo.
    location.database = m_serverDatabase;
    if (!location.writeServer(m_dir.path())) {
        m_error = QStringLiteral("pabeka.ini not written");
        return false;
    }
    return true;
}

bool TestSession::openAnother(Database& other) const
{
    // Non-empty params mark a server session; otherwise the file in the data folder is opened with
    // the same test key.
    if (!m_serverParams.isEmpty())
        return other.openServer(m_serverParams);
    return other.open(DataFolder::databasePath(m_dir.path()), testDatabaseKey());
}

TestSession::~TestSession()
{
    // Closed first, so the file or server database is no longer in use when it is removed.
    m_db.close();
    if (m_serverDatabase.isEmpty())
        QFile::remove(DatabaseKey::filePath(m_dir.path()));
    if (!m_serverDatabase.isEmpty())
        PgTestServer::dropDatabase(m_serverDatabase);
}

QString TestSession::addSlip(const QVariantMap& values)
{
    // Shared by every session in the program, so REF_BANK never repeats within a run: the third
    // call gives "000003".
    static int counter = 0;
    QVariantMap row{{QStringLiteral("KOD_BANK"), QStringLiteral("008")},
                    {QStringLiteral("LOK_BANK"), QStringLiteral("0101")},
                    {QStringLiteral("REF_BANK"), QStringLiteral("%1").arg(++counter, 6, 10, QLatin1Char('0'))},
                    {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")},
                    {QStringLiteral("TRA"), QStringLiteral("READY")},
                    {QStringLiteral("KOD_KPBC"), QStringLiteral("040300")},
                    {QStringLiteral("NAM_IM"), QStringLiteral("PT CONTOH MAKMUR")},
                    {QStringLiteral("NPWP_IM"), QStringLiteral("012345678901000")},
                    {QStringLiteral("KOD_P"), 1},
                    {QStringLiteral("JENPENNEG"), QStringLiteral("01")}};
    // Given values replace the defaults key by key, and columns the defaults lack are added.
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    // Like every writer of slips, the key is computed here (unless the test gives one to see it
    // refused).
    if (!values.contains(QStringLiteral("CAR")))
        row[QStringLiteral("CAR")] =
            SlipKey::car(row.value(QStringLiteral("KOD_BANK")), row.value(QStringLiteral("LOK_BANK")),
                         row.value(QStringLiteral("REF_BANK")), row.value(QStringLiteral("TAN_RB")));
    QStringList marks;
    // One placeholder per column; keys() and values() come in the same key order, so columns and
    // values line up.
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("INSERT INTO SSPCP (%1) VALUES (%2)").arg(row.keys().join(u','), marks.join(u','));
    if (!m_db.exec(sql, row.values()))
        return {};
    const qint64 rowid = m_db.lastInsertRowId();
    // Raises the slip count by one for exactly this row; a failure returns an empty CAR.
    if (!SlipCount::counted(m_db, +1, QStringLiteral("SSPCP a WHERE a.rowid = ?"), {rowid}))
        return {};
    // Read back from the row, so a CAR the test gave shows as it was stored.
    return m_db.lookup(QStringLiteral("SELECT CAR FROM SSPCP WHERE rowid=?"), {rowid});
}

void TestSession::setSetting(const QString& id, const QString& value)
{
    m_db.exec(m_db.dialect().insertOrReplace(QStringLiteral("SETTING"),
                                             {QStringLiteral("setting_id"), QStringLiteral("setting_value")},
                                             {QStringLiteral("setting_id")}),
              {id, value});
}

QString TestSession::addAdministrator()
{
    return TestLogin::addUser(m_db, TestLogin::user(), TestLogin::password(), QStringLiteral("Administrator"));
}

QString TestSession::addUser(const QString& userName, const QString& password, const QString& division,
                             const QString& fullName, bool active)
{
    // The password is stored as given, not hashed as in TestLogin::addUser; the creation time is
    // the fixed clock's.
    m_db.exec(QStringLiteral("INSERT INTO USER_LIST (UserName, Password, Full_name, Division, Created_date, is_active) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {userName, password, fullName.isEmpty() ? userName : fullName, division, m_clock.now(), active});
    return QString::number(m_db.lastInsertRowId());
}
