// The anchors of scripts/bench: the same work as the program's benches done straight on SQLCipher,
// with the program's settings (4 KiB cipher pages, write-ahead log, a sync at every commit, the
// same page cache) and nothing of the program in between. Only the engine's work is timed: rows
// are read from the program's database into memory beforehand.
//
//   bench_anchor insert   SOURCE.db TARGET.db KEY [FIRST_SLIP FIRST_RESPONSE]
//       SSPCP and RESPON rows of SOURCE (from those rowids on) inserted into TARGET in one
//       transaction; TARGET gets SOURCE's tables and indexes (without the program's CHECK rules)
//       when it is new.
//   bench_anchor responses DB KEY FIRST_RESPON_ROWID
//       The RESPON rows of DB from that rowid on inserted again, each with the slip updates a
//       stored response makes, in one transaction (rolled back, so it can run again).
//   bench_anchor write    FILE
//       The bytes of FILE written sequentially to a new file beside it.
//   bench_anchor backup   DB KEY FROM TO OUT
//       The slips of a known payment code received from FROM to TO (yyyy-MM-dd, both included)
//       read in order of receipt, each with its responses newest first, written to OUT as the
//       lines of a backup file: every value followed by "|", lines ended by CR LF, numbers with
//       "," before decimals, stored dates day first (as a backup writes them, without its checks).
//   bench_anchor open     DB KEY           open, key and first read, as the program opens its file
//   bench_anchor save     DB KEY           one slip row, a log row and a setting in one commit
//   bench_anchor form     DB KEY           the slip count and the newest slip, as the entry form opens
//   bench_anchor edifact  DB KEY           the READY rowids in list order and the first 100 rows
//
// Prints "ANCHOR <milliseconds>" (fractional) on success.
#include <sqlcipher/sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Value = std::variant<std::monostate, long long, double, std::string>;
using Row = std::vector<Value>;

[[noreturn]] void die(sqlite3* db, const std::string& what)
{
    std::fprintf(stderr, "bench_anchor: %s: %s\n", what.c_str(), db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench_anchor: %s: %s\n", sql.substr(0, 120).c_str(), err ? err : "?");
        std::exit(1);
    }
}

sqlite3* open(const std::string& path, const std::string& key)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        die(db, "open " + path);
    sqlite3_key(db, key.data(), int(key.size()));
    exec(db, "PRAGMA cipher_page_size = 4096");
    exec(db, "SELECT count(*) FROM sqlite_master");
    exec(db, "PRAGMA cache_size = -32768");
    exec(db, "PRAGMA temp_store = MEMORY");
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = FULL");
    return db;
}

struct Stmt
{
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* d, const std::string& sql) : db(d)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            die(db, "prepare " + sql.substr(0, 120));
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool step()
    {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            die(db, "step");
        return false;
    }
    void run()
    {
        step();
        sqlite3_reset(st);
    }
    Row row() const
    {
        Row r;
        const int n = sqlite3_column_count(st);
        r.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                r.emplace_back(static_cast<long long>(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                r.emplace_back(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                r.emplace_back(std::monostate{});
                break;
            default:
                r.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                           sqlite3_column_bytes(st, i)));
            }
        }
        return r;
    }
    void bind(const Row& r, int skip = 0)
    {
        for (int i = skip; i < int(r.size()); ++i) {
            const int at = i - skip + 1;
            if (const auto* n = std::get_if<long long>(&r[i]))
                sqlite3_bind_int64(st, at, *n);
            else if (const auto* d = std::get_if<double>(&r[i]))
                sqlite3_bind_double(st, at, *d);
            else if (const auto* s = std::get_if<std::string>(&r[i]))
                sqlite3_bind_text(st, at, s->data(), int(s->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, at);
        }
    }
};

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& table)
{
    std::vector<std::string> names;
    Stmt st(db, "PRAGMA table_info(" + table + ")");
    while (st.step())
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1)));
    return names;
}

std::string joined(const std::vector<std::string>& parts, const std::string& glue, const std::string& around = "")
{
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i)
        s += (i ? glue : "") + around + parts[i] + around;
    return s;
}

std::string marks(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i ? ",?" : "?";
    return s;
}

