/*
 * Writes a list of files into one zip archive through libzip. AddFile fills two parallel lists,
 * names and case-folded keys, that both begin with a placeholder entry. MakeZipFile checks the
 * list, the archive name and that every file exists, and only then opens the archive. It adds each
 * file under a name chosen by entryNames and closes the archive. Every message goes into one
 * process-wide text through appendMessage, which lets pending events run, as does the progress
 * callback libzip calls while it writes.
 */
#include "archive/CGZipFiles.h"

#include "archive/ArchiveLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <zip.h>

namespace {
// The constructor puts it first in both lists; the counts, the file list and MakeZipFile all skip
// index 0.
const QString kPlaceholder = QStringLiteral("querty");

// The window that started an archive run keeps painting while it lasts.
QString& lastMessage()
{
    static QString text;
    return text;
}

// Messages are joined by newlines, so two calls give "first\nsecond". Running pending events here
// keeps the calling window painting between steps; without an application object there is no event
// loop to serve.
void appendMessage(const QString& text)
{
    if (!lastMessage().isEmpty())
        lastMessage() += QLatin1Char('\n');
    lastMessage() += text;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Registered in MakeZipFile with a precision of 0.1, so libzip calls it as the write moves on by a
// tenth, and the window repaints during zip_close.
void onProgress(zip_t*, double, void*)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString zipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Entry names are the bare file names; when two listed files share one, every entry keeps its
// folders instead (without the root), so no file hides another.
QStringList entryNames(const QStringList& paths)
{
    QStringList names;
    QSet<QString> seen;
    bool clash = false;
    // Clashes are judged on case-folded names, so "a/Report.txt" and "b/REPORT.TXT" clash.
    for (const QString& p : paths) {
        const QString name = QFileInfo(p).fileName();
        clash = clash || seen.contains(name.toCaseFolded());
        seen.insert(name.toCaseFolded());
        names << name;
    }
    if (!clash)
        return names;
    // On a clash every entry takes its absolute path without leading slashes: "/data/a/x.txt" and
    // "/data/b/X.txt" become "data/a/x.txt" and "data/b/X.txt".
    names.clear();
    for (const QString& p : paths) {
        QString rel = QDir::fromNativeSeparators(QFileInfo(p).absoluteFilePath());
        while (rel.startsWith(QLatin1Char('/')))
            rel.remove(0, 1);
        names << rel;
    }
    return names;
}
} // namespace

CGZipFiles::CGZipFiles()
{
    m_names << kPlaceholder;
    m_keys << key(kPlaceholder);
}

// The check runs against every key, the placeholder's included. A refused path leaves both lists
// as they were, and an accepted one keeps them the same length.
ZipError CGZipFiles::AddFile(const QString& path)
{
    if (m_keys.contains(key(path)))
        return {ZipError::DuplicateFile, QStringLiteral("CGZip::AddFile"),
                QStringLiteral("File is already in Zip List")};
    m_names << path;
    m_keys << key(path);
    return {};
}

QString CGZipFiles::GetLastMessage() const
{
    return lastMessage();
}

int CGZipFiles::MakeZipFile()
{
    m_lastError = {};
    lastMessage().clear();

    // MaxNames counts the placeholder. 100 names (99 files) pass; 101 are refused with a message
    // naming 99. Only this refusal sets lastError and returns Failed; the refusals below return
    // libzip codes and leave lastError empty.
    if (m_names.size() > MaxNames) {
        m_lastError = {ZipError::TooManyFiles, QStringLiteral("CGZipFiles::MakeZipFile"),
                       QStringLiteral("Jumlah file melebihi %1 file per arsip").arg(MaxNames - 1)};
        appendMessage(m_lastError.description);
        return Failed;
    }
    const QStringList paths = m_names.mid(1);
    if (paths.isEmpty()) {
        appendMessage(QStringLiteral("Tidak ada file untuk diarsipkan"));
        return ZIP_ER_INVAL;
    }
    if (m_zipFileName.isEmpty()) {
        appendMessage(QStringLiteral("Nama file arsip kosong"));
        return ZIP_ER_INVAL;
    }
    // A missing file is refused before anything is touched, so an archive never lacks a file
    // that its caller believes it holds.
    for (const QString& p : paths) {
        // isFile is false for a folder too, so a folder path is refused as not found.
        if (!QFileInfo(p).isFile()) {
            appendMessage(QStringLiteral("File tidak ditemukan: %1").arg(QDir::toNativeSeparators(p)));
            return ZIP_ER_NOENT;
        }
    }

    int errorCode = 0;
    const QByteArray archivePath = QFile::encodeName(m_zipFileName);
    // ZIP_CREATE opens an existing archive or makes a new one; entries already in an existing
    // archive that are not listed now stay in it.
    zip_t* za = zip_open(archivePath.constData(), ZIP_CREATE, &errorCode);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        appendMessage(QStringLiteral("Arsip %1 tidak dapat dibuka: %2")
                          .arg(QDir::toNativeSeparators(m_zipFileName), zipErrorText(&error)));
        zip_error_fini(&error);
        qCWarning(lcArchive).noquote() << "cannot open archive" << m_zipFileName << errorCode;
        return errorCode;
    }
    zip_register_progress_callback_with_state(za, 0.1, onProgress, nullptr, nullptr);

