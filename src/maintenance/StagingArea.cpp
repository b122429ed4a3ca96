#include "maintenance/StagingArea.h"

#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/MaintenanceLog.h"
#include "maintenance/ReferenceCounter.h"

namespace {
QString quoted(const QString& column)
{
    return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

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

QStringList quotedAll(const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << quoted(column);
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

// The engine's words for a slip the table's rules refuse, in the user's words.
QString readableFailure(const QString& why)
{
    if (why.contains(QLatin1String("CHECK constraint failed"), Qt::CaseInsensitive))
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
    const bool ok = m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS tmpsspcp_car ON tmpSSPCP (CAR)")) &&
                    m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS tmprespon_nom_ref ON tmpRESPON (NOM_REF)"));
    if (!ok)
        m_error = m_db.lastError();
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
    StagingInsert& last = m_inserts[table];
    if (!last.statement || last.columns != columns) {
        last.columns = columns;
        last.statement = &statement(QStringLiteral("insert into %1 (%2) values (%3)")
                                        .arg(table, quotedAll(columns).join(QLatin1Char(',')), marks(columns.size())));
    }
    return run(*last.statement, values);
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

    // Every row is read out of the staging table and written with its values bound. A single-row
    // insert needs no statement journal; an "insert ... select" does, and on the encrypted file
    // that journal costs more than the insert itself (four times the time per slip).
    const QStringList slipColumns = sharedColumns(m_db, QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP"));
    // The key and the receipt date are written in the form the slip table checks, whatever form the
    // file had them in.
    QStringList keyed;
    for (const QString& column : slipColumns)
        keyed << SlipKey::keyedColumnSql(column, QString());
    constexpr int kFirstSlipValue = 4;
    Statement& staged =
        statement(QStringLiteral("select KOD_BANK, LOK_BANK, REF_BANK, "
                                 "KOD_BANK||LOK_BANK||REF_BANK||strftime('%Y%m%d', TAN_RB), %1 from tmpSSPCP where "
                                 "CAR=? limit 1")
                      .arg(keyed.join(QLatin1Char(','))));
    Statement& stored = statement(QStringLiteral("select count(*) from SSPCP where CAR=?"));
    Statement& removeStored = statement(QStringLiteral("delete from SSPCP where CAR=?"));
    Statement& insertSlip = statement(QStringLiteral("insert into SSPCP (%1) values (%2)")
                                          .arg(quotedAll(slipColumns).join(QLatin1Char(',')), marks(slipColumns.size())));

    // The staged responses of a slip that are not stored yet, column for column.
    Statement* stagedResponses = nullptr;
    Statement* insertResponse = nullptr;
    if (rules.withResponses) {
        const QStringList responseColumns =
            quotedAll(sharedColumns(m_db, QStringLiteral("RESPON"), QStringLiteral("tmpRESPON")));
        QStringList same;
        QStringList picked;
        for (const QString& column : responseColumns) {
            same << QStringLiteral("r.%1 IS t.%1").arg(column);
            picked << QStringLiteral("t.") + column;
        }
        stagedResponses = &statement(QStringLiteral("select %1 from tmpRESPON t where t.NOM_REF=? and not exists "
                                                    "(select 1 from RESPON r where r.NOM_REF=t.NOM_REF and %2)")
                                         .arg(picked.join(QLatin1Char(',')), same.join(QStringLiteral(" and "))));
        insertResponse = &statement(QStringLiteral("insert into RESPON (%1) values (%2)")
                                        .arg(responseColumns.join(QLatin1Char(',')), marks(responseColumns.size())));
    }
    // Slips go in by batches, each under a savepoint inside the one transaction. A savepoint copies
    // every page it changes first into its journal, which the encrypted file pays for page by page;
    // a batch of slips writes the same few pages over and over and pays once. When a slip of a
    // batch fails, the batch is taken back and done again with a savepoint per slip, so only the
    // failing slip is left out.
    constexpr qint64 kBatch = 64;
    Statement& beginBatch = statement(QStringLiteral("SAVEPOINT pabeka_batch"));
    Statement& releaseBatch = statement(QStringLiteral("RELEASE pabeka_batch"));
    Statement& undoBatch = statement(QStringLiteral("ROLLBACK TO pabeka_batch"));
    Statement& beginSlip = statement(QStringLiteral("SAVEPOINT pabeka_slip"));
    Statement& releaseSlip = statement(QStringLiteral("RELEASE pabeka_slip"));
    Statement& undoSlip = statement(QStringLiteral("ROLLBACK TO pabeka_slip"));

    Transaction all(m_db);
    if (!all.ok())
        return abandon(m_db.lastError());
    ReferenceCounter counter(m_db);
    qint64 slipsAdded = 0;
    QStringList copiedCars;
    QStringList copiedReferences;

    // What copying one slip gave, kept once its batch stands.
    struct Copy
    {
        SlipOutcome outcome;
        bool copied = false;
        int replaced = 0;
        QString nomRef;
        QString kodBank;
        QString lokBank;
        QString refBank;
    };
    // Copies slip i; false when a statement failed (why: m_error or the engine's last error). With
    // `ownSavepoint` the failure is already taken back; without, the batch's savepoint must be.
    const auto copyOne = [&](qint64 i, bool ownSavepoint, Copy& c) {
        const QString& car = cars.at(i);
        c = Copy();
        c.outcome = SlipOutcome{car, Outcome::failure(QString())};
        staged.reset();
        staged.bind(1, car);
        if (!staged.next()) {
            c.outcome.outcome.message =
                staged.error().isEmpty() ? QStringLiteral("tidak ada di data yang dibaca") : staged.error();
            staged.reset();
            return true;
        }
        c.kodBank = staged.text(0);
        c.lokBank = staged.text(1);
        c.refBank = staged.text(2);
        c.nomRef = staged.text(3);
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
            if (exists) {
                c.outcome.outcome.message = QStringLiteral("sudah ada, tidak diimpor");
                return true;
            }
        }

        int responses = 0;
        bool ok = (!ownSavepoint || run(beginSlip, {})) && run(removeStored, {car});
        if (ok)
            c.replaced = m_db.changes();
        ok = ok && run(insertSlip, slipValues);
        if (ok && stagedResponses) {
            const QList<QVariantList> rows = readAll(*stagedResponses, {c.nomRef});
            ok = m_error.isEmpty();
            for (const QVariantList& row : rows) {
                ok = ok && run(*insertResponse, row);
                responses += ok ? 1 : 0;
            }
        }
        ok = ok && (!ownSavepoint || run(releaseSlip, {}));
        if (!ok) {
            const QString why = m_error.isEmpty() ? m_db.lastError() : m_error;
            if (ownSavepoint && m_db.inTransaction()) {
                run(undoSlip, {});
                run(releaseSlip, {});
            }
            m_error = why;
            c.outcome.outcome.message = QStringLiteral("gagal: ") + readableFailure(why);
            return false;
        }
        c.copied = true;
        c.outcome.outcome = Outcome::success(
            rules.withResponses ? QStringLiteral("%1 (%2 respon)").arg(rules.doneText).arg(responses) : rules.doneText);
        return true;
    };
    const auto keep = [&](const Copy& c) {
        result.outcomes.append(c.outcome);
        if (!c.copied)
            return;
        slipsAdded += 1 - c.replaced;
        copiedCars << c.outcome.car;
        copiedReferences << c.nomRef;
        counter.note(c.kodBank, c.lokBank, c.refBank);
        ++result.copied;
    };

    const qint64 total = cars.size();
    for (qint64 start = 0; start < total && !result.stopped; start += kBatch) {
        if (!run(beginBatch, {}))
            return abandon(m_error);
        QList<Copy> batch;
        bool failed = false;
        for (qint64 i = start; i < qMin(total, start + kBatch) && !failed; ++i) {
            if (!Progress::carryOn(progress, i, total)) {
                result.stopped = true;
                break;
            }
            batch.append(Copy{});
            failed = !copyOne(i, false, batch.last());
        }
        if (!failed) {
            if (!run(releaseBatch, {}))
                return abandon(m_error);
            for (const Copy& c : std::as_const(batch))
                keep(c);
            continue;
        }
        if (!m_db.inTransaction())
            return abandon(m_error); // the engine gave up the whole transaction (disk full, I/O)
        run(undoBatch, {});
        run(releaseBatch, {});
        m_error.clear();
        // Again from the batch's first slip to its last; those after the failing one are asked
        // about for the first time.
        for (qint64 i = start; i < qMin(total, start + kBatch); ++i) {
            if (i >= start + batch.size() && !Progress::carryOn(progress, i, total)) {
                result.stopped = true;
                break;
            }
            Copy c;
            if (!copyOne(i, true, c)) {
                if (!m_db.inTransaction())
                    return abandon(m_error);
                m_error.clear();
            }
            keep(c);
        }
    }
    // The copied slips leave the staging table in a few statements rather than one per slip.
    if (!removeStaged(QStringLiteral("tmpSSPCP"), QStringLiteral("CAR"), copiedCars) ||
        (rules.withResponses &&
         !removeStaged(QStringLiteral("tmpRESPON"), QStringLiteral("NOM_REF"), copiedReferences)))
        return abandon(m_error);
    if (!counter.advance() || !SlipCount::adjust(m_db, slipsAdded))
        return abandon(m_db.lastError());
    if (!all.commit())
        return abandon(m_db.lastError());
    Progress::carryOn(progress, total, total);
    return result;
}
