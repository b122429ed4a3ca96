#include "setup/MoveToServer.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "setup/NewInstallation.h"
#include "setup/SchemaVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <memory>

namespace {
// How often a long table reports its progress, in rows.
constexpr qint64 kProgressStep = 20000;

// The server's row number column; USER_LIST numbers its rows in User_id instead.
const QString kRowid = QStringLiteral("rowid");

// The INSERT of a batch of rows into `table`: its one value is the rows as a JSON array of objects
// keyed by the columns' names, which the server turns into rows of the table's own types (a
// value it cannot take, such as a text where a number belongs, fails the statement). One value
// per statement, however many rows: a statement of many bound values costs the server more to
// take apart than its rows cost to store. The JSON is bound as bytes, so it travels as it is.
QString insertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, CAST(? AS json))")
        .arg(SqlDialect::quotedName(table), SqlDialect::quotedNames(columns).join(u','));
}

void appendJsonString(QByteArray& out, const QByteArray& utf8)
{
    out += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[(c >> 4) & 0xf];
            out += "0123456789abcdef"[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// One value as JSON: numbers as numbers (doubles with every digit they need to come back the
// same), everything else as the text the database gave.
void appendJsonValue(QByteArray& out, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        out += "null";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        out += QByteArray::number(value.toLongLong());
        return;
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (qIsFinite(d))
            out += QByteArray::number(d, 'g', 17);
        else
            appendJsonString(out, d > 0 ? "Infinity" : "-Infinity");
        return;
    }
    case QMetaType::QByteArray:
        appendJsonString(out, value.toByteArray());
        return;
    default:
        appendJsonString(out, value.toString().toUtf8());
    }
}

QByteArray jsonRows(const QList<QByteArray>& keys, const QList<QVariantList>& rows)
{
    QByteArray out("[");
    for (const QVariantList& row : rows) {
        if (out.size() > 1)
            out += ',';
        out += '{';
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += ',';
            out += keys.at(c);
            appendJsonValue(out, row.at(c));
        }
        out += '}';
    }
    out += ']';
    return out;
}

// The identity column of each of the server's tables, by the table's lower-case name. Only the
// server has identity columns; the file numbers rows by itself.
QHash<QString, QString> identityColumns(Database& server)
{
    QHash<QString, QString> identities;
    Statement st(server, QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                                        "table_schema = current_schema() AND is_identity = 'YES'"));
    while (st.next())
        identities.insert(st.text(0).toLower(), st.text(1));
    return identities;
}