    const QStringList names = entryNames(paths);
    for (int i = 0; i < paths.size(); ++i) {
        const QByteArray entry = names[i].toUtf8();
        const QFileInfo info(paths[i]);
        const zip_int64_t existing = zip_name_locate(za, entry.constData(), ZIP_FL_ENC_UTF_8);
        // In update mode a file is skipped, with no message, when its modification time in whole
        // seconds is not later than the entry's: second 1005 against an entry at 1005 is skipped,
        // 1006 replaces it. An entry without a valid time is always replaced.
        if (UpdatingZip() && existing >= 0) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(za, zip_uint64_t(existing), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME) &&
                info.lastModified().toSecsSinceEpoch() <= qint64(st.mtime))
                continue;
        }
        const QByteArray source = QFile::encodeName(paths[i]);
        zip_source_t* src = zip_source_file(za, source.constData(), 0, -1);
        // ZIP_FL_OVERWRITE replaces an entry of the same name. The source is freed here because
        // libzip takes it over only when zip_file_add succeeds.
        if (!src || zip_file_add(za, entry.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            errorCode = zip_error_code_zip(zip_get_error(za));
            appendMessage(QStringLiteral("File %1 tidak dapat diarsipkan: %2")
                              .arg(QDir::toNativeSeparators(paths[i]), zipErrorText(zip_get_error(za))));
            // Discarding drops this run's changes, so an archive already on disk stays as it was.
            zip_discard(za);
            // A zero code from libzip still gives ZIP_ER_INTERNAL, so a failure never reads as
            // success.
            return errorCode ? errorCode : ZIP_ER_INTERNAL;
        }
        appendMessage((existing >= 0 ? QStringLiteral("  memperbarui: ") : QStringLiteral("  menambahkan: ")) +
                      names[i]);
    }

    // libzip writes into a temporary file and renames it at close: a failed run leaves any
    // earlier archive as it was.
    if (zip_close(za) != 0) {
        errorCode = zip_error_code_zip(zip_get_error(za));
        appendMessage(QStringLiteral("Arsip %1 tidak dapat ditulis: %2")
                          .arg(QDir::toNativeSeparators(m_zipFileName), zipErrorText(zip_get_error(za))));
        qCWarning(lcArchive).noquote() << "cannot write archive" << m_zipFileName << errorCode;
        // zip_close leaves the handle open when it fails; zip_discard frees it without writing.
        zip_discard(za);
        return errorCode ? errorCode : ZIP_ER_INTERNAL;
    }
    return 0;
}
