/*
 * Locates, reads and writes the database's key file, and opens the database with the stored key or
 * with the older key from pabeka.ini. Unless a file is named, the key file lies under the
 * program's configuration folder, named by the data folder's name and a hash of its resolved path.
 * open() tries the stored key first, then the older one, and reports which one worked.
 * moveOutOfFolder() then re-encrypts a database opened with the older key under a new key file and
 * drops the ini line. An existing key file is never overwritten.
 */
#include "core/DatabaseKey.h"

#include "core/DataFolder.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/NewFile.h"
#include "core/ProgramFolders.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <grp.h>
#include <sodium.h>
#include <unistd.h>

namespace {
const QString kSection = QStringLiteral("database");
const QString kIniKey = QStringLiteral("password");
// 32 random bytes, stored as 64 hex characters.
constexpr int kKeyBytes = 32;

QString programDir()
{
    // Empty before an application object exists, so no installed configuration folder is
    // recognised then.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// The data folder as one spelling: the same folder reached through a link names the same file.
QString folderIdentity(const QString& dataDir)
{
    const QFileInfo info(dataDir);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist yet; the cleaned absolute path
    // is used then.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// True when the file lies in the configuration folder of an installed program, which the
// group `pabeka` (the accounts that run the program) may read.
bool inInstalledConfig(const QString& keyFile)
{
    const QString dir = programDir();
    if (dir.isEmpty() || !ProgramFolders::installed(dir))
        return false;
    // The trailing separator stops a sibling folder whose name merely begins the same way from
    // counting as inside.
    return QFileInfo(keyFile).absoluteFilePath().startsWith(ProgramFolders::configFolder(dir) + QLatin1Char('/'));
}

// Encrypts the open file anew with `key`. The engine does it in one write transaction whose log
// holds the pages under the new key until the commit: a process that dies part way leaves a file
// that opens with the old key, one that dies after the commit a file that opens with the new
// one. Run as a script, whose failure is logged without its text: the key never reaches a log.
bool rekey(Database& db, const QString& key)
{
    QString quoted = key;
    // Single quotes are doubled, so the key stays one SQL string literal.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return db.execScript(QStringLiteral("PRAGMA rekey = '%1';").arg(quoted));
}

void shareWithProgramGroup(const QString& path, bool folder)
{
    // Folders also get the execute bit so the group can enter them: the result is 0750 for a
    // folder and 0640 for a file.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           (folder ? QFileDevice::ExeOwner : QFileDevice::Permissions());
    const QFileDevice::Permissions group =
        QFileDevice::ReadGroup | (folder ? QFileDevice::ExeGroup : QFileDevice::Permissions());
    QFile::setPermissions(path, owner | group);
    if (const struct group* g = ::getgrnam("pabeka")) {
        // An owner of -1 leaves the owner as it is, so only the group changes. When the group does
        // not exist, only the permissions change.
        if (::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(-1), g->gr_gid) != 0)
            qCWarning(lcCore).noquote() << "key file not given to group pabeka:" << path;
    }
}
} // namespace

QString DatabaseKey::named(const QStringList& arguments)
{
    return DataFolder::argumentValue(arguments, QStringLiteral("--key-file"));
}

QString DatabaseKey::filePath(const QString& dataDir, const QString& named)
{
    QString file = named;
    if (file.isEmpty())
        file = qEnvironmentVariable("PABEKA_KEY_FILE");
    // A named file, from the argument or else the environment, takes precedence over the derived
    // location.
    if (!file.isEmpty())
        return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QString identity = folderIdentity(dataDir);
    // The first 32 hex characters of the SHA-256 of the folder's path keep folders with the same
    // name apart: /a/data and /b/data both begin "data-" but differ after it.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    // The folder's own name first, so whoever keeps the keys sees which folder a file belongs to.
    QString name = QFileInfo(identity).fileName();
    // Characters other than letters, digits, "_", "." and "-" become "_", so "my data" gives
    // "my_data". A root folder has no name, so its stem is the hash alone.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString stem = name.isEmpty() ? hash : name + QLatin1Char('-') + hash;
    return ProgramFolders::configFolder(programDir()) + QStringLiteral("/keys/") + stem + QStringLiteral(".key");
}

QString DatabaseKey::generate()
{
    // sodium_init runs once per process. If it fails, the key is empty, which write() refuses.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        return {};
    unsigned char bytes[kKeyBytes];
    randombytes_buf(bytes, sizeof bytes);
    const QString key = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), kKeyBytes).toHex());
    // The raw bytes are wiped; only the returned hex string keeps the key.
    sodium_memzero(bytes, sizeof bytes);
    return key;
}

