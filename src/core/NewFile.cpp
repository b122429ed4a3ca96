/*
 * Writes a new file through a hidden temporary made by mkostemps in the target folder. On commit
 * it syncs the file and names it with a rename that refuses to replace, trying the names Names
 * yields in turn. open, write and commit must come in that order. A failing step stores a user
 * text and calls discard, which closes the descriptor and unlinks the temporary; the destructor
 * discards too, so an uncommitted file leaves nothing.
 */
#include "core/NewFile.h"

#include "core/FileHelpers.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// 0 when `to` was made the name of `from`, else the error; an existing `to` is never replaced.
int takeName(const QByteArray& from, const QByteArray& to)
{
    // RENAME_NOREPLACE makes the check and the rename one step, so a name taken in between gives
    // EEXIST instead of being overwritten.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only errors that mean the flag or call is unsupported fall back to link; EEXIST and any
    // other error go straight back to commit.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot rename without replacing: a hard link never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// The new name is on the disk too, not only the bytes behind it. Best effort: not every file
// system syncs a folder.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

NewFile::NewFile(const QString& folder, Names names)
    : m_folder(folder), m_names(std::move(names)), m_first(m_names ? m_names(0) : QString())
{
}

NewFile::~NewFile()
{
    discard();
}

QString NewFile::path() const
{
    return m_path.isEmpty() ? QDir(m_folder).filePath(m_first) : m_path;
}

bool NewFile::fail(const QString& text)
{
    m_error = text;
    discard();
    return false;
}

bool NewFile::failSystem(int code)
{
    const QString target = path();
    // ENOTDIR counts as a missing folder only when m_folder itself is not a directory.
    if (code == ENOENT || (code == ENOTDIR && !QFileInfo(m_folder).isDir()))
        return fail(QStringLiteral("File %1 tidak dapat dibuat: folder %2 tidak ada.")
                        .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(m_folder)));
    return fail(FileHelpers::writeFailure(target, systemText(code)));
}

bool NewFile::open()
{
    discard();
    m_error.clear();
    m_path.clear();
    QByteArray pattern = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".pabeka-XXXXXX.tmp")));
    // mkostemps makes the file 0600: owner-only before anything is in it.
    const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return failSystem(errno);
    m_fd = fd;
    m_temporary = QFile::decodeName(pattern);
    // In a folder the branch's accounts share, the group reads and writes it as well.
    if (FileHelpers::sharedWithGroup(m_folder) && ::fchmod(fd, 0660) != 0)
        return failSystem(errno);
    return true;
}

bool NewFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(QStringLiteral("File %1 tidak terbuka.").arg(QDir::toNativeSeparators(path())));
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failSystem(errno);
        // A short write is not an error: the remaining bytes go out on the next pass, and EINTR
        // retries the same bytes.
        bytes = bytes.sliced(n);
    }
    return true;
}

bool NewFile::commit()
{
    if (m_fd < 0)
        return fail(QStringLiteral("File %1 tidak terbuka.").arg(QDir::toNativeSeparators(path())));
    if (::fsync(m_fd) != 0)
        return failSystem(errno);
    const int closed = ::close(m_fd);
    // m_fd is reset before the result is checked, so the discard inside fail does not close the
    // descriptor again.
    m_fd = -1;
    if (closed != 0)
        return failSystem(errno);
    const QByteArray from = QFile::encodeName(m_temporary);
    const QDir dir(m_folder);
    for (int attempt = 0;; ++attempt) {
        // Attempt 0 reuses the name drawn in the constructor instead of calling m_names again.
        const QString name = attempt == 0 ? m_first : m_names(attempt);
        if (name.isEmpty())
            return fail(QStringLiteral("File baru di folder %1 tidak dapat dibuat: tidak ada nama yang bebas")
                            .arg(QDir::toNativeSeparators(m_folder)));
        const QString target = dir.filePath(name);
        const int code = takeName(from, QFile::encodeName(target));
        // A taken name moves on to the next attempt; the loop ends only when the list yields an
        // empty name or another error occurs.
        if (code == EEXIST)
            continue;
        if (code != 0)
            return fail(FileHelpers::writeFailure(target, systemText(code)));
        // Clearing the temporary path keeps the destructor's discard from unlinking a name that no
        // longer exists.
        m_temporary.clear();
        m_path = target;
        syncFolder(m_folder);
        return true;
    }
}

void NewFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        if (::unlink(QFile::encodeName(m_temporary).constData()) != 0)
            qCWarning(lcCore).noquote() << "cannot remove" << m_temporary << systemText(errno);
        m_temporary.clear();
    }
}

NewFile::Names NewFile::numbered(const QString& stem, const QString& extension, int limit)
{
    return [stem, extension, limit](int attempt) {
        if (attempt >= limit)
            return QString();
        // Attempt 0 is the bare stem and attempt n adds the suffix n+1. With limit 3 the names are
        // a.txt, a_2.txt, a_3.txt, then empty.
        return attempt == 0 ? stem + extension : stem + QStringLiteral("_%1").arg(attempt + 1) + extension;
    };
}

bool NewFile::copy(const QString& from, const QString& folder, const Names& names, QString* path, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error =
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(from), source.errorString());
        return false;
    }
    NewFile target(folder, names);
    if (!target.open()) {
        *error = target.error();
        return false;
    }
    QByteArray chunk;
    // Reading in 1 MiB pieces bounds memory whatever the source size. An empty read ends the loop,
    // and the error check below tells end of file from a failed read.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (!target.write(chunk)) {
            *error = target.error();
            return false;
        }
    }
    if (source.error() != QFileDevice::NoError) {
        *error =
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(from), source.errorString());
        return false;
    }
    if (!target.commit()) {
        *error = target.error();
        return false;
    }
    *path = target.path();
    return true;
}
