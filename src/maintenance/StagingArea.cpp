#include "maintenance/StagingArea.h"

#include "core/ReferenceCounter.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/MaintenanceLog.h"

#include <algorithm>

namespace {
// The columns both tables have, by name, in the target's order: rows are copied by column name.
QStringList sharedColumns(Database& db, const QString& target, const QString& staging)
{
    QStringList names;
    const QStringList stagingColumns = db.columns(staging);
    for (const QString& column : db.columns(target))
        if (stagingColumns.contains(column, Qt::CaseInsensitive))
            names << column;
    return names;
}

// "?,?,...,?" for `count` values.
QString marks(qsizetype count)
{
    QString text;
    text.reserve(2 * count);
    for (qsizetype i = 0; i < count; ++i)
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return text;
}

// The engine's words for a slip the table's rules refuse, in the user's words. The server's rule
// on the receipt date stops at a day the calendar does not have before it can say "violates".
QString readableFailure(const QString& why)
{
    if (why.contains(QLatin1String("CHECK constraint failed"), Qt::CaseInsensitive) ||
        why.contains(QLatin1String("violates check constraint"), Qt::CaseInsensitive) ||
        why.contains(QLatin1String("date/time field value out of range"), Qt::CaseInsensitive))
        return QStringLiteral("tanggal terima atau nomor dokumen (CAR) tidak sah");
    return why;
}
} // namespace

StagingArea::StagingArea(Database& db) : m_db(db) {}

StagingArea::~StagingArea() = default;

Statement& StagingArea::statement(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    return *it->second;
}

bool StagingArea::run(Statement& st, const QVariantList& params)
{
    st.reset();
    st.bindAll(params);
    if (st.exec())
        return true;
    m_error = st.error();
    qCWarning(lcMaintenance).noquote() << "staging statement failed:" << m_error;
    return false;
}

QList<QVariantList> StagingArea::readAll(Statement& st, const QVariantList& params)
{
    QList<QVariantList> rows;
    st.reset();
    st.bindAll(params);
    while (st.next()) {
        QVariantList row;
        row.reserve(st.columnCount());
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        rows << row;
    }
    if (!st.error().isEmpty()) {
        m_error = st.error();
        qCWarning(lcMaintenance).noquote() << "staging statement failed:" << m_error;
    }
    st.reset();
    return rows;
}

bool StagingArea::prepare()
{
    // The staging tables live in this connection's temporary schema, made from the stored
    // tables' own definitions (columns, order, defaults) and found first by name: what a file
    // holds is kept in memory, never written to the encrypted file, never seen by another
    // workstation's connection, and gone with the connection.
    const SqlDialect& dialect = m_db.dialect();
    for (const QString& table : {QStringLiteral("tmpSSPCP"), QStringLiteral("tmpRESPON")}) {
        if (m_db.scalar(dialect.temporaryTableQuery(), {table}).isValid())
            continue;
        const QString create = m_db.lookup(dialect.temporaryCopyQuery(), {table});
        if (create.isEmpty()) {
            m_error = QStringLiteral("tabel %1 tidak ada di database").arg(table);
            return false;
        }
        if (!m_db.exec(create)) {
            m_error = m_db.lastFailureText();
            return false;
        }
    }
    const bool ok = m_db.exec(dialect.createTemporaryIndex(QStringLiteral("tmpsspcp_car"), QStringLiteral("tmpSSPCP"),
                                                           QStringLiteral("CAR"))) &&
                    m_db.exec(dialect.createTemporaryIndex(QStringLiteral("tmprespon_nom_ref"),
                                                           QStringLiteral("tmpRESPON"), QStringLiteral("NOM_REF"))) &&
                    m_db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS pabeka_pick "
                                             "(pos INTEGER PRIMARY KEY, car TEXT, src BIGINT)"));
    if (!ok)
        m_error = m_db.lastFailureText();
    return ok;
}

bool StagingArea::clearSlips()
{
    return run(statement(QStringLiteral("delete from tmpSSPCP")), {});
}

bool StagingArea::clearResponses()
{
    return run(statement(QStringLiteral("delete from tmpRESPON")), {});
}