QString DatabaseKey::read(const QString& keyFile, QString* error)
{
    QFile f(keyFile);
    // A missing file is not an error: the result is empty and *error is left untouched, which
    // open() treats as "no stored key".
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("File kunci database %1 tidak dapat dibaca: %2")
                         .arg(QDir::toNativeSeparators(keyFile), f.errorString());
        return {};
    }
    // Only a bounded first line counts; surrounding whitespace, including the newline that write()
    // adds, is dropped.
    const QString key = QString::fromUtf8(f.readLine(4096)).trimmed();
    // An empty file sets the error while still returning an empty key; open() stops on that error.
    if (key.isEmpty() && error)
        *error = QStringLiteral("File kunci database %1 kosong.").arg(QDir::toNativeSeparators(keyFile));
    return key;
}

bool DatabaseKey::write(const QString& keyFile, const QString& key, QString* error)
{
    const QString shown = QDir::toNativeSeparators(keyFile);
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Kunci database tidak dapat disimpan di %1: %2").arg(shown, why);
        return false;
    };
    if (key.isEmpty())
        return fail(QStringLiteral("kunci kosong"));
    // True only when the file already holds exactly this key, so writing the same key again
    // succeeds while a different key is never replaced.
    auto sameKeyThere = [&] {
        QString why;
        const QString there = read(keyFile, &why);
        if (there == key)
            return true;
        return fail(why.isEmpty() ? QStringLiteral("file itu sudah ada dan berisi kunci lain; file kunci tidak "
                                                   "pernah ditimpa")
                                  : why);
    };
    if (QFileInfo::exists(keyFile))
        return sameKeyThere();

    const bool shared = inInstalledConfig(keyFile);
    const QString folder = QFileInfo(keyFile).absolutePath();
    // A newly made folder is owner-only, or owner plus the program group inside an installed
    // configuration folder; an existing folder's permissions are not touched.
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("folder %1 tidak dapat dibuat").arg(QDir::toNativeSeparators(folder)));
        if (shared)
            shareWithProgramGroup(folder, true);
        else
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString name = QFileInfo(keyFile).fileName();
    NewFile file(folder, [name](int attempt) { return attempt == 0 ? name : QString(); });
    if (!file.open() || !file.write((key + QLatin1Char('\n')).toUtf8()))
        return fail(file.error());
    // A failed commit may mean the name appeared meanwhile; if the file now exists, the same-key
    // check decides whether that is a conflict.
    if (!file.commit()) {
        // Another program wrote the folder's key file meanwhile: its key is the one.
        if (QFileInfo::exists(keyFile))
            return sameKeyThere();
        return fail(file.error());
    }
    if (shared)
        shareWithProgramGroup(keyFile, false);
    return true;
}

QString DatabaseKey::olderSharedKey()
{
    return QStringLiteral("Bremtok47");
}

QString DatabaseKey::olderKey(const QString& dataDir)
{
    // The password line in pabeka.ini's [database] section, or the fixed shared key when that line
    // gives none.
    return IniFile::readValue(DataFolder::configPath(dataDir), kSection, kIniKey, olderSharedKey());
}

bool DatabaseKey::iniHoldsKey(const QString& dataDir)
{
    return !IniFile::readValue(DataFolder::configPath(dataDir), kSection, kIniKey, QString()).isEmpty();
}

