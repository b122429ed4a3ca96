#include "comm/ResponseProcessor.h"

#include "comm/CommLog.h"
#include "comm/ResponseFile.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QStringList>
#include <QVariantList>

namespace {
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
// so it narrows the search; the full comparison keeps the match exact.
const QString kSlipOfReference =
    QStringLiteral(" WHERE CAR=? AND KOD_BANK||LOK_BANK||REF_BANK||strftime('%Y%m%d',TAN_RB)=?");

QString carOfReference(const QString& nomRef)
{
    if (nomRef.size() < 8)
        return nomRef;
    const QString ymd = nomRef.right(8);
    return nomRef.left(nomRef.size() - 8) + ymd.mid(6, 2) + ymd.mid(4, 2) + ymd.left(4);
}

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
} // namespace

ResponseProcessor::ResponseProcessor(Session& session) : m_session(session) {}

ResponseProcessor::~ResponseProcessor() = default;

void ResponseProcessor::prepare()
{
    if (m_insert)
        return;
    Database& db = m_session.db;
    m_insert = std::make_unique<Statement>(db, insertSql());
    m_setKind = std::make_unique<Statement>(db, QStringLiteral("update sspcp set jen_res=?") + kSlipOfReference);
    m_reject = std::make_unique<Statement>(db, QStringLiteral("update sspcp set TRA=?") + kSlipOfReference);
}

bool ResponseProcessor::isRejection(const QString& kind)
{
    return kind == QLatin1String("110") || kind == QLatin1String("120") || kind == QLatin1String("130") ||
           kind == QLatin1String("140");
}

QString ResponseProcessor::responseDescription(Database& db, const QString& kind)
{
    return db.lookup(QStringLiteral("select KET_RESPON as value_1 from Jenis_respon where KODE_RESPON = ?"), {kind});
}

bool ResponseProcessor::storeResponse(const Response& r)
{
    prepare();
    const QDateTime now = m_session.clock.now();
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
    for (int i = 0; i < Response::MaxLines; ++i)
        values << r.headings[size_t(i)] << r.texts[size_t(i)];

    const QString car = carOfReference(r.nomRef);
    Transaction tx(m_session.db);
    m_insert->reset();
    m_setKind->reset();
    m_reject->reset();
    bool ok = tx.ok() && m_insert->bindAll(values).exec() && m_setKind->bindAll({r.jenRes, car, r.nomRef}).exec();
    if (ok && isRejection(r.jenRes))
        ok = m_reject->bindAll({SlipStatuses::text(SlipStatus::Reject), car, r.nomRef}).exec();
    if (!ok) {
        qCWarning(lcComm).noquote() << "response for" << r.nomRef << "not stored:" << m_insert->error()
                                    << m_setKind->error() << m_reject->error() << m_session.db.lastError();
    }
    m_insert->reset();
    m_setKind->reset();
    m_reject->reset();
    if (ok && !tx.commit()) {
        qCWarning(lcComm).noquote() << "response for" << r.nomRef << "not committed:" << m_session.db.lastError();
        ok = false;
    }
    return ok;
}

ResponseProcessor::Result ResponseProcessor::ProcessResponseFile(const QString& path)
{
    Result result;
    // The whole file is one outer transaction so that thousands of responses cost one write to
    // disk; each response is still its own (nested) unit that stands or falls alone.
    Transaction file(m_session.db);
    result.readable = ResponseFile::read(
        path,
        [this, &result](const Response& r) {
            if (!storeResponse(r)) {
                ++result.failed;
                return;
            }
            ++result.stored;
            result.droppedLines += r.droppedLines;
            if (!r.date().isValid())
                ++result.withoutDate;
        },
        &result.error);
    if (!result.readable) {
        qCWarning(lcComm).noquote() << "response file not read:" << path << result.error;
        return result;
    }
    if (result.droppedLines > 0)
        qCWarning(lcComm).noquote() << result.droppedLines << "response text lines past the twentieth ignored in"
                                    << path;
    if (!file.commit()) {
        result.error = m_session.db.lastError();
        result.failed += result.stored;
        result.stored = 0;
        qCWarning(lcComm).noquote() << "responses of" << path << "not stored:" << result.error;
    }
    return result;
}
