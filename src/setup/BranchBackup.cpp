/*
 * Writes and restores a branch backup, which is one passphrase-sealed QDataStream of tagged
 * records. backup reads every table inside one snapshot transaction and writes the records in
 * order: Info, settings, scripts, the file engine's definitions, tables with their rows,
 * numbering, End. The output file is committed only when the whole seal has finished. restore
 * checks the target folder and the Info layout first. It then builds the folder and database in a
 * hidden temporary folder beside the target. The schema is laid when the first table arrives, and
 * the record counts are checked against what was read. Only then does it commit, run the upkeep,
 * and rename the folder into place. Every restore error ends with kNothing.
 */
#include "setup/BranchBackup.h"

#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/ProgramVersion.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "setup/DatabaseUpkeep.h"
#include "setup/NewInstallation.h"
#include "setup/SchemaVersion.h"
#include "setup/SealedFile.h"
#include "setup/TableRows.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
// The records of a backup's content, in the order they are written: Info first (so a later
// layout is refused before anything is made), the folder's files, the file engine's own
// definitions, the tables with their rows, the numbering, End.
namespace Record {
// These values are written as bytes into every backup. Changing one makes existing backups
// unreadable.
enum : quint8 { Info = 1, Settings, Script, FileSchema, Table, Row, TableEnd, Numbering, End };
}

// Both sides fix the stream version, so a value is encoded the same way by whichever Qt writes or
// reads it.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
const QString kEngineFile = QStringLiteral("file");
const QString kEngineServer = QStringLiteral("server");
const QString kNothing = QStringLiteral(" Tidak ada yang dipulihkan.");
const QString kStopped = QStringLiteral("Dihentikan.");
// The backup name is kPrefix, the moment, then kExtension; keepNewest finds and orders backups by
// this pattern.
const QString kPrefix = QStringLiteral("pabeka-cabang-");
const QString kExtension = QStringLiteral(".cabang");
// Rows between two reports of the progress.
constexpr qint64 kProgressStep = 500;

// pabeka.ini without its [database] section: where the database lives belongs to the PC it is
// restored on, and an older installation kept its key there.
QByteArray settingsWithoutDatabase(const QString& dataDir)
{
    // A missing or unreadable ini yields no settings.
    QFile ini(DataFolder::configPath(dataDir));
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    QByteArray kept;
    bool database = false;
    // Each section header resets the flag, so everything from "[database]" (compared trimmed and
    // in lower case) up to the next header is dropped. Blank lines are dropped once something is
    // kept. Example: "[a]\nx=1\n\n[database]\npath=p\n[b]\n" becomes "[a]\nx=1\n[b]\n".
    for (const QByteArray& line : ini.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            database = trimmed.toLower() == "[database]";
        if (!database && !(line.isEmpty() && kept.endsWith('\n')))
            kept += line + '\n';
    }
    // Settings that are only whitespace are sent as empty.
    return kept.trimmed().isEmpty() ? QByteArray() : kept;
}

// The translator scripts of the folder, by name.
QStringList scriptsOf(const QString& dataDir)
{
    // The translator scripts are the files matching *.ESP, sorted by name.
    return QDir(dataDir).entryList({QStringLiteral("*.ESP")}, QDir::Files, QDir::Name);
}

// The file engine's own definitions, tables first, so a backup of an earlier layout can be laid
// again as it was before the upkeep brings it forward.
QStringList fileDefinitions(Database& db)
{
    QStringList definitions;
    // SQLite's own objects are skipped; the underscore is escaped because it is a LIKE wildcard.
    // Tables come first, then indexes, then the rest, each in creation order. That way each index
    // or trigger finds its table already made.
    Statement st(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                                    "'sqlite\\_%' ESCAPE '\\' ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' "
                                    "THEN 1 ELSE 2 END, rowid"));
    while (st.next())
        definitions << st.text(0);
    return definitions;
}

// The file whose name is taken from `path` once it is whole.
NewFile::Names exactly(const QString& name)
{
    // Gives the name on the first attempt and an empty name on every later one.
    return [name](int attempt) { return attempt == 0 ? name : QString(); };
}

