#include "comm/CommunicationLock.h"

#include "comm/CommLog.h"
#include "db/Database.h"
#include "db/SqlDialect.h"

#include <QLockFile>
#include <QSet>

namespace {
// The key of the run on the server; any fixed number no other lock of the program uses.
constexpr qint64 kRunKey = 0x5053504350434f4d; // "PSPCPCOM"

// The server lets the connection that holds the lock take it again; a second run through the same
// connection is kept out here.
QSet<const Database*>& holders()
{
    static QSet<const Database*> connections;
    return connections;
}
} // namespace

CommunicationLock::CommunicationLock(Database& db) : m_db(db) {}

CommunicationLock::~CommunicationLock()
{
    if (m_heldOnServer) {
        holders().remove(&m_db);
        if (!m_db.exec(m_db.dialect().releaseLock(kRunKey)))
            qCWarning(lcComm).noquote() << "communication lock not let go:" << m_db.lastError();
    }
    if (m_file)
        m_file->unlock();
}

QString CommunicationLock::busyMessage()
{
    return QStringLiteral("Komunikasi sedang berjalan di workstation lain. Tunggu sampai selesai, lalu ulangi.");
}

bool CommunicationLock::acquire()
{
    m_refusal.clear();
    if (m_db.isServer()) {
        if (holders().contains(&m_db)) {
            m_refusal = busyMessage();
            return false;
        }
        const QVariant taken = m_db.scalar(m_db.dialect().tryHoldLock(kRunKey));
        if (!taken.isValid()) {
            m_refusal = m_db.lastFailureText() + QStringLiteral(" Komunikasi tidak dijalankan.");
            return false;
        }
        m_heldOnServer = taken.toInt() == 1;
        if (m_heldOnServer)
            holders().insert(&m_db);
        else
            m_refusal = busyMessage();
        return m_heldOnServer;
    }
    m_file = std::make_unique<QLockFile>(m_db.path() + QStringLiteral(".komunikasi.lock"));
    // A run may take long; only a lock whose program is gone counts as stale.
    m_file->setStaleLockTime(0);
    if (m_file->tryLock(0))
        return true;
    m_refusal = m_file->error() == QLockFile::LockFailedError
                    ? busyMessage()
                    : QStringLiteral("File kunci komunikasi di samping database tidak dapat dibuat. Komunikasi tidak "
                                     "dijalankan.");
    m_file.reset();
    return false;
}
