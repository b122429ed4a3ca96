/*
 * Gathers the file operations the program relies on: existence tests, text reading with an
 * encoding fallback, case-insensitive lookup and permission narrowing. sharedWithGroup() tests a
 * folder's setgid bit. privatePermissions() and restrictToOwner() widen owner-only modes to the
 * group only when that test holds. makeFolder() creates a folder and then narrows it with
 * restrictToOwner(), and readTextFile() relies on decodeText() to choose between UTF-8 and
 * Windows-1252.
 */
#include "core/FileHelpers.h"

#include "core/Log.h"
#include "core/Prompter.h"
#include "core/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <sys/stat.h>

bool FileHelpers::fileExists(const QString& path)
{
    // An empty path is answered without touching the disk.
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QString FileHelpers::readTextFile(const QString& path, Prompter& prompter)
{
    if (!fileExists(path))
        return QStringLiteral("File ") + path + QStringLiteral(" tidak ditemukan");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        prompter.message(QStringLiteral("Pabeka"),
                         QString::number(int(f.error())) + QLatin1Char(' ') + f.errorString());
        return {};
    }
    const QString text = decodeText(f.readAll());
    // For example, "a\r\nb" splits into two pieces and reads back as "a\r\nb\r\n". A lone "\n" is
    // no separator and stays inside its piece.
    const QStringList pieces = text.split(QLatin1String("\r\n"));
    QString result;
    result.reserve(text.size() + pieces.size() * 2);
    for (const QString& piece : pieces)
        result += piece + QLatin1String("\r\n");
    return result;
}

QString FileHelpers::findIgnoringCase(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return {};
    const QDir d(dir);
    const QString exact = d.filePath(name);
    // The exact spelling is tried first, so the folder is listed only when that fails. Hidden and
    // system entries are included, and the first case-insensitive match in the listing wins.
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    }
    return {};
}

QString FileHelpers::findExecutable(const QString& dir, const QString& baseName)
{
    const QString plain = findIgnoringCase(dir, baseName);
    if (!plain.isEmpty())
        return plain;
    // The suffix is matched without case too, so "prog.exe" is found.
    return findIgnoringCase(dir, baseName + QStringLiteral(".EXE"));
}

void FileHelpers::makeFolder(const QString& path)
{
    // mkpath() also succeeds for a folder that already exists, so an existing folder is narrowed
    // as well. Only the last folder of the path is narrowed, not any parents mkpath() made.
    if (!QDir().mkpath(path)) {
        qCWarning(lcCore).noquote() << "cannot make folder" << path;
        return;
    }
    if (!restrictToOwner(path))
        qCWarning(lcCore).noquote() << "cannot narrow folder to its owner:" << path;
}

bool FileHelpers::sharedWithGroup(const QString& folder)
{
    struct stat info
    {
    };
    // A path that cannot be stat'ed, or that is not a folder, never counts as shared.
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_mode & S_ISGID) != 0;
}

QFileDevice::Permissions FileHelpers::privatePermissions(const QString& folder)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (sharedWithGroup(folder))
        permissions |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return permissions;
}

bool FileHelpers::restrictToOwner(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // A file follows its parent folder. A folder counts as shared when either its parent or the
    // folder itself carries setgid.
    const bool shared = sharedWithGroup(info.absolutePath()) || (info.isDir() && sharedWithGroup(path));
    ::mode_t mode = shared ? 0660 : 0600;
    if (info.isDir())
        mode |= shared ? (0110 | S_ISGID) : 0100;
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QString FileHelpers::writeFailure(const QString& path, const QString& errorString)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    QStorageInfo storage(info.absolutePath());
    storage.refresh();
    // The system's own text is not always kept by the time a failure reaches us ("Unknown
    // error"); the free space of the disk tells the commonest cause for certain.
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024)
        return QStringLiteral("File %1 tidak dapat ditulis: ruang disk penuh. Kosongkan sebagian disk, lalu ulangi.")
            .arg(shown);
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("File %1 tidak dapat ditulis: disk hanya dapat dibaca.").arg(shown);
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("File %1 tidak dapat ditulis: tidak ada hak akses.").arg(shown);
    return QStringLiteral("File %1 tidak dapat ditulis: %2").arg(shown, errorString);
}

bool FileHelpers::isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() is lazy: the text must be made for the decoder to judge the bytes.
    const QString text = utf8.decode(bytes);
    Q_UNUSED(text);
    return !utf8.hasError();
}

QString FileHelpers::decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // An invalid UTF-8 buffer is decoded whole as Windows-1252, so no text is ever read partly in
    // each encoding.
    return Windows1252::decode(bytes);
}
