/*
 * Runs the program's statements on a PostgreSQL server through libpq. prepare rewrites the "?"
 * placeholders into $1, $2, ... with serverSql and returns a PgCursor, which keeps each bound
 * value as text (bytes in binary), runs the statement on its first step and then walks the rows of
 * the whole result held in memory. PgDriver keeps a cache of named prepared statements for its
 * connection: a text is prepared on its second run, and the cache is dropped when the schema
 * changes or a plan goes stale. Lower-case names coming back from the server get the file schema's
 * spelling through fileSpellings, and SQLSTATE codes are sorted into Database::Failure kinds.
 */
#include "db/PgDriver.h"

#include "db/EmbeddedSql.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cctype>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace {
// Type numbers of the server's built-in types (pg_type.oid), fixed across versions.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
};

// The primary message, with the detail in parentheses when there is one; with no result or an
// empty primary field, the connection's last error text, trimmed of its trailing newline.
QString messageOf(const PGresult* result, pg_conn* conn)
{
    const char* text = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!text || !*text)
        return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString message = QString::fromUtf8(text);
    if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
        message += QStringLiteral(" (") + QString::fromUtf8(detail) + QLatin1Char(')');
    return message;
}

// A result without a SQLSTATE passes an empty code to failureOf, which makes it Failure::Other.
DbError errorOf(const PGresult* result, pg_conn* conn)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return DbError{messageOf(result, conn), PgDriver::failureOf(QByteArray(state ? state : ""))};
}

// The text sent for one bound value; nullopt becomes a null pointer in run, which is SQL NULL. For
// example true gives "-1", 0.1 gives "0.10000000000000001" (17 digits, so the double reads back
// exactly) and a date gives "yyyy-MM-dd".
std::optional<QByteArray> textOf(const QVariant& v)
{
    switch (kindOf(v)) {
    case ValueKind::Null:
        return std::nullopt;
    case ValueKind::Bool:
        return QByteArray(v.toBool() ? "-1" : "0");
    case ValueKind::Integer:
        return QByteArray::number(v.toLongLong());
    case ValueKind::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case ValueKind::Date:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case ValueKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // Raw bytes; bind marks them for binary format so the server takes them unescaped.
    case ValueKind::Bytes:
        return v.toByteArray();
    case ValueKind::Text:
        break;
    }
    // Text and every other type go as UTF-8, the client_encoding that connect sets.
    return v.toString().toUtf8();
}

// Names as the file's schema spells them, keyed by their lower-case form: per table, and all
// together (a table's name, else the first table's column).
struct FileSpellings
{
    QHash<QString, QString> any;
    QHash<QString, QHash<QString, QString>> byTable;

    // A row with an empty table is a table name: it goes into any and gets an empty map in
    // byTable, so the table is known even without columns. A column goes into its table's map, and
    // into any only when no table name or earlier column has that lower-case key already, so the
    // first spelling wins.
    FileSpellings()
    {
        int count = 0;
        const EmbeddedSql::Spelling* rows = EmbeddedSql::spellings(&count);
        for (int i = 0; i < count; ++i) {
            const QString table = QString::fromLatin1(rows[i].table);
            const QString name = QString::fromLatin1(rows[i].name);
            if (table.isEmpty()) {
                any.insert(name.toLower(), name);
                byTable[name.toLower()];
                continue;
            }
            byTable[table.toLower()].insert(name.toLower(), name);
            if (!any.contains(name.toLower()))
                any.insert(name.toLower(), name);
        }
    }
};

const FileSpellings& fileSpellings()
{
    // Built once, on the first lookup, from the compiled-in spellings.
    static const FileSpellings spellings;
    return spellings;
}

class PgCursor : public DbCursor
{
public:
    // One slot per placeholder counted by serverSql; a slot never bound stays nullopt and is sent
    // as NULL.
    PgCursor(PgDriver& driver, pg_conn* conn, QByteArray sql, int parameters)
        : m_driver(driver), m_conn(conn), m_sql(std::move(sql)), m_values(static_cast<size_t>(parameters)),
          m_binary(static_cast<size_t>(parameters), false)
    {
    }
    ~PgCursor() override { PQclear(m_result); }

    // Positions are 1-based: with two placeholders, position 3 (or 0) sets the error and returns
    // false.
    bool bind(int position, const QVariant& v) override
    {
        if (position < 1 || position > static_cast<int>(m_values.size())) {
            m_error = DbError{QStringLiteral("parameter %1 di luar jangkauan").arg(position), Database::Failure::Other};
            return false;
        }
        m_values[static_cast<size_t>(position - 1)] = textOf(v);
        // Bytes travel as they are; the server reads them as the bytea they are bound to.
        m_binary[static_cast<size_t>(position - 1)] = kindOf(v) == ValueKind::Bytes;
        return true;
    }

