/*
 * Stores the authority's responses in table respon and marks their slips in sspcp.
 * ProcessResponseFile identifies the file by content hash, takes the write lock and, in one
 * transaction, records the file in InboundJournal, skips responses stored before and inserts the
 * rest; any failure leaves nothing of the file committed. storeResponse does the same for one
 * response in its own transaction. The four statements are prepared once, on first use, and reset
 * around each use so they can be bound again.
 */
#include "comm/ResponseProcessor.h"

#include "comm/CommLog.h"
#include "comm/InboundJournal.h"
#include "comm/ResponseFile.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariantList>

namespace {
// 15 fixed columns, then SER_UR1/UR_RES1 to SER_UR20/UR_RES20: 55 columns with one ? each, in the
// order insert() binds its values.
QString insertSql()
{
    QStringList columns{QStringLiteral("created_date"), QStringLiteral("nom_ref"),  QStringLiteral("kod_im"),
                        QStringLiteral("reg_im"),       QStringLiteral("tan_ap"),   QStringLiteral("nom_ap"),
                        QStringLiteral("tan_c"),        QStringLiteral("wak_c"),    QStringLiteral("tan_t"),
                        QStringLiteral("wak_t"),        QStringLiteral("kod_kpbc"), QStringLiteral("jen_res"),
                        QStringLiteral("nip_pej"),      QStringLiteral("nam_pej"),  QStringLiteral("jabatan")};
    for (int i = 1; i <= Response::MaxLines; ++i)
        columns << QStringLiteral("SER_UR%1").arg(i) << QStringLiteral("UR_RES%1").arg(i);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into respon(%1) values(%2)").arg(columns.join(u','), marks.join(u','));
}

// The slip of a bank reference. CAR holds the same parts with the date day first and is indexed,
// so it narrows the search; the full comparison keeps the match exact. The receipt date is stored
// as yyyy-MM-dd only (the table refuses any other form), so its digits are the date as yyyyMMdd.
const QString kSlipOfReference =
    QStringLiteral(" WHERE CAR=? AND KOD_BANK||LOK_BANK||REF_BANK||replace(TAN_RB,'-','')=?");

// Turns the reference's trailing yyyyMMdd into ddMMyyyy to get the CAR: "X20260301" gives
// "X01032026". A reference under 8 characters is returned as it is.
QString carOfReference(const QString& nomRef)
{
    if (nomRef.size() < 8)
        return nomRef;
    const QString ymd = nomRef.right(8);
    return nomRef.left(nomRef.size() - 8) + ymd.mid(6, 2) + ymd.mid(4, 2) + ymd.left(4);
}

// An invalid date or empty text is bound as a null value, so the column holds NULL.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// A response is known by its slip, its kind and the moment the authority gave it (TAN_C, WAK_C);
// a missing kind or moment counts as empty. The slip's reference narrows the search by its index.
const QString kStoredBefore =
    QStringLiteral("select count(*) from respon where nom_ref=? and coalesce(jen_res,'')=? and coalesce(tan_c,'')=? "
                   "and coalesce(wak_c,'')=?");

// A null string becomes an empty one, so the bound value is the empty text that coalesce(...,'')
// in kStoredBefore compares against.
QString orEmpty(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}
} // namespace

ResponseProcessor::ResponseProcessor(Session& session) : m_session(session) {}

ResponseProcessor::~ResponseProcessor() = default;

void ResponseProcessor::prepare()
{
    // Already prepared: the same statements serve every later response.
    if (m_insert)
        return;
    Database& db = m_session.db;
    m_insert = std::make_unique<Statement>(db, insertSql());
    m_setKind = std::make_unique<Statement>(db, QStringLiteral("update sspcp set jen_res=?") + kSlipOfReference);
    m_reject = std::make_unique<Statement>(db, QStringLiteral("update sspcp set TRA=?") + kSlipOfReference);
    m_storedBefore = std::make_unique<Statement>(db, kStoredBefore);
}

bool ResponseProcessor::storedBefore(const Response& r)
{
    prepare();
    const QDate date = r.date();
    m_storedBefore->reset();
    // The date is compared as yyyy-MM-dd and the time as hh:mm:ss; a missing date or time compares
    // as empty, which matches a NULL column through coalesce.
    const bool stored =
        m_storedBefore
            ->bindAll({orEmpty(r.nomRef), orEmpty(r.jenRes),
                       date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral(""), orEmpty(r.time())})
            .next() &&
        m_storedBefore->value(0).toLongLong() > 0;
    // Reset after reading as well, so the statement is ready for the next response's bind.
    m_storedBefore->reset();
    return stored;
}

bool ResponseProcessor::isRejection(const QString& kind)
{
    // The four kinds for which insert() also sets the slip's TRA to the Reject status.
    return kind == QLatin1String("110") || kind == QLatin1String("120") || kind == QLatin1String("130") ||
           kind == QLatin1String("140");
}

QString ResponseProcessor::responseDescription(Database& db, const QString& kind)
{
    return db.lookup(QStringLiteral("select KET_RESPON as value_1 from Jenis_respon where KODE_RESPON = ?"), {kind});
}

