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
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    return run(statement(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))),
               values);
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

    const QStringList slipColumns = sharedColumns(m_db, QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP"));
    const QString slipList = quotedAll(slipColumns).join(QLatin1Char(','));
    Statement& staged =
        statement(QStringLiteral("select KOD_BANK, LOK_BANK, REF_BANK, "
                                 "KOD_BANK||LOK_BANK||REF_BANK||strftime('%Y%m%d', TAN_RB) from tmpSSPCP where CAR=? "
                                 "limit 1"));
    Statement& stored = statement(QStringLiteral("select count(*) from SSPCP where CAR=?"));
    Statement& removeStored = statement(QStringLiteral("delete from SSPCP where CAR=?"));
    // The key and the receipt date are written in the form the slip table checks, whatever form the
    // file had them in.
    QStringList keyed;
    for (const QString& column : slipColumns)
        keyed << SlipKey::keyedColumnSql(column, QString());
    Statement& copySlip = statement(QStringLiteral("insert into SSPCP (%1) select %2 from tmpSSPCP where CAR=? limit 1")
                                        .arg(slipList, keyed.join(QLatin1Char(','))));

    QString copyResponsesSql;
    if (rules.withResponses) {
        const QStringList responseColumns =
            quotedAll(sharedColumns(m_db, QStringLiteral("RESPON"), QStringLiteral("tmpRESPON")));
        QStringList same;
        QStringList picked;
        for (const QString& column : responseColumns) {
            same << QStringLiteral("r.%1 IS t.%1").arg(column);
            picked << QStringLiteral("t.") + column;
        }
        copyResponsesSql = QStringLiteral("insert into RESPON (%1) select %2 from tmpRESPON t where t.NOM_REF=? and "
                                          "not exists (select 1 from RESPON r where r.NOM_REF=t.NOM_REF and %3)")
                               .arg(responseColumns.join(QLatin1Char(',')), picked.join(QLatin1Char(',')),
                                    same.join(QStringLiteral(" and ")));
    }
    Statement* copyResponses = rules.withResponses ? &statement(copyResponsesSql) : nullptr;
    // Each slip under a savepoint of its own inside the one transaction.
    Statement& begin = statement(QStringLiteral("SAVEPOINT pabeka_slip"));
    Statement& release = statement(QStringLiteral("RELEASE pabeka_slip"));
    Statement& undo = statement(QStringLiteral("ROLLBACK TO pabeka_slip"));

    Transaction all(m_db);
    if (!all.ok())
        return abandon(m_db.lastError());
    ReferenceCounter counter(m_db);
    qint64 slipsAdded = 0;
    QStringList copiedCars;
    QStringList copiedReferences;

    const qint64 total = cars.size();
    for (qint64 i = 0; i < total; ++i) {
        if (!Progress::carryOn(progress, i, total)) {
            result.stopped = true;
            break;
        }
        const QString& car = cars.at(i);
        SlipOutcome outcome{car, Outcome::failure(QString())};

        staged.reset();
        staged.bind(1, car);
        if (!staged.next()) {
            outcome.outcome.message =
                staged.error().isEmpty() ? QStringLiteral("tidak ada di data yang dibaca") : staged.error();
            result.outcomes.append(outcome);
            continue;
        }
        const QString kodBank = staged.text(0);
        const QString lokBank = staged.text(1);
        const QString refBank = staged.text(2);
        const QString nomRef = staged.text(3);
        staged.reset();

        if (!rules.replaceExisting) {
            stored.reset();
            stored.bind(1, car);
            if (stored.next() && stored.value(0).toLongLong() > 0) {
                outcome.outcome.message = QStringLiteral("sudah ada, tidak diimpor");
                result.outcomes.append(outcome);
                stored.reset();
                continue;
            }
            stored.reset();
        }

        int responses = 0;
        int replaced = 0;
        bool ok = run(begin, {}) && run(removeStored, {car});
        if (ok)
            replaced = m_db.changes();
        ok = ok && run(copySlip, {car});
        if (ok && m_db.changes() != 1) {
            ok = false;
            m_error = QStringLiteral("tidak ada di data yang dibaca");
        }
        if (ok && copyResponses) {
            ok = run(*copyResponses, {nomRef});
            responses = m_db.changes();
        }
        ok = ok && run(release, {});
        if (!ok) {
            const QString why = m_error.isEmpty() ? m_db.lastError() : m_error;
            if (!m_db.inTransaction())
                return abandon(why); // the engine gave up the whole transaction (disk full, I/O)
            run(undo, {});
            run(release, {});
            outcome.outcome.message = QStringLiteral("gagal: ") + readableFailure(why);
            result.outcomes.append(outcome);
            m_error.clear();
            continue;
        }
        slipsAdded += 1 - replaced;
        copiedCars << car;
        copiedReferences << nomRef;
        counter.note(kodBank, lokBank, refBank);
        outcome.outcome = Outcome::success(
            rules.withResponses ? QStringLiteral("%1 (%2 respon)").arg(rules.doneText).arg(responses) : rules.doneText);
        result.outcomes.append(outcome);
        ++result.copied;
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