    // The first step runs the statement; later steps move m_row through rows already fetched. A
    // command without rows has zero tuples and gives Done at once. After a failed run m_result
    // stays null, so another step would run the statement again.
    Step step() override
    {
        if (!m_result && !run())
            return Step::Failed;
        if (m_row + 1 < PQntuples(m_result)) {
            ++m_row;
            return Step::Row;
        }
        return Step::Done;
    }

    // Drops the result and every bound value, so a rerun sends NULL for any value not bound again.
    void reset() override
    {
        PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        for (auto& v : m_values)
            v.reset();
        m_error = {};
    }

    int columnCount() const override { return m_result ? PQnfields(m_result) : 0; }
    // The server folds unquoted names to lower case; fileSpelling gives back the file schema's
    // spelling, or the name unchanged when it is unknown.
    QString columnName(int column) const override
    {
        return m_result ? PgDriver::fileSpelling(QString::fromUtf8(PQfname(m_result, column))) : QString();
    }

    // No result, no current row (m_row is -1 before the first step) or a NULL value all give an
    // invalid QVariant.
    QVariant value(int column) const override
    {
        if (!m_result || m_row < 0 || PQgetisnull(m_result, m_row, column))
            return {};
        const char* text = PQgetvalue(m_result, m_row, column);
        switch (PQftype(m_result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return QVariant(QByteArray(text).toLongLong());
        case kBool:
            // Comparisons give 1 and 0 on the file.
            return QVariant(static_cast<qlonglong>(text[0] == 't' ? 1 : 0));
        case kFloat4:
        case kFloat8:
            return QVariant(QByteArray(text).toDouble());
        // A whole numeric becomes an integer, anything else a double: "150000" gives 150000,
        // "12.5" gives 12.5.
        case kNumeric: {
            const QByteArray n(text);
            bool whole = false;
            const qlonglong i = n.toLongLong(&whole);
            return whole ? QVariant(i) : QVariant(n.toDouble());
        }
        // Results come in text format, so bytea arrives escaped; PQunescapeBytea decodes it into a
        // libpq buffer that is copied and then freed.
        case kBytea: {
            size_t length = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
            const QByteArray b(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
            PQfreemem(bytes);
            return QVariant(b);
        }
        // Text, dates, timestamps and every other type come as UTF-8 of the value's stored length.
        default:
            return QVariant(QString::fromUtf8(text, PQgetlength(m_result, m_row, column)));
        }
    }

    bool isNull(int column) const override { return !m_result || m_row < 0 || PQgetisnull(m_result, m_row, column); }

    // Null is answered as a null view. Numbers, booleans and bytea answer false, so text() goes
    // through value() and toText, which, for example, writes a whole double without a fraction.
    // Other values are a view into the result's memory, which lasts until reset or destruction
    // clears it.
    bool utf8(int column, QByteArrayView* bytes) const override
    {
        if (isNull(column)) {
            *bytes = {};
            return true;
        }
        switch (PQftype(m_result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
        case kBool:
        case kFloat4:
        case kFloat8:
        case kNumeric:
        case kBytea:
            return false;
        default:
            *bytes = QByteArrayView(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
            return true;
        }
    }

    DbError error() const override { return m_error; }

private:
    // The arrays libpq reads: a null pointer is NULL, and a length is only read for a binary
    // value.
    bool run()
    {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (size_t i = 0; i < m_values.size(); ++i) {
            values.push_back(m_values[i] ? m_values[i]->constData() : nullptr);
            lengths.push_back(m_values[i] ? static_cast<int>(m_values[i]->size()) : 0);
            formats.push_back(m_binary[i] ? 1 : 0);
        }
        // preparedName gives a name (cached or just prepared), an empty name for an unnamed run,
        // or, through failedPreparing, the failed PQprepare result.
        PGresult* failedPreparing = nullptr;
        const QByteArray name = m_driver.preparedName(m_sql, static_cast<int>(values.size()), &failedPreparing);
        // A failed prepare's result becomes this statement's result, so the status check below
        // reports its error and no unnamed run follows.
        if (failedPreparing)
            m_result = failedPreparing;
        else if (!name.isEmpty())
            m_result = PQexecPrepared(m_conn, name.constData(), static_cast<int>(values.size()), values.data(),
                                      lengths.data(), formats.data(), 0);
        // A plan prepared before another program changed the table's columns: prepared again.
        if (!name.isEmpty() && PQresultStatus(m_result) == PGRES_FATAL_ERROR &&
            QByteArray(PQresultErrorField(m_result, PG_DIAG_SQLSTATE)) == "0A000" &&
            PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            // The whole cache goes, on the server too, and a null result sends the statement down
            // the unnamed path below.
            PQclear(m_result);
            m_driver.forgetPrepared();
            m_result = nullptr;
        }
        // Unnamed run: a null type array lets the server infer each parameter's type; the last
        // argument asks for text results.
        if (!m_result)
            m_result = PQexecParams(m_conn, m_sql.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                                    lengths.data(), formats.data(), 0);
        // TUPLES_OK for rows, COMMAND_OK for other commands; any other status becomes m_error with
        // no result kept.
        const ExecStatusType status = PQresultStatus(m_result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            m_error = errorOf(m_result, m_conn);
            PQclear(m_result);
            m_result = nullptr;
            return false;
        }
        // The server answers COMMIT with ROLLBACK when a statement of the transaction failed:
        // nothing was written, and that is a failure, not a success.
        if (QByteArray(PQcmdStatus(m_result)) == "ROLLBACK" && m_sql.trimmed().toUpper() == "COMMIT") {
            m_error = DbError{QStringLiteral("transaksi dibatalkan: sebuah perintah di dalamnya gagal"),
                              Database::Failure::Other};
            PQclear(m_result);
            m_result = nullptr;
            return false;
        }
        // Like the file's count, the number of rows the last INSERT, UPDATE or DELETE touched.
        const QByteArray command(PQcmdStatus(m_result));
        if (command.startsWith("INSERT") || command.startsWith("UPDATE") || command.startsWith("DELETE"))
            m_driver.noteChanges(QByteArray(PQcmdTuples(m_result)).toInt());
        return true;
    }

    PgDriver& m_driver;
    pg_conn* m_conn;
    QByteArray m_sql;
    // One text per placeholder; nullopt is NULL.
    std::vector<std::optional<QByteArray>> m_values;
    // True where the value is bytes and travels in binary format.
    std::vector<bool> m_binary;
    PGresult* m_result = nullptr;
    // -1 until the first step moves onto the first row.
    int m_row = -1;
    DbError m_error;
};
} // namespace

// Copies the statement, turning each "?" outside string literals, double-quoted names, comments
// and dollar-quoted bodies into $1, $2, ... in order, and counts them. For example "x = ? AND y =
// '?'" becomes "x = $1 AND y = '?'" with a count of 1. A "$1" already in the text passes through,
// since a digit cannot start a dollar tag.
QString PgDriver::serverSql(const QString& sql, int* parameterCount)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype size = sql.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = sql.at(i);
        // Appends sql[i, end) and sets i to end - 1, so the loop's ++i lands on end.
        auto copyUntil = [&](qsizetype end) {
            out += sql.mid(i, end - i);
            i = end - 1;
        };
        if (c == QLatin1Char('\'')) {
            // A literal ends at a quote that is not doubled.
            qsizetype j = i + 1;
            // A doubled quote is part of the literal and both are skipped: 'it''s' is copied
            // whole. An unterminated literal runs to the end of the text.
            while (j < size &&
                   !(sql.at(j) == QLatin1Char('\'') && (j + 1 >= size || sql.at(j + 1) != QLatin1Char('\''))))
                j += sql.at(j) == QLatin1Char('\'') ? 2 : 1;
            copyUntil(qMin(j + 1, size));
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < size && !(sql.at(j) == QLatin1Char('"') && (j + 1 >= size || sql.at(j + 1) != QLatin1Char('"'))))
                j += sql.at(j) == QLatin1Char('"') ? 2 : 1;
            // A quoted name is lower-cased whole, quotes included, so "Nama" becomes "nama" and
            // matches the server's folded spelling of the unquoted name.
            out += sql.mid(i, qMin(j + 1, size) - i).toLower();
            i = qMin(j + 1, size) - 1;
        } else if (c == QLatin1Char('-') && i + 1 < size && sql.at(i + 1) == QLatin1Char('-')) {
            // The line comment is copied up to its newline; the newline itself is copied as an
            // ordinary character.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? size : end);
        } else if (c == QLatin1Char('/') && i + 1 < size && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? size : end + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))) {
            // A dollar-quoted body ($$ ... $$ or $tag$ ... $tag$) is copied as it is.
            qsizetype j = i + 1;
            while (j < size && (sql.at(j).isLetter() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // Only "$$" or "$tag$" opens a body, which is copied through its matching closing tag,
            // or to the end when that tag never comes.
            if (j < size && sql.at(j) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? size : end + tag.size());
            } else {
                out += c;
            }
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    if (parameterCount)
        *parameterCount = n;
    return out;
}

// With a known table, the name is looked up among that table's columns only and comes back
// unchanged when absent there; otherwise the whole-schema map is used. The lookup takes the name
// as given, so it matches only in lower case, which is how the server returns unquoted names.
QString PgDriver::fileSpelling(const QString& name, const QString& table)
{
    const FileSpellings& spellings = fileSpellings();
    if (!table.isEmpty()) {
        const auto t = spellings.byTable.constFind(table.toLower());
        if (t != spellings.byTable.cend())
            return t->value(name, name);
    }
    return spellings.any.value(name, name);
}

// Only keywords that carry a non-empty value are copied. On failure libpq's message is used, or an
// out-of-memory text when libpq gives none.
bool PgDriver::parseConninfo(const QString& conninfo, QMap<QString, QString>* values, QString* error)
{
    char* why = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &why);
    if (!options) {
        *error = QStringLiteral("Koneksi server tidak dapat dibaca: %1")
                     .arg(why ? QString::fromUtf8(why).trimmed() : QStringLiteral("kehabisan memori"));
        PQfreemem(why);
        return false;
    }
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val && *o->val)
            values->insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return true;
}

