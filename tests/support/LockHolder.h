#pragma once
// A second program on the same data folder that holds the database's write lock: the sqlcipher
// client in a transaction of its own (BEGIN IMMEDIATE), until release().
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"

#include <QElapsedTimer>
#include <QProcess>

class LockHolder
{
public:
    explicit LockHolder(const QString& dataDir)
    {
        m_client.start(QStringLiteral("sqlcipher"), {DataFolder::databasePath(dataDir)});
        QString key = DatabaseKey::candidates(dataDir).value(0);
        key.replace(QLatin1Char('\''), QLatin1String("''"));
        // .bail: a BEGIN that fails ends the client, so "terkunci" means the lock is held.
        m_client.write(QStringLiteral(".bail on\nPRAGMA key='%1';\nPRAGMA cipher_page_size=4096;\nBEGIN IMMEDIATE;\n"
                                      "SELECT 'terkunci';\n")
                           .arg(key)
                           .toUtf8());
        QElapsedTimer waited;
        waited.start();
        QByteArray said;
        while (!said.contains("terkunci") && waited.elapsed() < 30000 && m_client.state() != QProcess::NotRunning) {
            m_client.waitForReadyRead(500);
            said += m_client.readAllStandardOutput();
        }
        m_holding = said.contains("terkunci");
    }
    ~LockHolder() { release(); }

    bool holding() const { return m_holding; }

    void release()
    {
        if (m_client.state() == QProcess::NotRunning)
            return;
        m_client.write("ROLLBACK;\n.quit\n");
        m_client.closeWriteChannel();
        if (!m_client.waitForFinished(10000))
            m_client.kill();
        m_holding = false;
    }

private:
    QProcess m_client;
    bool m_holding = false;
};
