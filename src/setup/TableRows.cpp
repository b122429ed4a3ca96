#include "setup/TableRows.h"

#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace TableRows {
namespace {
// How often a long table reports its progress, in rows.
constexpr qint64 kProgressStep = 20000;

// The server's row number column; USER_LIST numbers its rows in User_id instead.
const QString kRowid = QStringLiteral("rowid");

QString engineName(Database& db)
{
    return db.isServer() ? QStringLiteral("server") : QStringLiteral("file");
}

// The INSERT of a batch of rows into `table` on a server: its one value is the rows as a JSON
// array of objects keyed by the columns' names, which the server turns into rows of the table's
// own types (a value it cannot take, such as a text where a number belongs, fails the
// statement). One value per statement, however many rows: a statement of many bound values
// costs the server more to take apart than its rows cost to store. The JSON is bound as bytes,
// so it travels as it is.
QString serverInsertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, CAST(? AS json))")
        .arg(SqlDialect::quotedName(table), SqlDialect::quotedNames(columns).join(u','));
}

QString fileInsertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(SqlDialect::quotedName(table), SqlDialect::quotedNames(columns).join(u','),
             QStringList(columns.size(), QStringLiteral("?")).join(u','));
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
    if (!server.isServer())
        return identities;
    Statement st(server, QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                                        "table_schema = current_schema() AND is_identity = 'YES'"));
    while (st.next())
        identities.insert(st.text(0).toLower(), st.text(1));
    return identities;
}

// Rows sent to the server in one statement: up to about 100,000 values (a few megabytes of
// JSON), fewer rows for tables with many columns.
int rowsPerStatement(int columns)
{
    constexpr int kValues = 100000;
    constexpr int kRows = 1000;
    return qBound(1, kValues / qMax(1, columns), kRows);
}

// True when a table of the file has a column of its own that is its rowid (an INTEGER PRIMARY
// KEY): a row number written beside that column would overwrite the column's value.
bool hasRowidColumn(Database& file, const QString& table)
{
    Statement st(file, QStringLiteral("PRAGMA table_info(%1)").arg(SqlDialect::quotedName(table)));
    int keys = 0;
    bool integer = false;
    while (st.next()) {
        if (st.value(QStringLiteral("pk")).toInt() > 0) {
            ++keys;
            integer = st.text(st.columnIndex(QStringLiteral("type")))
                          .compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    return keys == 1 && integer;
}

qint64 rowCount(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(SqlDialect::quotedName(table))).toLongLong();
}
} // namespace

Reader::Reader(Database& db) : m_db(db), m_identities(identityColumns(db)) {}

QList<Shape> Reader::tables()
{
    QList<Shape> shapes;
    for (const QString& table : m_db.tables()) {
        // The file numbers every row; the server those of the tables with a rowid column.
        const bool numbered =
            !m_db.isServer() || m_identities.value(table.toLower()).compare(kRowid, Qt::CaseInsensitive) == 0;
        shapes.append({table, m_db.columns(table), numbered});
    }
    return shapes;
}

qint64 Reader::count(const Shape& table)
{
    return rowCount(m_db, table.name);
}

QString Reader::read(const Shape& table, const RowSink& sink)
{
    const QString columns = SqlDialect::quotedNames(table.columns).join(u',');
    Statement st(
        m_db,
        table.numbered
            ? QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(columns, SqlDialect::quotedName(table.name))
            : QStringLiteral("SELECT 0, %1 FROM %2").arg(columns, SqlDialect::quotedName(table.name)));
    const int width = static_cast<int>(table.columns.size());
    while (st.next()) {
        QVariantList values;
        values.reserve(width);
        for (int c = 1; c <= width; ++c)
            values << st.value(c);
        if (const QString why = sink(st.value(0).toLongLong(), values); !why.isEmpty())
            return why;
    }
    if (!st.error().isEmpty())
        return QStringLiteral("Tabel %1 tidak dapat dibaca dari %2: %3").arg(table.name, engineName(m_db), st.error());
    return {};
}