Database::Failure PgDriver::failureOf(const QByteArray& sqlState)
{
    if (sqlState == "55P03" || sqlState == "40P01" || sqlState == "40001") // lock, deadlock, serialization
        return Database::Failure::Locked;
    if (sqlState == "53100") // disk full
        return Database::Failure::DiskFull;
    if (sqlState == "25006" || sqlState == "42501") // read-only transaction, no privilege
        return Database::Failure::ReadOnly;
    // 23505 is unique_violation.
    if (sqlState == "23505")
        return Database::Failure::Unique;
    return Database::Failure::Other;
}

// Empty values are left out so libpq falls back to its own defaults for them. The last argument
// (expand_dbname) is what lets a "dbname" value be a whole connection string. client_encoding and
// application_name are added after the caller's keywords.
std::unique_ptr<PgDriver> PgDriver::connect(const Params& params, int busyTimeoutMs, DbError* error)
{
    std::vector<QByteArray> keys, values;
    for (const auto& [k, v] : params) {
        if (v.isEmpty())
            continue;
        keys.push_back(k.toUtf8());
        values.push_back(v.toUtf8());
    }
    // Application name and encoding are the program's, whatever the server's defaults.
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("application_name");
    values.push_back("pabeka");
    // k and v point into keys and values, which outlive the call; each array ends with a null
    // entry.
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    // A connection that failed is still finished, to release what libpq allocated for it.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error->message =
            conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("libpq kehabisan memori");
        error->failure = Database::Failure::Other;
        PQfinish(conn);
        return nullptr;
    }
    // If the session settings fail, the unique_ptr destroys the driver, and its destructor closes
    // the connection.
    std::unique_ptr<PgDriver> driver(new PgDriver(conn));
    // Dates come back as the file writes them; notices (e.g. of an implicit index) stay off stderr.
    if (!driver->execScript(QStringLiteral("SET DateStyle = ISO; SET client_min_messages = warning"), error))
        return nullptr;
    // The busy timeout becomes the server's lock_timeout.
    driver->setBusyTimeout(busyTimeoutMs);
    return driver;
}

