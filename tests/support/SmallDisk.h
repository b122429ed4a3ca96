#pragma once
// A disk that fills up: a small tmpfs of its own, mounted where the machine allows it (root in
// the test's namespace). mounted() tells whether it is there; tests that need it fall back to a
// limit on file sizes (ChildProcess::limitFileSize) where it is not.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <unistd.h>

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
    {
        m_path = m_dir.path() + QStringLiteral("/disk");
        QDir().mkpath(m_path);
        if (::geteuid() != 0)
            return;
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1,mode=0700").arg(bytes), QStringLiteral("tmpfs"), m_path});
        m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        QProcess umount;
        umount.start(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
        umount.waitForFinished(10000);
    }

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }

    // Fills the disk until at most `leave` bytes stay free.
    bool fill(qint64 leave)
    {
        QFile filler(m_path + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        for (;;) {
            QStorageInfo info(m_path);
            info.refresh();
            if (info.bytesAvailable() <= leave)
                return true;
            const qint64 chunk = qMin<qint64>(block.size(), info.bytesAvailable() - leave);
            if (filler.write(block.constData(), chunk) != chunk)
                return true;
        }
    }
    void makeRoom() { QFile::remove(m_path + QStringLiteral("/.filler")); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};
