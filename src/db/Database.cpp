#include "db/Database.h"

#include "db/DbLog.h"
#include "db/PgDriver.h"
#include "db/SqlCipherDriver.h"
#include "db/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

Database::Database() = default;

Database::~Database()
{
    close();
}

namespace {
bool writableByUs(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The engine's companions of a database file in write-ahead mode. Made with the mode the
// database file had when they were created: a file that was once read-only leaves companions
// nobody can write, which would break every later open. Ours are made writable again; someone
// else's are reported.
QString repairCompanions(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        const QFileInfo info(companion);
        if (!info.exists() || writableByUs(companion))
            continue;
        if (info.ownerId() != ::geteuid() ||
            !QFile::setPermissions(companion, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            return QStringLiteral("File %1 tidak dapat ditulis oleh pengguna ini. Tutup program lain yang memakai "
                                  "database, lalu periksa hak akses file tersebut.")
                .arg(QDir::toNativeSeparators(companion));
        }
        qCWarning(lcDb).noquote() << "made" << companion << "writable again";
    }
    return {};
}
} // namespace

bool Database::refuseOpen(const QString& message, Failure failure)
{
    close();
    m_lastError = message;
    m_lastFailure = failure;
    return false;
}

bool Database::open(const QString& path, const QString& key, OpenMode mode)
{
    close();
    m_lastError.clear();
    m_lastFailure = Failure::None;
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (mode == OpenMode::ExistingOnly) {
        if (!info.exists())
            return refuseOpen(QStringLiteral("File database tidak ditemukan: %1").arg(path));
        if (!info.isFile())
            return refuseOpen(QStringLiteral("%1 bukan file database.").arg(shown));
        // The engine would quietly take an empty file for a new, empty database and write one.
        if (info.size() == 0)
            return refuseOpen(
                QStringLiteral("File database %1 kosong (0 byte). Pulihkan pabeka.db dari backup.").arg(shown));
        // Opened anyway, the file would be read-only without notice and every change would fail
        // on its own, later.
        if (!writableByUs(path) || !writableByUs(info.absolutePath()))
            return refuseOpen(QStringLiteral("File database %1 atau foldernya hanya dapat dibaca. Pabeka perlu "
                                             "menulis ke keduanya: periksa hak akses file dan folder data.")
                                  .arg(shown),
                              Failure::ReadOnly);
        if (const QString why = repairCompanions(path); !why.isEmpty())
            return refuseOpen(why, Failure::ReadOnly);
    }
    const QByteArray keyBytes = key.toUtf8();
    if (keyBytes.isEmpty()) {
        // An empty key would silently make a plaintext file; taxpayer data never goes there.
        return refuseOpen(QStringLiteral("Password database kosong"));
    }
    DbError engineError;
    auto driver =
        SqlCipherDriver::open(path, keyBytes, mode == OpenMode::CreateIfMissing, m_busyTimeoutMs, &engineError);
    if (!driver)
        return refuseOpen(engineError.message);
    SqlCipherDriver* file = driver.get();
    m_driver = std::move(driver);
    m_path = path;
    // A slip row nearly fills a 1 KiB page, so every insert paid for encrypting a page of its own;
    // 4 KiB pages hold several rows. SQLCipher does not record the page size in the file, so it is
    // set on every open, and as the default for databases attached to this connection.
    exec(QStringLiteral("PRAGMA cipher_page_size = 4096"));
    exec(QStringLiteral("PRAGMA cipher_default_page_size = 4096"));

    if (lookup(QStringLiteral("PRAGMA cipher_version")).isEmpty())
        return refuseOpen(QStringLiteral("Mesin database tidak mendukung enkripsi (SQLCipher)"));
    // The first read proves the key: a wrong key or a damaged file fails with SQLITE_NOTADB here.
    {
        Statement probe(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!probe.ok() || !probe.next()) {
            const QString why = probe.error().isEmpty() ? m_lastError : probe.error();
            const Failure failure = m_lastFailure;
            return refuseOpen(why, failure == Failure::None ? Failure::Other : failure);
        }
        if (mode == OpenMode::ExistingOnly && probe.value(0).toInt() == 0)
            return refuseOpen(QStringLiteral("File database %1 tidak berisi tabel apa pun. Pulihkan pabeka.db dari "
                                             "backup.")
                                  .arg(shown));
    }
    if (file->isReadOnly())
        return refuseOpen(QStringLiteral("File database %1 hanya dapat dibaca. Periksa hak akses file dan folder "
                                         "data.")
                              .arg(shown),
                          Failure::ReadOnly);
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A larger page cache keeps bulk work (imports, restores, batch files) from re-reading and
    // re-decrypting the same index pages over and over.
    exec(QStringLiteral("PRAGMA cache_size = -32768"));
    exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // The engine overwrites every freed page of the file with zeros, so deleted taxpayer data
    // leaves no trace in it. The connection's temporary tables (staged imports) live in memory,
    // where that only costs time: emptying 10,000 staged slips took 25 ms.
    exec(QStringLiteral("PRAGMA temp.secure_delete = OFF"));
    // Write-ahead logging with a sync at every commit: a saved slip is on disk when the save
    // returns, at the cost of one sync instead of the rollback journal's several (a save on a
    // large database went from about 20 ms to a few). The log is folded back into pabeka.db when
    // the last connection closes.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return true;
}

bool Database::openServer(const ServerParams& params, OpenMode mode)
{
    close();
    m_lastError.clear();
    m_lastFailure = Failure::None;
    DbError why;
    m_driver = PgDriver::connect(params, m_busyTimeoutMs, &why);
    if (!m_driver)
        return refuseOpen(QStringLiteral("Server database tidak dapat dihubungi: %1").arg(why.message), why.failure);
    if (mode == OpenMode::ExistingOnly && !hasTable(QStringLiteral("SSPCP")))
        return refuseOpen(QStringLiteral("Database di server belum berisi tabel Pabeka. Buat dulu dengan "
                                         "pabeka-cli init --backend postgresql."));
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return true;
}

bool Database::isServer() const
{
    return m_driver && m_driver->dialect().engine() == SqlDialect::Engine::PostgreSql;
}

const SqlDialect& Database::dialect() const
{
    static const SqlDialect file(SqlDialect::Engine::SqlCipher);
    return m_driver ? m_driver->dialect() : file;
}

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_driver)
        m_driver->setBusyTimeout(milliseconds);
}