PgDriver::~PgDriver()
{
    PQfinish(m_conn);
}

// Nothing reaches the server here: a lost connection fails at once, and otherwise the statement
// first runs on the cursor's first step.
std::unique_ptr<DbCursor> PgDriver::prepare(const QString& sql, DbError* error)
{
    if (PQstatus(m_conn) != CONNECTION_OK) {
        *error = DbError{QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), Database::Failure::Other};
        return nullptr;
    }
    int parameters = 0;
    const QByteArray text = serverSql(sql, &parameters).toUtf8();
    return std::make_unique<PgCursor>(*this, m_conn, text, parameters);
}

namespace {
// Statements that are run unnamed every time: those that change the schema or the session's
// state, whose plans must not outlive them, and transaction control, which nothing plans.
bool neverPrepared(const QByteArray& sql)
{
    // A keyword matches only when it ends the head or is followed by something other than a letter
    // or digit: "SET x" matches SET, "SETTLE" would not. The head is the first ten characters,
    // upper-cased.
    static const char* const kinds[] = {"BEGIN",  "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "SET",    "RESET",
                                        "CREATE", "ALTER",  "DROP",     "TRUNCATE",  "COMMENT", "LOCK",   "GRANT",
                                        "REVOKE", "VACUUM", "ANALYZE",  "COPY",      "DO",      "DISCARD"};
    const QByteArray head = sql.trimmed().left(10).toUpper();
    for (const char* kind : kinds)
        if (head.startsWith(kind) && (head.size() == qsizetype(qstrlen(kind)) || !std::isalnum(head.at(qstrlen(kind)))))
            return true;
    return false;
}

bool changesSchema(const QByteArray& sql)
{
    // Eight characters are enough for the longest keyword, TRUNCATE.
    const QByteArray head = sql.trimmed().left(8).toUpper();
    return head.startsWith("CREATE") || head.startsWith("ALTER") || head.startsWith("DROP") ||
           head.startsWith("TRUNCATE") || head.startsWith("DO");
}
} // namespace

