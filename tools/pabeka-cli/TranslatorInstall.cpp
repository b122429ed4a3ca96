/*
 * Installs the simulated EDI translator from the folder of the running program. It first checks
 * that both executables and all four scripts exist, before it creates or writes anything. It then
 * copies the executables into the translator folder and the scripts into the data folder. Last, it
 * records the settings in one transaction. A failure at any step returns false with a message
 * through the optional error pointer. Files copied before a later copy fails are left where they
 * are.
 */
#include "TranslatorInstall.h"

#include "core/Settings.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Lets every error path set the optional message and return false in a single expression.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool copyOver(const QString& from, const QString& to, QString* error)
{
    // QFile::copy does not overwrite an existing file, so the old copy is removed first; if the
    // removal fails, that is reported instead of trying the copy.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return fail(error, QStringLiteral("File %1 tidak dapat diganti").arg(QDir::toNativeSeparators(to)));
    if (!QFile::copy(from, to))
        return fail(error, QStringLiteral("File %1 tidak dapat disalin ke %2")
                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    return true;
}
} // namespace

bool installTranslatorStandIn(Database& db, const QString& dataDir, const QString& translatorDir, QString* error)
{
    const QString binDir = QCoreApplication::applicationDirPath();
    if (translatorDir.trimmed().isEmpty())
        return fail(error, QStringLiteral("Folder translator belum ditentukan"));
    // For a folder that does not exist yet canonicalFilePath is empty, so this comparison only
    // catches an existing folder that resolves, links included, to the program folder.
    const QString target = QDir(translatorDir).absolutePath();
    // The stand-in keeps its queue beside its executables; it must not live among the built programs.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(binDir).canonicalFilePath())
        return fail(error, QStringLiteral("Folder translator tidak boleh sama dengan folder program"));

    const QStringList programs{QStringLiteral("esp"), QStringLiteral("ENVOX.EXE")};
    const QStringList scripts{QStringLiteral("PKGWQ.ESP"), QStringLiteral("PKGWUNQ.ESP"), QStringLiteral("PKCCOM.ESP"),
                              QStringLiteral("PKCXTC.ESP")};
    // All sources are checked up front, so a missing piece fails before the target folder is made
    // or any file is replaced.
    for (const QString& p : programs) {
        if (!QFileInfo(binDir + QLatin1Char('/') + p).isFile())
            return fail(error, QStringLiteral("Translator simulasi (%1) tidak ditemukan di %2")
                                   .arg(p, QDir::toNativeSeparators(binDir)));
    }
    for (const QString& s : scripts) {
        if (!QFileInfo(binDir + QStringLiteral("/translator-scripts/") + s).isFile())
            return fail(error, QStringLiteral("Skrip translator %1 tidak ditemukan di %2")
                                   .arg(s, QDir::toNativeSeparators(binDir + QStringLiteral("/translator-scripts"))));
    }
    if (!QDir().mkpath(target))
        return fail(error, QStringLiteral("Folder %1 tidak dapat dibuat").arg(QDir::toNativeSeparators(target)));

    for (const QString& p : programs) {
        const QString to = target + QLatin1Char('/') + p;
        if (!copyOver(binDir + QLatin1Char('/') + p, to, error))
            return false;
        // Execute bits are added for owner, group and others after the copy; the result of
        // setPermissions is not checked.
        QFile::setPermissions(to, QFile::permissions(to) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
    for (const QString& s : scripts) {
        if (!copyOver(binDir + QStringLiteral("/translator-scripts/") + s, dataDir + QLatin1Char('/') + s, error))
            return false;
    }

    Settings settings(db);
    // Both settings are written under one transaction and committed together at the end.
    Transaction tx(db);
    // The folder is stored with a trailing slash, so "/opt/envox" is saved as "/opt/envox/".
    if (!settings.setValue(QStringLiteral("Direktori ENVOX"), target + QLatin1Char('/')))
        return fail(error, QStringLiteral("Setting 'Direktori ENVOX' tidak dapat disimpan"));
    // The network name is filled in only when it is blank, so a value that is already set is kept.
    if (settings.value(QStringLiteral("Nama Network")).trimmed().isEmpty() &&
        !settings.setValue(QStringLiteral("Nama Network"), QStringLiteral("SIMULASI")))
        return fail(error, QStringLiteral("Setting 'Nama Network' tidak dapat disimpan"));
    if (!tx.commit())
        return fail(error, QStringLiteral("Setting translator tidak dapat disimpan: ") + db.lastError());
    return true;
}
