/*
 * Brings a data folder's database up to date right after connecting, before anything else reads
 * it. run() first refuses a later layout. For an earlier layout it then secures a copy (copyFile
 * for a file, serverCopyAdvice through `tell` for a server), runs the optional beforeUpgrade hook
 * and upgrades. After that it moves a file's key out of pabeka.ini and brings ver.ini up to the
 * program's version, in that order.
 */
#include "setup/DatabaseUpkeep.h"

#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseFileCopy.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/ProgramVersion.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "setup/SchemaVersion.h"

#include <QDir>

namespace {
// The file as it is, into Backup/, while writers of other programs wait.
bool copyFile(Database& db, const QString& dataDir, int layout, Clock& clock, QString* error)
{
    const QString folder = dataDir + QStringLiteral("/Backup");
    FileHelpers::makeFolder(folder);
    // Puts the folder and the reason into `error`, with the note that the database was not
    // changed, and returns false, so each failure can be a single `return fail(...)`.
    auto fail = [&](const QString& why) {
        *error = QStringLiteral("Salinan database sebelum pembaruan tidak dapat dibuat di %1: %2\nDatabase tidak "
                                "diubah.")
                     .arg(QDir::toNativeSeparators(folder), why);
        return false;
    };
    // `hold` lives until the function returns, so the lock spans the whole copy; if the lock
    // cannot be taken, the database's own failure text is the reason given.
    Transaction hold(db, Transaction::Lock::Now);
    if (!hold.ok())
        return fail(db.lastFailureText());
    // Layout 7 gives a stem of pabeka_susunan7_ followed by fourteen digits of day, month, year,
    // hour, minute and second; NewFile::numbered builds the .db names to try from it.
    const QString stem =
        QStringLiteral("pabeka_susunan%1_%2").arg(layout).arg(clock.now().toString(QStringLiteral("ddMMyyyyHHmmss")));
    QString copy;
    QString why;
    if (!DatabaseFileCopy::make(db, folder, NewFile::numbered(stem, QStringLiteral(".db")), &copy, &why))
        return fail(why);
    qCInfo(lcCore).noquote() << "database copied before its upgrade from layout" << layout << "to" << copy;
    return true;
}
} // namespace

QString DatabaseUpkeep::serverCopyAdvice(int layout, const QString& database)
{
    // Both %1 markers take the layout, so the message and the suggested dump file name show the
    // same number.
    return QStringLiteral("Database di server akan diperbarui dari versi susunan %1 ke versi susunan %2. Program ini "
                          "tidak dapat menyalin database server dari komputer ini. Bila belum ada salinan, minta "
                          "administrator server membuatnya lebih dulu, misalnya:\n"
                          "pg_dump -Fc -f pabeka_susunan%1.dump %3\n"
                          "Pembaruan dijalankan setelah pesan ini ditutup.")
        .arg(layout)
        .arg(SchemaVersion::current())
        .arg(database);
}

bool DatabaseUpkeep::run(Database& db, const Options& options, Clock& clock, const Tell& tell, QString* error)
{
    QString why;
    // This check comes before anything else, so a later layout is refused before any write.
    if (!SchemaVersion::refuseNewer(db, &why)) {
        *error = why;
        return false;
    }
    const int layout = SchemaVersion::of(db);
    // An equal layout skips the copy, the hook and the upgrade altogether.
    if (layout < SchemaVersion::current()) {
        if (db.isServer()) {
            // With no `tell`, the advice is not shown and the upgrade still runs.
            if (tell)
                tell(serverCopyAdvice(layout, DatabaseLocation::read(options.dataDir).database));
        } else if (!copyFile(db, options.dataDir, layout, clock, error)) {
            return false;
        }
        if (options.beforeUpgrade)
            options.beforeUpgrade(db);
        if (!SchemaVersion::upgrade(db, &why)) {
            *error = why;
            return false;
        }
    }
    if (!db.isServer() &&
        !DatabaseKey::moveOutOfFolder(db, options.dataDir, options.keyFile, options.withOlderKey, &why)) {
        qCWarning(lcCore).noquote() << "database key not moved:" << why;
        // A failed move that left the database closed stops the program; one that left it open is
        // only logged and told, and the old key stays in use.
        if (!db.isOpen()) {
            *error = why;
            return false;
        }
        if (tell)
            tell(QStringLiteral("Kunci database belum dapat dipindahkan dari pabeka.ini: %1\nDatabase tetap dipakai "
                                "dengan kuncinya yang lama; pemindahan dicoba lagi pada start berikutnya.")
                     .arg(why));
    }
    const QString verIni = DataFolder::versionIniPath(options.dataDir);
    const QString version = ProgramVersion::text();
    // The version is written only when it differs, and a failed write is only logged: run() still
    // succeeds.
    if (IniFile::readValue(verIni, QStringLiteral("Aplikasi"), QStringLiteral("version"), QString()) != version &&
        !IniFile::writeValue(verIni, QStringLiteral("Aplikasi"), QStringLiteral("version"), version))
        qCWarning(lcCore).noquote() << "ver.ini not written:" << verIni;
    return true;
}