// The highest number the file's AUTOINCREMENT tables ever gave, by lower-case table name: a
// user removed since keeps its number from being given again.
QHash<QString, qint64> fileSequences(Database& file)
{
    QHash<QString, qint64> sequences;
    if (file.lookup(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")) !=
        QLatin1String("1"))
        return sequences;
    Statement st(file, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (st.next())
        sequences.insert(st.text(0).toLower(), st.value(1).toLongLong());
    return sequences;
}

// Rows sent to the server in one statement: up to about 100,000 values (a few megabytes of
// JSON), fewer rows for tables with many columns.
int rowsPerStatement(int columns)
{
    constexpr int kValues = 100000;
    constexpr int kRows = 1000;
    return qBound(1, kValues / qMax(1, columns), kRows);
}
} // namespace

MoveToServer::MoveToServer(const QString& dataDir, const DatabaseLocation& server, const QString& serverPassword)
    : m_dataDir(dataDir), m_server(server), m_serverPassword(serverPassword)
{
    m_server.backend = DatabaseLocation::Backend::PostgreSql;
}

bool MoveToServer::run(QString* error)
{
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
    if (QFileInfo::exists(ini) ? !QFileInfo(ini).isWritable() : !QFileInfo(m_dataDir).isWritable())
        return fail(QStringLiteral("File %1 tidak dapat ditulis. Tidak ada yang diubah.").arg(ini));

    Database file;
    QString why;
    if (!DatabaseKey::open(file, m_dataDir, m_keyFile, &why))
        return fail(QStringLiteral("Database %1 tidak dapat dibuka: %2").arg(path, why));
    const int layout = SchemaVersion::of(file);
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
    if (!hold.ok())
        return fail(QStringLiteral("%1 Tutup Pabeka yang memakai folder data ini, lalu ulangi. Tidak ada yang "
                                   "diubah.")
                        .arg(file.lastFailureText()));

    DatabaseLocation server = m_server;
    if (!m_serverPassword.isEmpty() && !server.writePassfile(m_dataDir, m_serverPassword, &why))
        return fail(why);
    {
        Database target;
        why = target.openServer(server.serverParams(), Database::OpenMode::CreateIfMissing)
                  ? NewInstallation::notEmptyReason(target, server.database)
                  : target.lastError();
        if (why.isEmpty()) {
            Transaction tx(target);
            if (!tx.ok())
                why = target.lastError();
            else if (!SchemaInstaller::install(target, &why))
                why = QStringLiteral("Susunan database tidak dapat dibuat di server: %1").arg(why);
            else
                why = copyAll(file, target);
            if (why.isEmpty() && !tx.commit())
                why = QStringLiteral("Server menolak menyimpan salinan: %1").arg(target.lastError());
            if (!why.isEmpty())
                why += QStringLiteral(" Semua dibatalkan: database di server tetap kosong, folder data tetap "
                                      "memakai file.");
        }
    }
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
    const QStringList onServer = server.tables();
    const QStringList tables = file.tables();
    QStringList unknown;
    for (const QString& table : tables) {
        if (!onServer.contains(table, Qt::CaseInsensitive))
            unknown << table;
    }
    // Rows the server has no place for would be left behind.
    if (!unknown.isEmpty())
        return QStringLiteral("Tabel %1 di file tidak dikenal oleh susunan database server.")
            .arg(unknown.join(QStringLiteral(", ")));
    const QHash<QString, QString> identities = identityColumns(server);
    QList<std::pair<QString, QString>> numbered;
    for (const QString& table : tables) {
        const QString identity = identities.value(table.toLower());
        if (const QString why = copyTable(file, server, table, identity); !why.isEmpty())
            return why;
        if (!identity.isEmpty())
            numbered.append({table, identity});
    }
    return setIdentities(file, server, numbered);
}

QString MoveToServer::copyTable(Database& file, Database& server, const QString& table, const QString& identity)
{
    const QStringList columns = file.columns(table);
    const QStringList serverColumns = server.columns(table);
    QStringList missing;
    for (const QString& column : columns) {
        if (!serverColumns.contains(column, Qt::CaseInsensitive))
            missing << column;
    }
    if (!missing.isEmpty())
        return QStringLiteral("Kolom %1 tabel %2 tidak ada di server.").arg(missing.join(QStringLiteral(", ")), table);
    // The file's own rowid goes into the server's rowid column; a table numbered by a column of
    // its own (USER_LIST's User_id) has that among its columns already.
    const bool keepsRowid = identity.compare(kRowid, Qt::CaseInsensitive) == 0;
    const QStringList targets = keepsRowid ? columns + QStringList{kRowid} : columns;
    const int width = static_cast<int>(targets.size());
    const int perStatement = rowsPerStatement(width);

    const qint64 total =
        file.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(SqlDialect::quotedName(table))).toLongLong();
    // The shipped rows the schema came with give way to the file's.
    if (!server.exec(QStringLiteral("DELETE FROM %1").arg(SqlDialect::quotedName(table))))
        return QStringLiteral("Tabel %1 di server tidak dapat dikosongkan: %2").arg(table, server.lastError());

    Statement read(file, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                             .arg(SqlDialect::quotedNames(columns).join(u','), SqlDialect::quotedName(table)));
    // The server's column names, lower case, as the keys of each row's JSON object.
    QList<QByteArray> keys;
    for (const QString& column : targets) {
        QByteArray key;
        appendJsonString(key, column.toLower().toUtf8());
        keys << key + ':';
    }
    Statement insert(server, insertSql(table, targets));
    QList<QVariantList> batch;
    QList<qint64> rowids;
    qint64 copied = 0;
    qint64 reported = 0;

    // Sends the rows gathered so far in one statement. When the server refuses it, the rows are
    // sent again one by one to name the one it refuses.
    auto send = [&]() -> QString {
        if (batch.isEmpty())
            return {};
        {
            Transaction step(server);
            insert.reset();
            insert.bind(1, jsonRows(keys, batch));
            if (step.ok() && insert.exec() && server.changes() == batch.size() && step.commit()) {
                copied += batch.size();
                batch.clear();
                rowids.clear();
                return {};
            }
        }
        for (qsizetype i = 0; i < batch.size(); ++i) {
            Transaction one(server);
            Statement single(server, insertSql(table, targets));
            single.bind(1, jsonRows(keys, {batch.at(i)}));
            if (!single.exec())
                return QStringLiteral("Tabel %1, baris dengan rowid %2 ditolak server: %3")
                    .arg(table)
                    .arg(rowids.at(i))
                    .arg(single.error());
        }
        return QStringLiteral("Tabel %1, baris dengan rowid %2 sampai %3 tidak dapat disalin: %4")
            .arg(table)
            .arg(rowids.constFirst())
            .arg(rowids.constLast())
            .arg(server.lastError());
    };

    while (read.next()) {
        QVariantList row;
        row.reserve(width);
        const QVariant rowid = read.value(0);
        for (int c = 1; c <= columns.size(); ++c) {
            const QVariant value = read.value(c);
            // The server keeps text only as UTF-8: other bytes would arrive changed.
            if (value.typeId() == QMetaType::QByteArray && !value.toByteArray().isValidUtf8())
                return QStringLiteral("Tabel %1, baris dengan rowid %2, kolom %3 berisi data biner yang tidak dapat "
                                      "disimpan sebagai teks di server.")
                    .arg(table)
                    .arg(rowid.toLongLong())
                    .arg(columns.at(c - 1));
            row << value;
        }
        if (keepsRowid)
            row << rowid;
        batch << row;
        rowids << rowid.toLongLong();
        if (batch.size() < perStatement)
            continue;
        if (const QString why = send(); !why.isEmpty())
            return why;
        if (m_progress && copied - reported >= kProgressStep && copied < total) {
            reported = copied;
            m_progress(table, copied, total);
        }
    }
    if (!read.error().isEmpty())
        return QStringLiteral("Tabel %1 tidak dapat dibaca dari file: %2").arg(table, read.error());
    if (const QString why = send(); !why.isEmpty())
        return why;
    const qint64 onServer =
        server.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(SqlDialect::quotedName(table))).toLongLong();
    if (copied != total || onServer != total)
        return QStringLiteral("Tabel %1: %2 baris di file, %3 tersalin ke server.").arg(table).arg(total).arg(onServer);
    m_copied.append({table, copied});
    if (m_progress)
        m_progress(table, copied, total);
    return {};
}

QString MoveToServer::setIdentities(Database& file, Database& server,
                                    const QList<std::pair<QString, QString>>& identities)
{
    const QHash<QString, qint64> given = fileSequences(file);
    for (const auto& [table, column] : identities) {
        const qint64 highest = qMax(server
                                        .scalar(QStringLiteral("SELECT max(%1) FROM %2")
                                                    .arg(SqlDialect::quotedName(column), SqlDialect::quotedName(table)))
                                        .toLongLong(),
                                    given.value(table.toLower()));
        // The next row gets highest + 1; an empty table starts again at 1.
        Statement st(server, highest > 0 ? QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, true)")
                                         : QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), 1, false)"));
        st.bindAll({table.toLower(), column.toLower()});
        if (highest > 0)
            st.bind(3, highest);
        if (!st.next())
            return QStringLiteral("Penomoran baris tabel %1 di server tidak dapat diatur: %2").arg(table, st.error());
    }
    return {};
}