void Database::setError(const QString& message, Failure failure)
{
    m_lastError = message;
    m_lastFailure = failure;
}

QString Database::lastFailureText() const
{
    switch (m_lastFailure) {
    case Failure::Locked:
        return QStringLiteral("Database sedang dipakai proses lain dan masih terkunci setelah ditunggu %1 detik.")
            .arg((m_busyTimeoutMs + 999) / 1000);
    case Failure::DiskFull:
        return QStringLiteral("Ruang disk untuk database penuh.");
    case Failure::ReadOnly:
        return QStringLiteral("Database hanya dapat dibaca; periksa hak akses file dan folder data.");
    case Failure::None:
    case Failure::Unique:
    case Failure::Other:
        break;
    }
    return QStringLiteral("Database gagal: %1").arg(m_lastError);
}

void Database::close()
{
    m_driver.reset();
    m_path.clear();
}

bool Database::exec(const QString& sql, const QVariantList& params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    if (!st.exec()) {
        qCWarning(lcDb).noquote() << "statement failed:" << st.error() << "|" << sql.left(200);
        return false;
    }
    return true;
}

bool Database::execScript(const QString& sql)
{
    if (!m_driver)
        return false;
    DbError why;
    if (!m_driver->execScript(sql, &why)) {
        setError(why.message, why.failure);
        qCWarning(lcDb).noquote() << "script failed:" << m_lastError;
        return false;
    }
    return true;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    if (st.next())
        return st.value(0);
    if (!st.error().isEmpty())
        qCWarning(lcDb).noquote() << "query failed:" << st.error() << "|" << sql.left(200);
    return {};
}

QString Database::lookup(const QString& sql, const QVariantList& params)
{
    return toText(scalar(sql, params));
}

qint64 Database::lastInsertRowId() const
{
    return m_driver ? m_driver->lastInsertRowId() : 0;
}

int Database::changes() const
{
    return m_driver ? m_driver->changes() : 0;
}

bool Database::inTransaction() const
{
    return m_driver && m_driver->inTransaction();
}

QStringList Database::tables()
{
    QStringList names;
    Statement st(*this, dialect().tablesQuery());
    while (st.next())
        names << (isServer() ? PgDriver::fileSpelling(st.value(0).toString()) : st.value(0).toString());
    return names;
}

bool Database::readOwnFile(OwnFile which, const PieceSink& sink, QString* error)
{
    if (!m_driver) {
        *error = QStringLiteral("database belum dibuka");
        return false;
    }
    return m_driver->readOwnFile(which, sink, error);
}

bool Database::hasTable(const QString& table)
{
    return tables().contains(table, Qt::CaseInsensitive);
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    // A table cannot be a bound value; the name is checked against the catalogue first.
    if (!hasTable(table))
        return names;
    Statement st(*this, dialect().columnsQuery(table));
    while (st.next()) {
        const QString name = st.value(QStringLiteral("name")).toString();
        names << (isServer() ? PgDriver::fileSpelling(name, table) : name);
    }
    return names;
}

int Database::schemaVersion()
{
    return scalar(dialect().readSchemaVersion()).toInt();
}

bool Database::setSchemaVersion(int version)
{
    return exec(dialect().writeSchemaVersion(version));
}