bool StagingArea::insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // A file's slips come in a few shapes (the columns their lines set); each shape's statement is
    // written once and found again by its columns.
    QList<StagingInsert>& shapes = m_inserts[table];
    auto shape = std::find_if(shapes.begin(), shapes.end(),
                              [&](const StagingInsert& known) { return known.columns == columns; });
    if (shape == shapes.end()) {
        shapes.append({columns, &statement(QStringLiteral("insert into %1 (%2) values (%3)")
                                               .arg(table, SqlDialect::quotedNames(columns).join(QLatin1Char(',')),
                                                    marks(columns.size())))});
        shape = shapes.end() - 1;
    }
    return run(*shape->statement, values);
}

bool StagingArea::insertSlip(const QStringList& columns, const QVariantList& values)
{
    return insert(QStringLiteral("tmpSSPCP"), columns, values);
}

bool StagingArea::insertResponse(const QStringList& columns, const QVariantList& values)
{
    return insert(QStringLiteral("tmpRESPON"), columns, values);
}

bool StagingArea::removeStaged(const QString& table, const QString& column, const QStringList& keys)
{
    constexpr qsizetype chunk = 500; // well below the engine's limit of bound values
    for (qsizetype start = 0; start < keys.size(); start += chunk) {
        const QStringList part = keys.mid(start, chunk);
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i)
            marks << QStringLiteral("?");
        QVariantList values;
        for (const QString& key : part)
            values << key;
        if (!run(
                statement(
                    QStringLiteral("delete from %1 where %2 in (%3)").arg(table, column, marks.join(QLatin1Char(',')))),
                values))
            return false;
    }
    return true;
}

QStringList StagingArea::stagedCars()
{
    QStringList cars;
    Statement& st = statement(QStringLiteral("select CAR from tmpSSPCP order by rowid"));
    st.reset();
    while (st.next())
        cars << st.text(0);
    st.reset();
    return cars;
}