Numbering Reader::numbering()
{
    Numbering given;
    if (m_db.isServer()) {
        // A sequence not used yet has no last value.
        for (auto it = m_identities.cbegin(); it != m_identities.cend(); ++it) {
            Statement st(m_db, QStringLiteral("SELECT coalesce(s.last_value, 0) FROM pg_sequences s WHERE "
                                              "(quote_ident(s.schemaname) || '.' || quote_ident(s.sequencename))"
                                              "::regclass = pg_get_serial_sequence(?, ?)::regclass"));
            st.bindAll({it.key(), it.value().toLower()});
            if (st.next() && st.value(0).toLongLong() > 0)
                given.insert(it.key(), st.value(0).toLongLong());
        }
        return given;
    }
    if (m_db.lookup(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")) !=
        QLatin1String("1"))
        return given;
    Statement st(m_db, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (st.next())
        given.insert(st.text(0).toLower(), st.value(1).toLongLong());
    return given;
}

Writer::Writer(Database& target, const Shape& source) : m_target(target), m_shape(source) {}

Writer::~Writer() = default;

QString Writer::begin()
{
    const QString where = m_target.isServer() ? QStringLiteral("server") : QStringLiteral("database tujuan");
    // Rows the target has no place for would be left behind.
    if (!m_target.hasTable(m_shape.name))
        return QStringLiteral("Tabel %1 tidak dikenal oleh susunan database %2.")
            .arg(m_shape.name, m_target.isServer() ? QStringLiteral("server") : QStringLiteral("tujuan"));
    const QStringList present = m_target.columns(m_shape.name);
    QStringList missing;
    for (const QString& column : m_shape.columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            missing << column;
    }
    if (!missing.isEmpty())
        return QStringLiteral("Kolom %1 tabel %2 tidak ada di %3.")
            .arg(missing.join(QStringLiteral(", ")), m_shape.name, where);
    // The file takes a row's number in its rowid, unless a column of the table is its rowid (the
    // number is among the values then); a server only in a rowid column of its own (a table
    // numbered by a column of its own, USER_LIST's User_id, has that among its columns).
    m_withRowNumber =
        m_shape.numbered &&
        (m_target.isServer()
             ? identityColumns(m_target).value(m_shape.name.toLower()).compare(kRowid, Qt::CaseInsensitive) == 0
             : !hasRowidColumn(m_target, m_shape.name));
    m_targets = m_withRowNumber ? m_shape.columns + QStringList{kRowid} : m_shape.columns;
    if (m_target.isServer()) {
        m_perStatement = rowsPerStatement(static_cast<int>(m_targets.size()));
        // The server's column names, lower case, as the keys of each row's JSON object.
        for (const QString& column : m_targets) {
            QByteArray key;
            appendJsonString(key, column.toLower().toUtf8());
            m_keys << key + ':';
        }
        m_insert = std::make_unique<Statement>(m_target, serverInsertSql(m_shape.name, m_targets));
    } else {
        m_insert = std::make_unique<Statement>(m_target, fileInsertSql(m_shape.name, m_targets));
    }
    // The shipped rows the layout came with give way to the source's.
    if (!m_target.exec(QStringLiteral("DELETE FROM %1").arg(SqlDialect::quotedName(m_shape.name))))
        return QStringLiteral("Tabel %1 di %2 tidak dapat dikosongkan: %3")
            .arg(m_shape.name, where, m_target.lastError());
    return {};
}

QString Writer::add(qint64 rowNumber, const QVariantList& values)
{
    const QString where = m_target.isServer() ? QStringLiteral("server") : QStringLiteral("database tujuan");
    ++m_added;
    if (m_target.isServer()) {
        for (qsizetype c = 0; c < values.size(); ++c) {
            const QVariant& value = values.at(c);
            // The server keeps text only as UTF-8: other bytes would arrive changed.
            if (value.typeId() == QMetaType::QByteArray && !value.toByteArray().isValidUtf8())
                return QStringLiteral("Tabel %1, baris dengan rowid %2, kolom %3 berisi data biner yang tidak dapat "
                                      "disimpan sebagai teks di server.")
                    .arg(m_shape.name)
                    .arg(rowNumber)
                    .arg(m_shape.columns.at(c));
        }
        QVariantList row = values;
        if (m_withRowNumber)
            row << rowNumber;
        m_batch << row;
        m_rowNumbers << rowNumber;
        return m_batch.size() < m_perStatement ? QString() : send();
    }
    m_insert->reset();
    m_insert->bindAll(values);
    if (m_withRowNumber)
        m_insert->bind(static_cast<int>(values.size()) + 1, rowNumber);
    if (!m_insert->exec())
        return QStringLiteral("Tabel %1, baris dengan rowid %2 ditolak %3: %4")
            .arg(m_shape.name)
            .arg(rowNumber)
            .arg(where, m_insert->error());
    ++m_written;
    return {};
}

// Sends the rows gathered so far in one statement. When the server refuses it, the rows are sent
// again one by one to name the one it refuses.
QString Writer::send()
{
    if (m_batch.isEmpty())
        return {};
    {
        Transaction step(m_target);
        m_insert->reset();
        m_insert->bind(1, jsonRows(m_keys, m_batch));
        if (step.ok() && m_insert->exec() && m_target.changes() == m_batch.size() && step.commit()) {
            m_written += m_batch.size();
            m_batch.clear();
            m_rowNumbers.clear();
            return {};
        }
    }
    for (qsizetype i = 0; i < m_batch.size(); ++i) {
        Transaction one(m_target);
        Statement single(m_target, serverInsertSql(m_shape.name, m_targets));
        single.bind(1, jsonRows(m_keys, {m_batch.at(i)}));
        if (!single.exec())
            return QStringLiteral("Tabel %1, baris dengan rowid %2 ditolak server: %3")
                .arg(m_shape.name)
                .arg(m_rowNumbers.at(i))
                .arg(single.error());
    }
    return QStringLiteral("Tabel %1, baris dengan rowid %2 sampai %3 tidak dapat disalin: %4")
        .arg(m_shape.name)
        .arg(m_rowNumbers.constFirst())
        .arg(m_rowNumbers.constLast())
        .arg(m_target.lastError());
}

QString Writer::finish()
{
    if (const QString why = send(); !why.isEmpty())
        return why;
    const qint64 stored = rowCount(m_target, m_shape.name);
    if (m_written != m_added || stored != m_added)
        return QStringLiteral("Tabel %1: %2 baris dibaca, %3 tersimpan di %4.")
            .arg(m_shape.name)
            .arg(m_added)
            .arg(stored)
            .arg(m_target.isServer() ? QStringLiteral("server") : QStringLiteral("database tujuan"));
    return {};
}

QString Writer::continueNumbering(Database& target, const Numbering& given)
{
    if (!target.isServer()) {
        // AUTOINCREMENT tables keep the highest number they gave in sqlite_sequence; the rows just
        // written put theirs there, a number given and removed since is put back.
        if (target.lookup(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")) !=
            QLatin1String("1"))
            return {};
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            if (!target.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = ? AND seq < ?"),
                             {it.value(), it.key(), it.value()}))
                return QStringLiteral("Penomoran baris tabel %1 tidak dapat diatur: %2")
                    .arg(it.key(), target.lastError());
        }
        return {};
    }
    const QHash<QString, QString> identities = identityColumns(target);
    for (auto it = identities.cbegin(); it != identities.cend(); ++it) {
        const QString table = it.key();
        const QString column = it.value();
        const qint64 highest = qMax(target
                                        .scalar(QStringLiteral("SELECT max(%1) FROM %2")
                                                    .arg(SqlDialect::quotedName(column), SqlDialect::quotedName(table)))
                                        .toLongLong(),
                                    given.value(table));
        // The next row gets highest + 1; an empty table starts again at 1.
        Statement st(target, highest > 0 ? QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, true)")
                                         : QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), 1, false)"));
        st.bindAll({table, column.toLower()});
        if (highest > 0)
            st.bind(3, highest);
        if (!st.next())
            return QStringLiteral("Penomoran baris tabel %1 di server tidak dapat diatur: %2").arg(table, st.error());
    }
    return {};
}

QString copyAll(Reader& source, Database& target, const Progress& progress)
{
    for (const Shape& table : source.tables()) {
        Writer writer(target, table);
        if (const QString why = writer.begin(); !why.isEmpty())
            return why;
        const qint64 total = source.count(table);
        qint64 reported = 0;
        const QString why = source.read(table, [&](qint64 rowNumber, const QVariantList& values) {
            if (const QString refused = writer.add(rowNumber, values); !refused.isEmpty())
                return refused;
            if (progress && writer.written() - reported >= kProgressStep && writer.written() < total) {
                reported = writer.written();
                progress(table.name, reported, total);
            }
            return QString();
        });
        if (!why.isEmpty())
            return why;
        if (const QString unfinished = writer.finish(); !unfinished.isEmpty())
            return unfinished;
        if (progress)
            progress(table.name, writer.written(), total);
    }
    return Writer::continueNumbering(target, source.numbering());
}
} // namespace TableRows
