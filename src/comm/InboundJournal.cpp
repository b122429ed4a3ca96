#include "comm/InboundJournal.h"

#include "db/Database.h"

#include <QCryptographicHash>
#include <QFile>

bool InboundJournal::identify(const QString& path, Identity* identity, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!LineReader::scan(file, &identity->encoding, &hash, error))
        return false;
    identity->sha256 = hash.result().toHex();
    return true;
}

bool InboundJournal::ensureTable()
{
    return m_db.hasTable(QStringLiteral("log_file_masuk")) ||
           m_db.exec(QStringLiteral("CREATE TABLE log_file_masuk (sha256 TEXT PRIMARY KEY, nama_file TEXT, "
                                    "tgl_proses TEXT)"));
}

bool InboundJournal::contains(const Identity& identity)
{
    if (!m_db.hasTable(QStringLiteral("log_file_masuk")))
        return false;
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM log_file_masuk WHERE sha256 = ?"),
                       {QString::fromLatin1(identity.sha256)})
               .toInt() > 0;
}

bool InboundJournal::record(const Identity& identity, const QString& fileName, const QDateTime& at)
{
    // A plain insert: when another workstation recorded the same file since contains() looked (on
    // a server nothing keeps it out until then), this fails with Database::Failure::Unique and
    // the caller's unit of work, which applied the file a second time, is rolled back.
    return ensureTable() &&
           m_db.exec(QStringLiteral("INSERT INTO log_file_masuk (sha256, nama_file, tgl_proses) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(identity.sha256), fileName, at});
}