bool ResponseProcessor::insert(const Response& r)
{
    prepare();
    const QDateTime now = m_session.clock.now();
    // created_date, tan_t and wak_t all take the moment of storing; tan_c and wak_c take the
    // moment the response carries.
    QVariantList values{now,
                        r.nomRef,
                        r.kodIm,
                        r.regIm,
                        r.tanAp,
                        r.nomAp,
                        dateOrNull(r.date()),
                        textOrNull(r.time()),
                        now.date(),
                        now.time().toString(QStringLiteral("HH:mm:ss")),
                        r.kodKpbc,
                        r.jenRes,
                        r.nipPej,
                        r.namPej,
                        r.jabatan};
    // All twenty slots are bound; those past lineCount are bound as empty strings.
    for (int i = 0; i < Response::MaxLines; ++i)
        values << r.headings[size_t(i)] << r.texts[size_t(i)];

    const QString car = carOfReference(r.nomRef);
    m_insert->reset();
    m_setKind->reset();
    m_reject->reset();
    // Short-circuit order: the slip gets its kind only after the row is in, and the rejection only
    // after both.
    bool ok = m_insert->bindAll(values).exec() && m_setKind->bindAll({r.jenRes, car, r.nomRef}).exec();
    if (ok && isRejection(r.jenRes))
        ok = m_reject->bindAll({SlipStatuses::text(SlipStatus::Reject), car, r.nomRef}).exec();
    if (!ok)
        qCWarning(lcComm).noquote() << "response for" << r.nomRef << "not stored:" << m_session.db.lastError();
    // Reset on success and failure alike, so no bound values stay behind for the next call.
    m_insert->reset();
    m_setKind->reset();
    m_reject->reset();
    return ok;
}

bool ResponseProcessor::storeResponse(const Response& r)
{
    Transaction tx(m_session.db);
    if (!tx.ok())
        return false;
    // Already stored: true, with nothing written.
    if (storedBefore(r))
        return true;
    if (!insert(r))
        return false;
    if (!tx.commit()) {
        qCWarning(lcComm).noquote() << "response for" << r.nomRef << "not committed:" << m_session.db.lastError();
        return false;
    }
    return true;
}

ResponseProcessor::Result ResponseProcessor::ProcessResponseFile(const QString& path)
{
    Result result;
    Database& db = m_session.db;
    const QString shown = QDir::toNativeSeparators(path);
    // Every failure clears the counts, so a failed result reports nothing stored, as the rollback
    // leaves it.
    auto fail = [&](const QString& why) {
        result.error = why;
        result.stored = 0;
        result.storedBefore = 0;
        result.withoutDate = 0;
        result.droppedLines = 0;
        qCWarning(lcComm).noquote() << "responses of" << path << "not stored:" << why;
        return result;
    };

    InboundJournal::Identity identity;
    QString readError;
    // A folder is named as such instead of showing the open error.
    if (QFileInfo(path).isDir() || !InboundJournal::identify(path, &identity, &readError))
        return fail(QStringLiteral("File respon %1 tidak dapat dibaca: %2")
                        .arg(shown, QFileInfo(path).isDir() ? QStringLiteral("itu folder, bukan file") : readError));

    // The lock first: a file is stored whole or not at all, and only when the lock can be had.
    Transaction tx(db, Transaction::Lock::Now);
    // The lock could not be had, and nothing has been read or written.
    if (!tx.ok())
        return fail(db.lastFailureText() + QStringLiteral(" Tidak ada respon yang disimpan."));
    result.readable = true;
    InboundJournal journal(db);
    // A file already recorded changes nothing and returns with zero counts.
    if (journal.contains(identity)) {
        result.alreadyStored = true;
        return result;
    }
    // Recorded first: on a server, another workstation storing the same file at the same time
    // waits here for this one to end and then finds the file recorded.
    if (!journal.record(identity, QFileInfo(path).fileName(), m_session.clock.now())) {
        // Unique means another workstation recorded the same file first; that counts as already
        // stored, not as a failure.
        if (db.lastFailure() == Database::Failure::Unique) {
            result.alreadyStored = true;
            return result;
        }
        return fail(db.lastFailureText() + QStringLiteral(" Tidak ada respon yang disimpan."));
    }

    QFile file(path);
    bool refused = false;
    const bool read = file.open(QIODevice::ReadOnly) && ResponseFile::read(
                                                            file, identity.encoding,
                                                            [&](const Response& r) {
                                                                // Another file brought it already
                                                                // (or this one, twice): its kind is
                                                                // on the slip, its row stored.
                                                                if (storedBefore(r)) {
                                                                    // Counted, not inserted again.
                                                                    ++result.storedBefore;
                                                                    return true;
                                                                }
                                                                if (!insert(r)) {
                                                                    // Stops reading; the journal row and every response
                                                                    // of this file stay uncommitted.
                                                                    refused = true;
                                                                    return false;
                                                                }
                                                                ++result.stored;
                                                                result.droppedLines += r.droppedLines;
                                                                if (!r.date().isValid())
                                                                    ++result.withoutDate;
                                                                return true;
                                                            },
                                                            &readError);
    // Checked before the read result, because a handler's stop makes ResponseFile::read return
    // true.
    if (refused)
        return fail(db.lastFailureText() + QStringLiteral(" Tidak ada respon dari file %1 yang disimpan.").arg(shown));
    if (!read) {
        // readable was set after the lock; a read failure clears it again.
        result.readable = false;
        return fail(QStringLiteral("File respon %1 tidak dapat dibaca: %2")
                        .arg(shown, readError.isEmpty() ? file.errorString() : readError));
    }
    // The journal row and every response of the file are committed together.
    if (!tx.commit())
        return fail(db.lastFailureText() + QStringLiteral(" Tidak ada respon dari file %1 yang disimpan.").arg(shown));
    // Logged only once the file is committed.
    if (result.droppedLines > 0)
        qCWarning(lcComm).noquote() << result.droppedLines << "response text lines past the twentieth ignored in"
                                    << path;
    return result;
}