StagingArea::CopyResult StagingArea::copy(const QStringList& cars, const CopyRules& rules, const WorkProgress& progress)
{
    CopyResult result;
    auto abandon = [&](const QString& why) {
        result.error = why;
        for (SlipOutcome& o : result.outcomes) {
            if (o.outcome.ok) {
                o.outcome.ok = false;
                o.outcome.message = QStringLiteral("dibatalkan: ") + why;
            }
        }
        result.copied = 0;
        return result;
    };
    if (!prepare())
        return abandon(m_error);
    const qint64 stagedSlips = m_db.scalar(QStringLiteral("select count(*) from tmpSSPCP")).toLongLong();

    const QStringList slipColumns = sharedColumns(m_db, QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP"));
    const QStringList responseColumns =
        SqlDialect::quotedNames(sharedColumns(m_db, QStringLiteral("RESPON"), QStringLiteral("tmpRESPON")));
    // The key and the receipt date are written in the form the slip table checks, whatever form the
    // file had them in.
    QStringList keyed;
    for (const QString& column : slipColumns)
        keyed << SlipKey::keyedColumnSql(m_db.dialect(), column, QStringLiteral("a."));
    const QString nomRef =
        QStringLiteral("a.KOD_BANK||a.LOK_BANK||a.REF_BANK||") + m_db.dialect().compactDate(QStringLiteral("a.TAN_RB"));
    // A staged response that RESPON holds already, equal in every column, is not added twice.
    QStringList same;
    QStringList picked;
    for (const QString& column : responseColumns) {
        same << m_db.dialect().sameValue(QStringLiteral("r.") + column, QStringLiteral("t.") + column);
        picked << QStringLiteral("t.") + column;
    }
    const QString newResponses = QStringLiteral("not exists (select 1 from RESPON r where r.NOM_REF=t.NOM_REF and %1)")
                                     .arg(same.join(QStringLiteral(" and ")));

    // Slips go in by batches, each under a savepoint inside the one transaction, and each batch in a
    // few statements that copy its rows inside the engine: the slips of the batch are named in the
    // temporary table pabeka_pick (position, CAR, staged row), then stored slips of the same CAR are
    // deleted, the staged rows inserted and their new responses added, each by one statement. A
    // savepoint copies every page it changes first into its journal, which the encrypted file pays
    // for page by page; a large batch writes the same pages over and over and pays once (10,000
    // restored slips: 2,048 a batch took 5 % less time than 512, more gave nothing). When a
    // statement of a batch fails, the batch is taken back and done again slip by slip, each under
    // a savepoint of its own, so only the failing slip is left out.
    constexpr qint64 kBatch = 2048;
    Statement& clearPick = statement(QStringLiteral("delete from pabeka_pick"));
    Statement& addPick = statement(QStringLiteral("insert into pabeka_pick (pos, car) values (?, ?)"));
    Statement& findPicked = statement(
        QStringLiteral("update pabeka_pick set src=(select min(rowid) from tmpSSPCP s where s.CAR=pabeka_pick.car)"));
    Statement& pickedRows =
        statement(QStringLiteral("select p.pos, a.KOD_BANK, a.LOK_BANK, a.REF_BANK, %1, p.src is not null, "
                                 "exists (select 1 from SSPCP s where s.CAR=p.car), a.TRA, a.KOD_P "
                                 "from pabeka_pick p left join tmpSSPCP a on a.rowid=p.src order by p.pos")
                      .arg(nomRef));
    // The responses a batch added, by slip: counted once after the insert rather than looked for
    // slip by slip before it.
    Statement& lastResponse = statement(QStringLiteral("select coalesce(max(rowid), 0) from RESPON"));
    Statement& addedResponses =
        statement(QStringLiteral("select NOM_REF, count(*) from RESPON where rowid > ? group by NOM_REF"));
    Statement& unpick = statement(QStringLiteral("delete from pabeka_pick where pos=?"));
    Statement& removeStoredPicked =
        statement(QStringLiteral("delete from SSPCP where CAR in (select car from pabeka_pick)"));
    Statement& insertPicked =
        statement(QStringLiteral("insert into SSPCP (%1) select %2 from pabeka_pick p "
                                 "join tmpSSPCP a on a.rowid=p.src order by p.pos")
                      .arg(SqlDialect::quotedNames(slipColumns).join(QLatin1Char(',')), keyed.join(QLatin1Char(','))));
    Statement* insertPickedResponses = nullptr;
    if (rules.withResponses)
        insertPickedResponses = &statement(
            QStringLiteral("insert into RESPON (%1) select %2 from pabeka_pick p "
                           "join tmpSSPCP a on a.rowid=p.src join tmpRESPON t on t.NOM_REF=%3 where %4 "
                           "order by p.pos, t.rowid")
                .arg(responseColumns.join(QLatin1Char(',')), picked.join(QLatin1Char(',')), nomRef, newResponses));

    // One slip at a time, for a batch that failed as a whole.
    Statement& staged =
        statement(QStringLiteral("select a.KOD_BANK, a.LOK_BANK, a.REF_BANK, %1, %2 from tmpSSPCP a where a.CAR=? "
                                 "order by a.rowid limit 1")
                      .arg(nomRef, keyed.join(QLatin1Char(','))));
    Statement& stored = statement(QStringLiteral("select count(*) from SSPCP where CAR=?"));
    Statement& removeStored = statement(QStringLiteral("delete from SSPCP where CAR=?"));
    Statement& insertSlip =
        statement(QStringLiteral("insert into SSPCP (%1) values (%2)")
                      .arg(SqlDialect::quotedNames(slipColumns).join(QLatin1Char(',')), marks(slipColumns.size())));
    Statement* stagedResponses = nullptr;
    Statement* insertResponse = nullptr;
    if (rules.withResponses) {
        stagedResponses =
            &statement(QStringLiteral("select %1 from tmpRESPON t where t.NOM_REF=? and %2 order by t.rowid")
                           .arg(picked.join(QLatin1Char(',')), newResponses));
        insertResponse = &statement(QStringLiteral("insert into RESPON (%1) values (%2)")
                                        .arg(responseColumns.join(QLatin1Char(',')), marks(responseColumns.size())));
    }
    Statement& beginBatch = statement(QStringLiteral("SAVEPOINT pabeka_batch"));
    Statement& releaseBatch = statement(QStringLiteral("RELEASE pabeka_batch"));
    Statement& undoBatch = statement(QStringLiteral("ROLLBACK TO pabeka_batch"));
    Statement& beginSlip = statement(QStringLiteral("SAVEPOINT pabeka_slip"));
    Statement& releaseSlip = statement(QStringLiteral("RELEASE pabeka_slip"));
    Statement& undoSlip = statement(QStringLiteral("ROLLBACK TO pabeka_slip"));

    Transaction all(m_db, Transaction::Lock::Now);
    if (!all.ok())
        return abandon(m_db.lastFailureText());
    ReferenceCounter counter(m_db);
    // The slips added and replaced, counted by batches and slips that stood, kept at the end.
    SlipCount counted(m_db);
    QStringList copiedCars;
    QStringList copiedReferences;

    // What copying one slip gave, kept once its batch stands.
    struct Copy
    {
        SlipOutcome outcome;
        bool copied = false;
        QString nomRef;
        QString kodBank;
        QString lokBank;
        QString refBank;
        int responses = 0;
    };
    const auto failed = [&](const QString& car, const QString& why) {
        Copy c;
        c.outcome = SlipOutcome{car, Outcome::failure(why)};
        return c;
    };
    const auto done = [&](Copy& c) {
        c.copied = true;
        c.outcome.outcome =
            Outcome::success(rules.withResponses ? QStringLiteral("%1 (%2 respon)").arg(rules.doneText).arg(c.responses)
                                                 : rules.doneText);
    };
    const QString notStaged = QStringLiteral("tidak ada di data yang dibaca");
    const QString storedAlready = QStringLiteral("sudah ada, tidak diimpor");

    // Copies the slips [first, first + count) as a whole, under the batch's savepoint; false when a
    // statement failed (the caller takes the savepoint back). `counts` counts the slips it adds and replaces.
    const QString pickedStoredSlips = QStringLiteral("SSPCP a where a.CAR in (select car from pabeka_pick)");
    const auto copyBatch = [&](qint64 first, qint64 count, QList<Copy>& batch, SlipCount& counts) {
        if (!run(clearPick, {}))
            return false;
        for (qint64 i = first; i < first + count; ++i)
            if (!run(addPick, {i, cars.at(i)}))
                return false;
        if (!run(findPicked, {}))
            return false;
        QList<qint64> skipped;
        QList<qsizetype> chosen; // places in `batch` of the slips copied
        bool replacing = false;
        pickedRows.reset();
        while (pickedRows.next()) {
            const qint64 i = pickedRows.value(0).toLongLong();
            const QString& car = cars.at(i);
            if (!pickedRows.value(5).toBool()) {
                batch.append(failed(car, notStaged));
                skipped << i;
                continue;
            }
            if (!rules.replaceExisting && pickedRows.value(6).toBool()) {
                batch.append(failed(car, storedAlready));
                skipped << i;
                continue;
            }
            chosen << batch.size();
            batch.append(Copy{SlipOutcome{car, Outcome::failure(QString())}, false, pickedRows.text(4),
                              pickedRows.text(1), pickedRows.text(2), pickedRows.text(3), 0});
            replacing = replacing || pickedRows.value(6).toBool();
            counts.add(pickedRows.value(7), pickedRows.value(8), 1);
        }
        if (!pickedRows.error().isEmpty()) {
            m_error = pickedRows.error();
            return false;
        }
        pickedRows.reset();
        for (const qint64 i : std::as_const(skipped))
            if (!run(unpick, {i}))
                return false;
        const qint64 toCopy = count - skipped.size();
        if (replacing && (!counts.count(-1, pickedStoredSlips) || !run(removeStoredPicked, {})))
            return false;
        if (!run(insertPicked, {}))
            return false;
        if (m_db.changes() != toCopy) {
            m_error = QStringLiteral("jumlah SSPCP yang disalin tidak sesuai");
            return false;
        }
        QHash<QString, int> responsesOf;
        if (insertPickedResponses) {
            m_error.clear();
            const QList<QVariantList> last = readAll(lastResponse, {});
            if (!m_error.isEmpty() || !run(*insertPickedResponses, {}))
                return false;
            for (const QVariantList& row : readAll(addedResponses, {last.value(0).value(0)}))
                responsesOf.insert(row.value(0).toString(), row.value(1).toInt());
            if (!m_error.isEmpty())
                return false;
        }
        for (const qsizetype at : std::as_const(chosen)) {
            batch[at].responses = responsesOf.value(batch[at].nomRef);
            done(batch[at]);
        }
        return true;
    };

    // Copies slip i alone under its own savepoint; a failure is taken back and named in the outcome.
    const auto copyOne = [&](qint64 i) {
        const QString& car = cars.at(i);
        staged.reset();
        staged.bind(1, car);
        if (!staged.next()) {
            const QString why = staged.error().isEmpty() ? notStaged : staged.error();
            staged.reset();
            return failed(car, why);
        }
        Copy c{SlipOutcome{car, Outcome::failure(QString())},
               false,
               staged.text(3),
               staged.text(0),
               staged.text(1),
               staged.text(2),
               0};
        constexpr int kFirstSlipValue = 4;
        QVariantList slipValues;
        slipValues.reserve(slipColumns.size());
        for (qsizetype column = 0; column < slipColumns.size(); ++column)
            slipValues << staged.value(int(kFirstSlipValue + column));
        staged.reset();

        if (!rules.replaceExisting) {
            stored.reset();
            stored.bind(1, car);
            const bool exists = stored.next() && stored.value(0).toLongLong() > 0;
            stored.reset();
            if (exists)
                return failed(car, storedAlready);
        }
        SlipCount counts(m_db);
        bool ok = run(beginSlip, {}) && counts.count(-1, QStringLiteral("SSPCP a where a.CAR=?"), {car}) &&
                  run(removeStored, {car}) && run(insertSlip, slipValues);
        ok = ok && counts.count(+1, QStringLiteral("SSPCP a where a.rowid=?"), {m_db.lastInsertRowId()});
        if (ok && stagedResponses) {
            const QList<QVariantList> rows = readAll(*stagedResponses, {c.nomRef});
            ok = m_error.isEmpty();
            for (const QVariantList& row : rows) {
                ok = ok && run(*insertResponse, row);
                c.responses += ok ? 1 : 0;
            }
        }
        ok = ok && run(releaseSlip, {});
        if (!ok) {
            const QString why = m_error.isEmpty() ? m_db.lastFailureText() : m_error;
            if (m_db.inTransaction()) {
                run(undoSlip, {});
                run(releaseSlip, {});
            }
            m_error = why;
            return failed(car, QStringLiteral("gagal: ") + readableFailure(why));
        }
        counted.merge(counts);
        done(c);
        return c;
    };
    const auto keep = [&](const Copy& c) {
        result.outcomes.append(c.outcome);
        if (!c.copied)
            return;
        copiedCars << c.outcome.car;
        copiedReferences << c.nomRef;
        counter.note(c.kodBank, c.lokBank, c.refBank);
        ++result.copied;
    };

    const qint64 total = cars.size();
    for (qint64 start = 0; start < total && !result.stopped; start += kBatch) {
        // A stop asked for between two slips of the batch leaves the batch at the slips before it.
        qint64 count = 0;
        while (count < qMin(kBatch, total - start) && !result.stopped) {
            if (Progress::carryOn(progress, start + count, total))
                ++count;
            else
                result.stopped = true;
        }
        if (count == 0)
            break;
        if (!run(beginBatch, {}))
            return abandon(m_error);
        QList<Copy> batch;
        SlipCount batchCounts(m_db);
        if (copyBatch(start, count, batch, batchCounts)) {
            if (!run(releaseBatch, {}))
                return abandon(m_error);
            counted.merge(batchCounts);
            for (const Copy& c : std::as_const(batch))
                keep(c);
            continue;
        }
        if (!m_db.inTransaction())
            return abandon(m_error); // the engine gave up the whole transaction (disk full, I/O)
        run(undoBatch, {});
        run(releaseBatch, {});
        for (qint64 i = start; i < start + count; ++i) {
            m_error.clear();
            const Copy c = copyOne(i);
            if (!c.copied && !m_db.inTransaction())
                return abandon(m_error);
            keep(c);
        }
        m_error.clear();
    }
    // The copied slips leave the staging table in a few statements rather than one per slip; when
    // every staged slip was copied, the tables are emptied whole (staged responses belong to staged
    // slips only).
    if (copiedCars.size() == stagedSlips) {
        if (!clearSlips() || (rules.withResponses && !clearResponses()))
            return abandon(m_error);
    } else if (!removeStaged(QStringLiteral("tmpSSPCP"), QStringLiteral("CAR"), copiedCars) ||
               (rules.withResponses &&
                !removeStaged(QStringLiteral("tmpRESPON"), QStringLiteral("NOM_REF"), copiedReferences)))
        return abandon(m_error);
    if (!counter.advance() || !counted.write() || (rules.copied && !copiedCars.isEmpty() && !rules.copied(copiedCars)))
        return abandon(m_db.lastFailureText());
    if (!all.commit())
        return abandon(m_db.lastFailureText());
    Progress::carryOn(progress, total, total);
    return result;
}
