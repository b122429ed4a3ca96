#include "db/Database.h"

#include "db/DbLog.h"
#include "db/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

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
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return refuseOpen(why);
    }
    sqlite3_key(db, keyBytes.constData(), keyBytes.size());
    m_db = db;
    m_path = path;
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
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
            const QString why = probe.error().isEmpty() ? QString::fromUtf8(sqlite3_errmsg(m_db)) : probe.error();
            const Failure failure = m_lastFailure;
            return refuseOpen(why, failure == Failure::None ? Failure::Other : failure);
        }
        if (mode == OpenMode::ExistingOnly && probe.value(0).toInt() == 0)
            return refuseOpen(QStringLiteral("File database %1 tidak berisi tabel apa pun. Pulihkan pabeka.db dari "
                                             "backup.")
                                  .arg(shown));
    }
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return refuseOpen(QStringLiteral("File database %1 hanya dapat dibaca. Periksa hak akses file dan folder "
                                         "data.")
                              .arg(shown),
                          Failure::ReadOnly);
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A larger page cache keeps bulk work (imports, restores, batch files) from re-reading and
    // re-decrypting the same index pages over and over.
    exec(QStringLiteral("PRAGMA cache_size = -32768"));
    exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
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

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void Database::setError(const QString& message, int resultCode)
{
    m_lastError = message;
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        m_lastFailure = Failure::Locked;
        break;
    case SQLITE_FULL:
        m_lastFailure = Failure::DiskFull;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        m_lastFailure = Failure::ReadOnly;
        break;
    default:
        m_lastFailure = Failure::Other;
        break;
    }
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
    case Failure::Other:
        break;
    }
    return QStringLiteral("Database gagal: %1").arg(m_lastError);
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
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
    if (!m_db)
        return false;
    char* err = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        setError(QString::fromUtf8(err ? err : "?"), sqlite3_extended_errcode(m_db));
        sqlite3_free(err);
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
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool Database::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool Database::hasTable(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                  {table})
               .toInt() > 0;
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    // PRAGMA arguments cannot be bound; the table name is checked against the catalogue first.
    if (!hasTable(table))
        return names;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    Statement st(*this, QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (st.next())
        names << st.value(1).toString();
    return names;
}