// A schema change empties the cache and runs unnamed; a known text gets its name back. Otherwise
// nothing is prepared while the cache is full, for the kinds neverPrepared lists, for text with
// ";" (several statements) or inside a failed transaction. The first run of a text is counted and
// runs unnamed; the second prepares it as "pabeka_1", "pabeka_2", and so on.
QByteArray PgDriver::preparedName(const QByteArray& sql, int parameters, pg_result** failed)
{
    *failed = nullptr;
    if (changesSchema(sql)) {
        forgetPrepared();
        return {};
    }
    if (const auto known = m_prepared.constFind(sql); known != m_prepared.cend())
        return *known;
    // Statement texts that differ by their values (lists of keys, made-up names) would fill the
    // cache; past these sizes statements run unnamed.
    constexpr int kMostPrepared = 512;
    constexpr int kMostCounted = 4096;
    if (m_prepared.size() >= kMostPrepared || neverPrepared(sql) || sql.contains(';') ||
        PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return {};
    // The run counts are cleared all at once when 4096 different texts are being counted.
    if (m_runs.size() >= kMostCounted)
        m_runs.clear();
    if (++m_runs[sql] < 2)
        return {};
    const QByteArray name = "pabeka_" + QByteArray::number(++m_nextName);
    PGresult* prepared = PQprepare(m_conn, name.constData(), sql.constData(), parameters, nullptr);
    // The failed result is handed to the caller, which reports it and clears it.
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
        *failed = prepared;
        return {};
    }
    PQclear(prepared);
    // A prepared text needs no count anymore.
    m_runs.remove(sql);
    m_prepared.insert(sql, name);
    return name;
}

// m_nextName is left as it is, so names already deallocated are never handed out again.
void PgDriver::forgetPrepared()
{
    m_runs.clear();
    if (m_prepared.isEmpty())
        return;
    m_prepared.clear();
    // Outside a failed transaction; inside one the server forgets nothing, and the names are
    // never used again either way.
    if (PQtransactionStatus(m_conn) != PQTRANS_INERROR)
        PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
}

// The schema check looks for the keywords anywhere in the upper-cased text, a string literal
// included. PQexec runs every statement of the script and returns the status of the last one; an
// empty script gives EMPTY_QUERY, which counts as success.
bool PgDriver::execScript(const QString& sql, DbError* error)
{
    const QString upper = sql.toUpper();
    if (upper.contains(QLatin1String("CREATE ")) || upper.contains(QLatin1String("ALTER ")) ||
        upper.contains(QLatin1String("DROP ")))
        forgetPrepared();
    PGresult* result = PQexec(m_conn, serverSql(sql).toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
    if (!ok)
        *error = errorOf(result, m_conn);
    PQclear(result);
    return ok;
}

// Inside a failed transaction the server refuses every query, so 0 is returned without asking.
// lastval() fails when the session has drawn no sequence value yet, which also gives 0.
qint64 PgDriver::lastInsertRowId()
{
    // Every table has an identity column (rowid, or User_id for the users), so the value the
    // session drew last is the new row's.
    if (inTransaction() && PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return 0;
    PGresult* result = PQexec(m_conn, "SELECT lastval()");
    qint64 id = 0;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1)
        id = QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    PQclear(result);
    return id;
}

bool PgDriver::inTransaction() const
{
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    // ACTIVE, a command still running, counts as inside a transaction.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// A number without a unit is milliseconds to the server, so 5000 waits five seconds for a lock; a
// failure to set it is not reported.
void PgDriver::setBusyTimeout(int milliseconds)
{
    DbError ignored;
    execScript(QStringLiteral("SET lock_timeout = %1").arg(milliseconds), &ignored);
}