// Without a progress callback the run always goes on. Otherwise the callback's answer decides.
bool report(const BranchBackup::Observer& observer, qint64 done, qint64 total)
{
    return !observer.progress || observer.progress(done, total);
}
} // namespace

qint64 BranchBackup::Summary::rows() const
{
    qint64 all = 0;
    for (const Table& t : tables)
        all += t.rows;
    return all;
}

BranchBackup::Target BranchBackup::fileTarget(const QString& path)
{
    const QFileInfo info(path);
    return {info.absolutePath(), exactly(info.fileName())};
}

// The name is kPrefix, the moment as yyyyMMdd-HHmmss and kExtension, numbered by
// NewFile::numbered.
BranchBackup::Target BranchBackup::folderTarget(const QString& folder, const QDateTime& now)
{
    return {folder, NewFile::numbered(kPrefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss")), kExtension)};
}

// Sorted by name, the oldest backups come first, so they are removed from the front until keep
// remain. A negative keep counts as 0. Example: 5 backups with keep 3 removes the two oldest. The
// first failure stops the loop, sets *error and returns the paths removed so far, so error must
// not be null.
QStringList BranchBackup::keepNewest(const QString& folder, int keep, QString* error)
{
    QStringList removed;
    // The names carry the moment, so their order is the order they were made in.
    QStringList backups = QDir(folder).entryList({kPrefix + QStringLiteral("*") + kExtension},
                                                 QDir::Files | QDir::CaseSensitive, QDir::Name);
    while (backups.size() > qMax(keep, 0)) {
        const QString path = QDir(folder).filePath(backups.takeFirst());
        if (!QFile::remove(path)) {
            *error = QStringLiteral("Backup lama %1 tidak dapat dihapus.").arg(QDir::toNativeSeparators(path));
            return removed;
        }
        removed << path;
    }
    return removed;
}

bool BranchBackup::backup(Database& db, const QString& dataDir, const Target& target, const QByteArray& passphrase,
                          const Observer& observer, QString* error, Summary* summary)
{
    auto fail = [&](const QString& why) {
        *error = why;
        return false;
    };
    // *error must not be null, since every failure writes it.
    if (passphrase.isEmpty())
        return fail(QStringLiteral("Passphrase tidak boleh kosong."));
    // One moment's state of every table, while other programs go on writing.
    Transaction snapshot(db);
    // The dialect may have no extra statement to run; the open transaction then holds the snapshot
    // alone.
    const QString moment = db.dialect().readOnlySnapshot();
    if (!snapshot.ok() || (!moment.isEmpty() && !db.exec(moment)))
        return fail(QStringLiteral("Database tidak dapat dibaca: %1").arg(db.lastFailureText()));
    TableRows::Reader reader(db);
    const QList<TableRows::Shape> tables = reader.tables();
    // Rows are counted first so Info can carry the total, each Table record its expected count,
    // and the progress its denominator.
    QList<qint64> counts;
    qint64 total = 0;
    for (const TableRows::Shape& table : tables) {
        counts << reader.count(table);
        total += counts.constLast();
    }

    NewFile file(target.folder, target.names);
    if (!file.open())
        return fail(file.error());
    // Every sealed chunk goes straight to the new file through its write. The same passphrase must
    // be given to restore.
    SealedFile::Writer sealed([&file](QByteArrayView bytes) { return file.write(bytes); }, passphrase);
    // When the file reports an error, that error is shown rather than the seal's.
    if (!sealed.start())
        return fail(file.error().isEmpty() ? sealed.error() : file.error());
    QDataStream out(&sealed);
    out.setVersion(kStreamVersion);
    Summary done;
    done.path = file.path();
    done.taken = QDateTime::currentDateTime();
    done.layout = SchemaVersion::of(db);
    // restore reads these fields in exactly this order: program version, layout, engine, moment,
    // table count, total rows.
    out << quint8(Record::Info) << ProgramVersion::text() << qint32(done.layout)
        << (db.isServer() ? kEngineServer : kEngineFile) << done.taken << qint32(tables.size()) << total;
    // Settings are always written, even when empty.
    out << quint8(Record::Settings) << settingsWithoutDatabase(dataDir);
    // A script that cannot be read fails the whole backup.
    for (const QString& script : scriptsOf(dataDir)) {
        QFile f(QDir(dataDir).filePath(script));
        if (!f.open(QIODevice::ReadOnly))
            return fail(
                QStringLiteral("Script translator %1 tidak dapat dibaca: %2").arg(f.fileName(), f.errorString()));
        out << quint8(Record::Script) << script << f.readAll();
        done.scripts << script;
    }
    // Only the file engine writes its definitions; restore needs them to lay an older layout.
    if (!db.isServer())
        out << quint8(Record::FileSchema) << fileDefinitions(db);

    qint64 written = 0;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const TableRows::Shape& table = tables.at(t);
        // Each table is its header, then one Row record per row, then TableEnd with the rows
        // actually written. restore requires both counts to match what it read.
        out << quint8(Record::Table) << table.name << table.columns << table.numbered << counts.at(t);
        qint64 rows = 0;
        // A non-empty answer stops the reader. kStopped marks a stop by the user, so it can be
        // told apart from write errors. Progress is reported after every 500 rows across all
        // tables, at 500, 1000 and so on.
        const QString why = reader.read(table, [&](qint64 rowNumber, const QVariantList& values) {
            out << quint8(Record::Row) << rowNumber << values;
            ++rows;
            if (out.status() != QDataStream::Ok)
                return file.error().isEmpty() ? sealed.error() : file.error();
            if (++written % kProgressStep == 0 && !report(observer, written, total))
                return kStopped;
            return QString();
        });
        if (!why.isEmpty())
            return fail(why == kStopped ? QStringLiteral("Backup cabang dihentikan; tidak ada file yang dibuat.")
                                        : why);
        out << quint8(Record::TableEnd) << rows;
        done.tables.append({table.name, rows});
        if (observer.tableDone)
            observer.tableDone(table.name, rows);
    }
    out << quint8(Record::Numbering) << reader.numbering() << quint8(Record::End);
    // The snapshot only read, so it is rolled back once every record is written.
    snapshot.rollback();
    if (out.status() != QDataStream::Ok || !sealed.finish())
        return fail(file.error().isEmpty() ? sealed.error() : file.error());
    // The last report comes after the seal has finished, and its answer is ignored because nothing
    // is left to stop.
    report(observer, total, total);
    if (!file.commit())
        return fail(file.error());
    // The path is read again after commit, so the summary carries the path the file has after it.
    done.path = file.path();
    if (summary)
        *summary = done;
    return true;
}

// A missing folder passes, because restore creates it. A file that is not a folder, a folder that
// already holds a database file, a folder whose settings point to PostgreSQL, and a folder with
// any entry (including hidden and system ones) are all refused.
QString BranchBackup::refusedFolder(const QString& dataDir)
{
    const QFileInfo folder(dataDir);
    if (!folder.exists())
        return {};
    if (!folder.isDir())
        return QStringLiteral("%1 bukan folder.").arg(QDir::toNativeSeparators(dataDir));
    if (QFileInfo::exists(DataFolder::databasePath(dataDir)) ||
        DatabaseLocation::read(dataDir).backend == DatabaseLocation::Backend::PostgreSql)
        return QStringLiteral("Folder %1 sudah berisi database Pabeka; restore cabang hanya dibuat di folder baru.")
            .arg(QDir::toNativeSeparators(dataDir));
    if (!QDir(dataDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return QStringLiteral("Folder %1 tidak kosong; restore cabang hanya dibuat di folder baru atau kosong.")
            .arg(QDir::toNativeSeparators(dataDir));
    return {};
}

// Every failure message gets kNothing appended. The work folder is removed on any early return by
// QTemporaryDir, so no partial folder stays.
bool BranchBackup::restore(const QString& path, const QByteArray& passphrase, const RestoreTo& to, Clock& clock,
                           const Observer& observer, QString* error, Summary* summary)
{
    auto fail = [&](const QString& why) {
        *error = why + kNothing;
        return false;
    };
    // The cleaned absolute path is used both for the checks and for the final rename.
    const QString finalDir = QDir::cleanPath(QFileInfo(to.dataDir).absoluteFilePath());
    if (const QString why = refusedFolder(finalDir); !why.isEmpty())
        return fail(why);
    const bool onServer = to.server.backend == DatabaseLocation::Backend::PostgreSql;

    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(path), input.errorString()));
    SealedFile::Reader sealed(input, passphrase);
    if (!sealed.start())
        return fail(sealed.error());
    QDataStream in(&sealed);
    in.setVersion(kStreamVersion);
    // The seal's own error is shown when it has one; otherwise the file is called damaged.
    auto unreadable = [&] {
        return fail(sealed.error().isEmpty() ? QStringLiteral("File backup cabang rusak: isinya tidak terbaca.")
                                             : sealed.error());
    };

    Summary done;
    done.path = path;
    quint8 kind = 0;
    QString version, engine;
    qint32 layout = 0, tableCount = 0;
    qint64 total = 0;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return unreadable();
    // The first record must be Info, so a wrong file is refused before anything is made.
    if (kind != Record::Info)
        return fail(QStringLiteral("File backup cabang rusak: isinya tidak terbaca."));
    in >> version >> layout >> engine >> done.taken >> tableCount >> total;
    if (in.status() != QDataStream::Ok)
        return unreadable();
    done.layout = layout;
    // A newer layout is refused here, before any folder or database is made.
    if (layout > SchemaVersion::current())
        return fail(SchemaVersion::newerMessage(layout));
    // An older layout can only be laid from the file engine's definitions. On a server it is
    // refused before anything is made.
    if (layout < SchemaVersion::current() && onServer)
        return fail(QStringLiteral("Backup ini berisi database bersusunan lama (versi %1; program ini memakai versi "
                                   "%2), yang hanya dapat dipulihkan ke file. Pulihkan ke file, jalankan Pabeka sekali "
                                   "pada folder itu, lalu pindahkan ke server dengan pabeka-cli "
                                   "migrate-to-postgresql.")
                        .arg(layout)
                        .arg(SchemaVersion::current()));

    // Everything is built in a hidden folder beside the new one and renamed into place at the end.
    const QString parent = QFileInfo(finalDir).absolutePath();
    // The parent must exist for the work folder to be made.
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("Folder %1 tidak dapat dibuat.").arg(QDir::toNativeSeparators(parent)));
    // The work folder sits in the same parent as the target, so the final std::rename stays within
    // one file system. The leading dot hides it while it is being built.
    QTemporaryDir work(parent + QStringLiteral("/.pabeka-pulih-XXXXXX"));
    if (!work.isValid())
        return fail(QStringLiteral("Folder sementara di %1 tidak dapat dibuat: %2")
                        .arg(QDir::toNativeSeparators(parent), work.errorString()));
    const QString workDir = work.path();
    FileHelpers::restrictToOwner(workDir);

    QByteArray settings;
    QStringList definitions;
    Database db;
    std::unique_ptr<Transaction> tx;
    DatabaseLocation server = to.server;
    // The key path is taken against the final folder, so the key is read and written there rather
    // than in the work folder.
    const QString keyFile = DatabaseKey::filePath(finalDir, to.keyFile);
    QString key;
    bool keyFileExisted = false;
    QString why;

    // The target's layout, laid once the records before the tables are read.
    auto prepare = [&]() -> QString {
        if (onServer) {
            if (!to.serverPassword.isEmpty() && !server.writePassfile(workDir, to.serverPassword, &why))
                return why;
            if (!db.openServer(server.serverParams(), Database::OpenMode::CreateIfMissing))
                return db.lastError();
            if (const QString notEmpty = NewInstallation::notEmptyReason(db, server.database); !notEmpty.isEmpty())
                return notEmpty;
        } else {
            key = DatabaseKey::read(keyFile, &why);
            if (!why.isEmpty())
                return why;
            keyFileExisted = !key.isEmpty();
            if (key.isEmpty())
                key = DatabaseKey::generate();
            if (!db.open(DataFolder::databasePath(workDir), key, Database::OpenMode::CreateIfMissing))
                return db.lastError();
        }
        tx = std::make_unique<Transaction>(db);
        if (!tx->ok())
            return db.lastError();
        // The current layout is installed fresh. An older one is laid from its own definitions, in
        // order, and then stamped with its version so the upkeep can bring it forward.
        if (layout == SchemaVersion::current()) {
            if (!SchemaInstaller::install(db, &why))
                return QStringLiteral("Susunan database tidak dapat dibuat: %1").arg(why);
            return {};
        }
        if (definitions.isEmpty())
            return QStringLiteral("Backup bersusunan lama ini tidak membawa susunan tabelnya.");
        for (const QString& sql : definitions) {
            if (!db.exec(sql))
                return QStringLiteral("Susunan database tidak dapat dibuat: %1").arg(db.lastError());
        }
        return db.setSchemaVersion(layout) ? QString() : db.lastError();
    };

    qint64 rowsDone = 0;
    bool ended = false;
    while (!ended) {
        in >> kind;
        if (in.status() != QDataStream::Ok)
            return unreadable();
        // The !tx test makes prepare run at most once.
        if ((kind == Record::Table || kind == Record::Numbering) && !tx) {
            if (const QString refused = prepare(); !refused.isEmpty())
                return fail(refused);
        }
        switch (kind) {
        case Record::Settings:
            in >> settings;
            break;
        case Record::Script: {
            QString name;
            QByteArray content;
            in >> name >> content;
            if (in.status() != QDataStream::Ok)
                return unreadable();
            // A name from the file is a name, never a way out of the folder.
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
                return fail(QStringLiteral("File backup cabang rusak: nama script %1 tidak sah.").arg(name));
            QFile script(QDir(workDir).filePath(name));
            if (!script.open(QIODevice::WriteOnly) || script.write(content) != content.size() || !script.flush())
                return fail(FileHelpers::writeFailure(script.fileName(), script.errorString()));
            done.scripts << name;
            break;
        }
        case Record::FileSchema:
            in >> definitions;
            break;
        case Record::Table: {
            TableRows::Shape shape;
            qint64 expected = 0;
            in >> shape.name >> shape.columns >> shape.numbered >> expected;
            if (in.status() != QDataStream::Ok)
                return unreadable();
            // Each table's rows go through one writer: begin, then add for each row, then finish.
            TableRows::Writer writer(db, shape);
            if (const QString refused = writer.begin(); !refused.isEmpty())
                return fail(refused);
            qint64 rows = 0;
            for (;;) {
                in >> kind;
                if (in.status() != QDataStream::Ok)
                    return unreadable();
                if (kind == Record::TableEnd)
                    break;
                if (kind != Record::Row)
                    return fail(QStringLiteral("File backup cabang rusak: isinya tidak terbaca."));
                qint64 rowNumber = 0;
                QVariantList values;
                in >> rowNumber >> values;
                if (in.status() != QDataStream::Ok)
                    return unreadable();
                // A row must carry exactly one value per column of its table.
                if (values.size() != shape.columns.size())
                    return fail(QStringLiteral("File backup cabang rusak: baris tabel %1 tidak utuh.").arg(shape.name));
                if (const QString refused = writer.add(rowNumber, values); !refused.isEmpty())
                    return fail(refused);
                ++rows;
                // rowsDone counts across all tables against the Info total. A stop leaves the
                // transaction uncommitted.
                if (++rowsDone % kProgressStep == 0 && !report(observer, rowsDone, total))
                    return fail(kStopped);
            }
            qint64 counted = 0;
            in >> counted;
            if (in.status() != QDataStream::Ok)
                return unreadable();
            // Both the Table record's expected count and the TableEnd count must equal the rows
            // read.
            if (counted != rows || expected != rows)
                return fail(QStringLiteral("File backup cabang rusak: tabel %1 tidak utuh.").arg(shape.name));
            if (const QString refused = writer.finish(); !refused.isEmpty())
                return fail(refused);
            done.tables.append({shape.name, rows});
            if (observer.tableDone)
                observer.tableDone(shape.name, rows);
            break;
        }
        case Record::Numbering: {
            TableRows::Numbering given;
            in >> given;
            if (in.status() != QDataStream::Ok)
                return unreadable();
            if (const QString refused = TableRows::Writer::continueNumbering(db, given); !refused.isEmpty())
                return fail(refused);
            break;
        }
        case Record::End:
            ended = true;
            break;
        default:
            return fail(QStringLiteral("File backup cabang rusak: isinya tidak terbaca."));
        }
        if (in.status() != QDataStream::Ok)
            return unreadable();
    }
    // The end record lies in the sealed final chunk; nothing may follow it.
    if (!tx || !sealed.complete() || sealed.read(1).size() != 0 || !sealed.error().isEmpty())
        return unreadable();
    // The Info table count must equal the tables restored.
    if (done.tables.size() != tableCount)
        return fail(QStringLiteral("File backup cabang rusak: %1 tabel tercatat, %2 terbaca.")
                        .arg(tableCount)
                        .arg(done.tables.size()));

    // The folder's files, before the rows are committed: a server's rows never stay without the
    // folder that names them.
    const QString ini = DataFolder::configPath(workDir);
    {
        // The settings are written as stored, then the database location for this PC is added to
        // them.
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly) || f.write(settings) != settings.size() || !f.flush())
            return fail(FileHelpers::writeFailure(ini, f.errorString()));
    }
    const bool located =
        onServer ? server.writeServer(workDir)
                 : IniFile::writeValue(ini, QStringLiteral("database"), QStringLiteral("backend"), kEngineFile);
    if (!located || !FileHelpers::restrictToOwner(ini))
        return fail(QStringLiteral("File %1 tidak dapat ditulis.").arg(ini));
    NewInstallation::finishFolder(workDir);

    // Committed only after the folder's files exist.
    if (!tx->commit())
        return fail(QStringLiteral("Database tidak dapat disimpan: %1").arg(db.lastFailureText()));
    tx.reset();
    // A key file is written only when this restore generated the key, and only after the commit
    // succeeded.
    if (!onServer) {
        if (!keyFileExisted && !DatabaseKey::write(keyFile, key, &why))
            return fail(why);
    }
    // Removes a key file that this restore created, when a later step fails.
    auto undoKey = [&] {
        if (!onServer && !keyFileExisted)
            QFile::remove(keyFile);
    };
    // A backup of an earlier layout is brought forward as every start would, its copy first.
    const DatabaseUpkeep::Options upkeep{workDir, keyFile, false, {}};
    QStringList told;
    if (!DatabaseUpkeep::run(
            db, upkeep, clock, [&told](const QString& text) { told << text; }, &why)) {
        undoKey();
        return fail(why);
    }
    // True when the upkeep raised the layout above the one in the backup.
    done.upgraded = layout < SchemaVersion::of(db);
    // The database is closed before its folder is renamed.
    db.close();

    // From here the work folder must survive the rename, so it is removed by hand when the rename
    // fails.
    work.setAutoRemove(false);
    if (std::rename(QFile::encodeName(workDir).constData(), QFile::encodeName(finalDir).constData()) != 0) {
        QDir(workDir).removeRecursively();
        undoKey();
        // Server rows are already committed at this point, so the user is told to empty that
        // database before trying again.
        if (onServer)
            return fail(QStringLiteral("Folder %1 tidak dapat dibuat. Database di server sudah berisi data cabang: "
                                       "kosongkan database itu sebelum mengulang.")
                            .arg(QDir::toNativeSeparators(finalDir)));
        return fail(QStringLiteral("Folder %1 tidak dapat dibuat.").arg(QDir::toNativeSeparators(finalDir)));
    }
    if (summary)
        *summary = done;
    return true;
}