QStringList DatabaseKey::candidates(const QString& dataDir, const QString& keyFile)
{
    QStringList keys;
    // The stored key comes first, then the older key unless it is the same text, so the list holds
    // no duplicate.
    if (const QString stored = read(filePath(dataDir, keyFile)); !stored.isEmpty())
        keys << stored;
    if (const QString older = olderKey(dataDir); !keys.contains(older))
        keys << older;
    return keys;
}

bool DatabaseKey::open(Database& db, const QString& dataDir, const QString& keyFile, QString* error, bool* withOlderKey)
{
    const QString path = DataFolder::databasePath(dataDir);
    const QString file = filePath(dataDir, keyFile);
    QString unreadable;
    // An unreadable or empty key file ends the open here, before the older key is tried.
    const QString stored = read(file, &unreadable);
    if (!unreadable.isEmpty()) {
        if (error)
            *error = unreadable;
        return false;
    }
    QString firstError;
    if (!stored.isEmpty()) {
        if (db.open(path, stored)) {
            if (withOlderKey)
                *withOlderKey = false;
            return true;
        }
        // If the older key also fails, this first error is the one reported.
        firstError = db.lastError();
    }
    const QString older = olderKey(dataDir);
    // The older key is skipped when it equals the stored one, so no key is tried twice.
    if (older != stored && db.open(path, older)) {
        if (withOlderKey)
            *withOlderKey = true;
        return true;
    }
    if (error) {
        *error = firstError.isEmpty() ? db.lastError() : firstError;
        if (stored.isEmpty() && QFileInfo::exists(path))
            *error += QStringLiteral("\nFile kunci database %1 tidak ada; tanpa kunci itu database ini tidak dapat "
                                     "dibuka. Pulihkan file kunci dari backupnya, atau sebut letaknya dengan "
                                     "--key-file atau PABEKA_KEY_FILE.")
                          .arg(QDir::toNativeSeparators(file));
    }
    return false;
}

bool DatabaseKey::moveOutOfFolder(Database& db, const QString& dataDir, const QString& keyFile, bool withOlderKey,
                                  QString* error)
{
    const QString ini = DataFolder::configPath(dataDir);
    auto dropIniLine = [&] {
        // Succeeds when the ini line is already gone or is removed now. It runs on both paths, so
        // a database already opened with its key file still loses a leftover ini line.
        if (!iniHoldsKey(dataDir) || IniFile::removeValue(ini, kSection, kIniKey))
            return true;
        if (error)
            *error = QStringLiteral("Kunci lama di %1 tidak dapat dihapus; hapus baris password di bagian "
                                    "[database] secara manual.")
                         .arg(QDir::toNativeSeparators(ini));
        return false;
    };
    // Opened with the stored key: only the ini line is left to drop.
    if (!withOlderKey)
        return dropIniLine();

    const QString file = filePath(dataDir, keyFile);
    const QString path = DataFolder::databasePath(dataDir);
    // A key file left by a move that stopped part way keeps its key: the file may already be
    // encrypted with it.
    QString key = read(file, error);
    if (key.isEmpty()) {
        // An error set by read() means a key file exists but cannot be used; no new key is made
        // over it.
        if (error && !error->isEmpty())
            return false;
        // With no key file yet, a new key is generated, written and read back, so the key used is
        // the one on the disk.
        key = generate();
        if (!write(file, key, error))
            return false;
        key = read(file, error);
    }
    if (!rekey(db, key)) {
        const QString why = db.lastError();
        // Another program may have moved the key in the meantime.
        if (db.open(path, key))
            return dropIniLine();
        // The connection is reopened with the older key before the failure is reported.
        db.open(path, olderKey(dataDir));
        if (error)
            *error = QStringLiteral("Database belum dapat dienkripsi dengan kunci baru: %1").arg(why);
        return false;
    }
    // The new key is proved before the older one is forgotten.
    if (!db.open(path, key)) {
        if (error)
            *error = QStringLiteral("Database tidak terbuka dengan kunci barunya: %1").arg(db.lastError());
        db.open(path, olderKey(dataDir));
        return false;
    }
    // The log names the key file's path, never the key.
    qCInfo(lcCore).noquote() << "database key moved to" << file;
    return dropIniLine();
}