// The tables with their declared types and the program's indexes, but none of its rules.
void copyLayout(sqlite3* from, sqlite3* to, const std::string& table)
{
    std::string columns;
    Stmt info(from, "PRAGMA table_info(" + table + ")");
    while (info.step()) {
        columns += columns.empty() ? "" : ",";
        columns += std::string("\"") + reinterpret_cast<const char*>(sqlite3_column_text(info.st, 1)) + "\" " +
                   reinterpret_cast<const char*>(sqlite3_column_text(info.st, 2));
        if (sqlite3_column_type(info.st, 4) != SQLITE_NULL)
            columns += std::string(" DEFAULT (") + reinterpret_cast<const char*>(sqlite3_column_text(info.st, 4)) + ")";
    }
    exec(to, "CREATE TABLE " + table + " (" + columns + ")");
    Stmt indexes(from,
                 "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='" + table + "' AND sql IS NOT NULL");
    while (indexes.step())
        exec(to, reinterpret_cast<const char*>(sqlite3_column_text(indexes.st, 0)));
}

int insertRows(const std::string& source, const std::string& target, const std::string& key, long long firstSlip,
               long long firstResponse)
{
    sqlite3* from = open(source, key);
    sqlite3* to = open(target, key);
    bool fresh = true;
    {
        Stmt has(to, "SELECT count(*) FROM sqlite_master WHERE name='SSPCP'");
        has.step();
        fresh = sqlite3_column_int(has.st, 0) == 0;
    }
    double total = 0;
    exec(to, "BEGIN");
    for (const std::string table : {"SSPCP", "RESPON"}) {
        if (fresh)
            copyLayout(from, to, table);
        const auto names = columnsOf(from, table);
        Stmt insert(to, "INSERT INTO " + table + " (" + joined(names, ",", "\"") + ") VALUES (" + marks(names.size()) +
                            ")");
        // Read a slice, then time its insert: memory stays small at a million rows.
        long long after = (table == "SSPCP" ? firstSlip : firstResponse) - 1;
        for (;;) {
            std::vector<Row> rows;
            {
                Stmt read(from, "SELECT rowid, * FROM " + table + " WHERE rowid > " + std::to_string(after) +
                                    " ORDER BY rowid LIMIT 20000");
                while (read.step())
                    rows.push_back(read.row());
            }
            if (rows.empty())
                break;
            after = std::get<long long>(rows.back()[0]);
            const auto start = Clock::now();
            for (const Row& r : rows) {
                insert.bind(r, 1);
                insert.run();
            }
            total += millisSince(start);
        }
    }
    const auto start = Clock::now();
    exec(to, "COMMIT");
    total += millisSince(start);
    sqlite3_close(from);
    sqlite3_close(to);
    std::printf("ANCHOR %.3f\n", total);
    return 0;
}

int responses(const std::string& path, const std::string& key, long long first)
{
    sqlite3* db = open(path, key);
    const auto names = columnsOf(db, "RESPON");
    std::vector<Row> rows;
    {
        Stmt read(db, "SELECT * FROM RESPON WHERE rowid >= " + std::to_string(first) + " ORDER BY rowid");
        while (read.step())
            rows.push_back(read.row());
    }
    size_t refAt = 0, kindAt = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "NOM_REF")
            refAt = i;
        if (names[i] == "JEN_RES")
            kindAt = i;
    }
    const auto start = Clock::now();
    exec(db, "BEGIN");
    {
        Stmt insert(db, "INSERT INTO RESPON (" + joined(names, ",", "\"") + ") VALUES (" + marks(names.size()) + ")");
        const std::string slip = " WHERE CAR=? AND KOD_BANK||LOK_BANK||REF_BANK||strftime('%Y%m%d',TAN_RB)=?";
        Stmt kind(db, "UPDATE SSPCP SET JEN_RES=?" + slip);
        Stmt reject(db, "UPDATE SSPCP SET TRA='REJECT'" + slip);
        for (const Row& r : rows) {
            insert.bind(r);
            insert.run();
            const std::string ref = std::get<std::string>(r[refAt]);
            const std::string ymd = ref.substr(ref.size() - 8);
            const std::string car =
                ref.substr(0, ref.size() - 8) + ymd.substr(6, 2) + ymd.substr(4, 2) + ymd.substr(0, 4);
            const std::string k = std::get<std::string>(r[kindAt]);
            kind.bind({k, car, ref});
            kind.run();
            if (k == "110" || k == "120" || k == "130" || k == "140") {
                reject.bind({car, ref});
                reject.run();
            }
        }
    }
    exec(db, "COMMIT");
    const double ms = millisSince(start);
    sqlite3_close(db);
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

int writeBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = Clock::now();
    {
        std::ofstream out(path + ".anchor", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const double ms = millisSince(start);
    std::remove((path + ".anchor").c_str());
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

// One value of a backup line, as the program writes the usual ones.
void appendField(std::string& out, sqlite3_stmt* st, int i)
{
    char number[400]; // the longest fixed form of a double
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        out.append(number, std::to_chars(number, number + sizeof number, sqlite3_column_int64(st, i)).ptr);
        break;
    case SQLITE_FLOAT: {
        char* end =
            std::to_chars(number, number + sizeof number, sqlite3_column_double(st, i), std::chars_format::fixed).ptr;
        for (char* c = number; c < end; ++c)
            if (*c == '.')
                *c = ',';
        out.append(number, end);
        break;
    }
    default: {
        const std::string_view t(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 size_t(sqlite3_column_bytes(st, i)));
        if (t.empty())
            out += ' ';
        else if ((t.size() == 10 || t.size() == 19) && t[4] == '-' && t[7] == '-')
            out.append(t.substr(8, 2))
                .append("/")
                .append(t.substr(5, 2))
                .append("/")
                .append(t.substr(0, 4))
                .append(t.substr(10));
        else
            out.append(t);
    }
    }
    out += '|';
}

int backup(const std::string& path, const std::string& key, const std::string& from, const std::string& to,
           const std::string& outPath)
{
    sqlite3* db = open(path, key);
    const auto start = Clock::now();
    const auto slipColumns = columnsOf(db, "SSPCP");
    const auto responseColumns = columnsOf(db, "RESPON");
    Stmt slips(db,
               "SELECT " + joined(slipColumns, ",", "\"") +
                   ", KOD_BANK || LOK_BANK || REF_BANK || replace(substr(TAN_RB, 1, 10), '-', '') FROM SSPCP "
                   "WHERE TAN_RB >= ? AND TAN_RB < date(?, '+1 day') AND KOD_P IN (SELECT KDDOK FROM kode_pembayaran) "
                   "ORDER BY TAN_RB, rowid");
    sqlite3_bind_text(slips.st, 1, from.data(), int(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(slips.st, 2, to.data(), int(to.size()), SQLITE_TRANSIENT);
    Stmt answers(db, "SELECT " + joined(responseColumns, ",", "\"") +
                         " FROM RESPON WHERE NOM_REF = ? ORDER BY created_date DESC, rowid");
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out)
        die(nullptr, "cannot write " + outPath);
    std::string line;
    const int nomRef = int(slipColumns.size());
    while (slips.step()) {
        line.clear();
        for (int i = 0; i < nomRef; ++i)
            appendField(line, slips.st, i);
        line += "\r\n";
        sqlite3_reset(answers.st);
        sqlite3_bind_text(answers.st, 1, reinterpret_cast<const char*>(sqlite3_column_text(slips.st, nomRef)),
                          sqlite3_column_bytes(slips.st, nomRef), SQLITE_TRANSIENT);
        while (answers.step()) {
            for (int i = 0; i < int(responseColumns.size()); ++i)
                appendField(line, answers.st, i);
            line += "\r\n";
        }
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fclose(out);
    const double ms = millisSince(start);
    sqlite3_close(db);
    std::remove(outPath.c_str());
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

int openOnly(const std::string& path, const std::string& key)
{
    const auto start = Clock::now();
    sqlite3* db = open(path, key);
    const double ms = millisSince(start);
    sqlite3_close(db);
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

int save(const std::string& path, const std::string& key)
{
    sqlite3* db = open(path, key);
    const auto names = columnsOf(db, "SSPCP");
    Row slip;
    {
        Stmt read(db, "SELECT * FROM SSPCP ORDER BY rowid DESC LIMIT 1");
        read.step();
        slip = read.row();
    }
    // The copy lands on a date no slip has, so it never collides; it is removed afterwards.
    std::string car;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "KOD_BANK" || names[i] == "LOK_BANK" || names[i] == "REF_BANK")
            car += std::get<std::string>(slip[i]);
        if (names[i] == "TAN_RB")
            slip[i] = std::string("1999-01-01");
    }
    car += "01011999";
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == "CAR")
            slip[i] = car;
    const auto start = Clock::now();
    exec(db, "BEGIN");
    {
        Stmt insert(db, "INSERT INTO SSPCP (" + joined(names, ",", "\"") + ") VALUES (" + marks(names.size()) + ")");
        insert.bind(slip);
        insert.run();
        exec(db, "INSERT INTO log_sspcp VALUES (datetime('now'), 1, 'ANCHOR')");
        exec(db, "UPDATE SETTING SET setting_value = setting_value WHERE setting_id = 'No_sspcp'");
        exec(db, "UPDATE SSPCP_COUNT SET n = n + 1");
    }
    exec(db, "COMMIT");
    const double ms = millisSince(start);
    exec(db, "BEGIN");
    exec(db, "DELETE FROM SSPCP WHERE CAR='" + car + "'");
    exec(db, "DELETE FROM log_sspcp WHERE sspcp_number='ANCHOR'");
    exec(db, "UPDATE SSPCP_COUNT SET n = n - 1");
    exec(db, "COMMIT");
    sqlite3_close(db);
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

int form(const std::string& path, const std::string& key)
{
    sqlite3* db = open(path, key);
    const auto start = Clock::now();
    {
        Stmt count(db, "SELECT n FROM SSPCP_COUNT");
        count.step();
        Stmt newest(db, "SELECT rowid FROM SSPCP ORDER BY TAN_RB DESC, rowid DESC LIMIT 1");
        newest.step();
        Stmt row(db, "SELECT * FROM SSPCP WHERE rowid = " + std::to_string(sqlite3_column_int64(newest.st, 0)));
        row.step();
    }
    const double ms = millisSince(start);
    sqlite3_close(db);
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

int edifact(const std::string& path, const std::string& key)
{
    sqlite3* db = open(path, key);
    const auto start = Clock::now();
    {
        std::vector<long long> ids;
        Stmt list(db, "SELECT rowid FROM SSPCP WHERE TRA='READY' AND KOD_P IN (SELECT KDDOK FROM kode_pembayaran) "
                      "ORDER BY TAN_RB DESC, rowid DESC");
        while (list.step())
            ids.push_back(sqlite3_column_int64(list.st, 0));
        std::string in;
        for (size_t i = 0; i < ids.size() && i < 100; ++i)
            in += (i ? "," : "") + std::to_string(ids[i]);
        Stmt page(db, "SELECT a.*, b.NAMADOK FROM SSPCP a JOIN kode_pembayaran b ON a.KOD_P = b.KDDOK WHERE a.rowid "
                      "IN (" +
                          (in.empty() ? std::string("0") : in) + ")");
        while (page.step())
            page.row();
    }
    const double ms = millisSince(start);
    sqlite3_close(db);
    std::printf("ANCHOR %.3f\n", ms);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> a(argv + 1, argv + argc);
    const std::string work = a.empty() ? "" : a[0];
    if (work == "insert" && a.size() >= 4)
        return insertRows(a[1], a[2], a[3], a.size() > 5 ? std::atoll(a[4].c_str()) : 1,
                          a.size() > 5 ? std::atoll(a[5].c_str()) : 1);
    if (work == "responses" && a.size() == 4)
        return responses(a[1], a[2], std::atoll(a[3].c_str()));
    if (work == "write" && a.size() == 2)
        return writeBytes(a[1]);
    if (work == "backup" && a.size() == 6)
        return backup(a[1], a[2], a[3], a[4], a[5]);
    if (work == "open" && a.size() == 3)
        return openOnly(a[1], a[2]);
    if (work == "save" && a.size() == 3)
        return save(a[1], a[2]);
    if (work == "form" && a.size() == 3)
        return form(a[1], a[2]);
    if (work == "edifact" && a.size() == 3)
        return edifact(a[1], a[2]);
    std::fprintf(stderr, "usage: see the head of bench/bench_anchor.cpp\n");
    return 2;
}
