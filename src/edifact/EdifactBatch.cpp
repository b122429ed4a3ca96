#include "edifact/EdifactBatch.h"

#include "core/AmountText.h"
#include "core/DateHelpers.h"
#include "core/PaymentCodes.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"
#include "edifact/EdifactRoad.h"
#include "edifact/EdifactWorkflow.h"

#include <QRegularExpression>

namespace {
const QString kTitle = QStringLiteral("Pabeka");

QString dayFirst(const QString& stored)
{
    const QDate date = DateHelpers::readDate(stored);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

// TAN_AP is kept as "YYYYMMDD" text.
QString applicationDate(const QString& tanAp)
{
    if (tanAp.isEmpty())
        return {};
    return tanAp.mid(6, 2) + QLatin1Char('/') + tanAp.mid(4, 2) + QLatin1Char('/') + tanAp.left(4);
}

// A status text of the translator may run over several lines; a list cell shows one.
QString oneLine(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts).join(u' ').simplified();
}
} // namespace

EdifactBatch::EdifactBatch(EdifactRoad& road) : m_session(road.session()), m_road(road) {}

bool EdifactBatch::stoppedByDatabase(const Outcome& outcome, const QString& work)
{
    if (outcome.code != EdifactWorkflow::kDatabaseUnavailable)
        return false;
    // Every further slip would meet the same database: one message, and the rest stay as they are.
    m_session.prompter.error(kTitle, outcome.message + QLatin1Char('\n') + work +
                                         QStringLiteral(" dihentikan; SSPCP yang belum diproses tidak berubah."));
    return true;
}

QStringList EdifactBatch::columns()
{
    return {QStringLiteral("Dokumen"),
            QStringLiteral("Tgl Pengajuan"),
            QStringLiteral("Nomor Pengajuan"),
            QStringLiteral("Tgl SSPCP"),
            QStringLiteral("Nomor SSPCP"),
            QStringLiteral("Seri"),
            QStringLiteral("Nama Importir/Eksportir"),
            QStringLiteral("Status"),
            QStringLiteral("Respon"),
            QStringLiteral("Total")};
}

QList<EdifactBatch::Row> EdifactBatch::slips(SlipStatus status)
{
    QList<Row> rows;
    Statement st(m_session.db,
                 QStringLiteral("select a.CAR, b.NAMADOK, a.KOD_P, a.TAN_AP, a.T_SPKBM, a.KOD_IM, a.REG_IM, a.NOM_AP, "
                                "a.N_SPKBM, a.TAN_RB, a.KOD_BANK, a.LOK_BANK, a.REF_BANK, a.NAM_IM, a.TRA, "
                                "(select KET_RESPON from Jenis_respon where KODE_RESPON = a.JEN_RES limit 1), a.TOT "
                                "from SSPCP a inner join kode_pembayaran b on a.KOD_P = b.KDDOK "
                                "where a.TRA = ? order by a.TAN_RB desc"));
    st.bind(1, SlipStatuses::text(status));
    while (st.next()) {
        const QString tanAp = st.text(3);
        const bool tanApNull = st.value(3).isNull();
        const bool nomApNull = st.value(7).isNull();
        const bool documentNumber = PaymentCodes::isDocumentNumberCode(st.text(2));
        QString date;
        QString number;
        if (documentNumber) {
            date = dayFirst(st.text(4));
            number = st.text(8);
        } else {
            date = tanApNull ? QString() : applicationDate(tanAp);
            number = tanApNull || nomApNull ? QString() : st.text(5) + st.text(6) + tanAp + st.text(7);
        }
        const QVariant total = st.value(16);
        rows.append({st.text(0),
                     {st.text(1), date, number, dayFirst(st.text(9)), st.text(10) + st.text(11) + st.text(12),
                      QString(), st.text(13), st.text(14), st.text(15),
                      total.isNull() ? QString() : AmountText::formatAmount(total.toDouble())}});
    }
    if (!st.error().isEmpty())
        qCWarning(lcEdifact).noquote() << "slips in" << SlipStatuses::text(status) << "cannot be listed:" << st.error();
    return rows;
}

bool EdifactBatch::build(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const OutcomeHandler& each)
{
    outcomes.clear();
    EdifactWorkflow& workflow = m_road.workflow();
    if (!workflow.checkBuildReady())
        return false;
    if (checkedCars.isEmpty()) {
        m_session.prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return false;
    }
    if (!m_session.prompter.question(kTitle, QStringLiteral("Bentuk EDIFACT data terpilih ?"),
                                     Prompter::Icon::Information))
        return false;
    for (const QString& car : checkedCars) {
        // The workflow judges by the writer's result, so a slip stopped before the translator
        // (an office without an EDI number) is never reported as built.
        const Outcome r = workflow.buildSlip(car);
        outcomes.append({car, {r.ok, r.ok ? QStringLiteral("Berhasil") : oneLine(r.message), r.code}});
        if (each)
            each(outcomes.last());
        if (stoppedByDatabase(r, QStringLiteral("Pembentukan EDIFACT")))
            break;
    }
    return true;
}

bool EdifactBatch::cancel(const QStringList& checkedCars, QList<SlipOutcome>& outcomes)
{
    outcomes.clear();
    EdifactWorkflow& workflow = m_road.workflow();
    if (!workflow.checkCancelReady())
        return false;
    if (checkedCars.isEmpty()) {
        m_session.prompter.error(m_session.messageTitle, QStringLiteral("Tidak Ada EDIFACT yang akan dibatalkan"));
        return false;
    }
    for (const QString& car : checkedCars) {
        const Outcome r = workflow.cancelSlip(car);
        outcomes.append({car, {r.ok, oneLine(r.message), r.code}});
        if (stoppedByDatabase(r, QStringLiteral("Batal EDIFACT")))
            break;
    }
    return true;
}
