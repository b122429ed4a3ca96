/*
 * Validates a file-based data folder and then copies it, whole, into an empty PostgreSQL database
 * in one server transaction. run() checks in a fixed order that nothing has changed yet: the
 * folder is not already on a server, the database file exists, pabeka.ini can be written, the file
 * opens with its key, and its layout is exactly the current one. Only then does it hold the file's
 * write lock, install the schema on the server and copy the rows through copyAll. pabeka.ini is
 * switched only after the server has committed. Every refusal goes through one lambda, which also
 * empties the copied-table list that copyAll's progress callback fills.
 */
#include "setup/MoveToServer.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/Transaction.h"
#include "setup/NewInstallation.h"
#include "setup/SchemaVersion.h"
#include "setup/TableRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MoveToServer::MoveToServer(const QString& dataDir, const DatabaseLocation& server, const QString& serverPassword)
    : m_dataDir(dataDir), m_server(server), m_serverPassword(serverPassword)
{
    // Whatever backend the caller set, every later use of m_server treats it as a server location.
    m_server.backend = DatabaseLocation::Backend::PostgreSql;
}

bool MoveToServer::run(QString* error)
{
    // A repeated run starts from an empty list, and fail() clears it again, so copied() is empty
    // after any failure, including one at commit after tables were already counted.
    m_copied.clear();
    auto fail = [&](const QString& why) {
        m_copied.clear();
        if (error)
            *error = why;
        return false;
    };
    if (DatabaseLocation::read(m_dataDir).backend == DatabaseLocation::Backend::PostgreSql)
        return fail(
            QStringLiteral("Folder data %1 sudah memakai database di server. Tidak ada yang diubah.").arg(m_dataDir));
    const QString path = DataFolder::databasePath(m_dataDir);
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("Database tidak ditemukan: %1. Tidak ada yang diubah.").arg(path));
    // pabeka.ini is written last, after the server has committed; a folder where it cannot be
    // written is refused before anything is copied.
    const QString ini = DataFolder::configPath(m_dataDir);
    // When pabeka.ini exists, its own write permission decides; when it does not, the folder must
    // be writable so the file can be created there.
    if (QFileInfo::exists(ini) ? !QFileInfo(ini).isWritable() : !QFileInfo(m_dataDir).isWritable())
        return fail(QStringLiteral("File %1 tidak dapat ditulis. Tidak ada yang diubah.").arg(ini));

    Database file;
    QString why;
    if (!DatabaseKey::open(file, m_dataDir, m_keyFile, &why))
        return fail(QStringLiteral("Database %1 tidak dapat dibuka: %2").arg(path, why));
    const int layout = SchemaVersion::of(file);
    // Only an exact match passes: an older layout gets the upgrade instructions, and a newer one
    // gets the message for a newer program.
    if (layout < SchemaVersion::current())
        return fail(QStringLiteral("Database %1 masih bersusunan lama (versi %2; program ini memakai versi %3). "
                                   "Jalankan Pabeka sekali pada folder data ini (atau skemaup) agar database "
                                   "diperbarui, lalu ulangi. Tidak ada yang diubah.")
                        .arg(path)
                        .arg(layout)
                        .arg(SchemaVersion::current()));
    if (layout > SchemaVersion::current())
        return fail(SchemaVersion::newerMessage(layout) + QStringLiteral(" Tidak ada yang diubah."));
    // No program on this folder writes to the file from here until pabeka.ini names the server.
    Transaction hold(file, Transaction::Lock::Now);
    // `hold` lives until run() returns, so the lock also covers the pabeka.ini write after the
    // server commit.
    if (!hold.ok())
        return fail(QStringLiteral("%1 Tutup Pabeka yang memakai folder data ini, lalu ulangi. Tidak ada yang "
                                   "diubah.")
                        .arg(file.lastFailureText()));

    DatabaseLocation server = m_server;
    // Only when a password is given is the password file written, and only then is it removed
    // again if a later step fails.
    if (!m_serverPassword.isEmpty() && !server.writePassfile(m_dataDir, m_serverPassword, &why))
        return fail(why);
    {
        Database target;
        // `why` stays empty only when the server opened and its database holds no table at all.
        why = target.openServer(server.serverParams(), Database::OpenMode::CreateIfMissing)
                  ? NewInstallation::notEmptyReason(target, server.database)
                  : target.lastError();
        if (why.isEmpty()) {
            // The block ends before pabeka.ini is written, so `target` and an uncommitted `tx` are
            // gone by then.
            Transaction tx(target);
            if (!tx.ok())
                why = target.lastError();
            else if (!SchemaInstaller::install(target, &why))
                why = QStringLiteral("Susunan database tidak dapat dibuat di server: %1").arg(why);
            else
                why = copyAll(file, target);
            // Commit is tried only when the schema and every row went in without a reason being
            // set.
            if (why.isEmpty() && !tx.commit())
                why = QStringLiteral("Server menolak menyimpan salinan: %1").arg(target.lastError());
            if (!why.isEmpty())
                why += QStringLiteral(" Semua dibatalkan: database di server tetap kosong, folder data tetap "
                                      "memakai file.");
        }
    }
    // A failure here leaves the rows committed on the server, which is why the message asks for
    // the server database to be emptied before a retry.
    if (why.isEmpty() && !server.writeServer(m_dataDir))
        why = QStringLiteral("Data sudah tersalin ke server, tetapi %1 tidak dapat ditulis: folder data masih "
                             "memakai file. Perbaiki hak akses file itu, kosongkan database di server, lalu ulangi.")
                  .arg(ini);
    if (!why.isEmpty()) {
        if (!m_serverPassword.isEmpty())
            QFile::remove(server.passfile);
        return fail(why);
    }
    return true;
}

QString MoveToServer::copyAll(Database& file, Database& server)
{
    TableRows::Reader reader(file);
    // An entry is added only when copied == total. A table reported at 2000 of 5000 and then at
    // 5000 of 5000 yields one entry {table, 5000}, so m_copied lists finished tables in copy
    // order. Every call, partial or final, is passed on to m_progress.
    return TableRows::copyAll(reader, server, [this](const QString& table, qint64 copied, qint64 total) {
        if (copied == total)
            m_copied.append({table, copied});
        if (m_progress)
            m_progress(table, copied, total);
    });
}
