/*
 * Builds the messages of sent slips again. resendChecked runs the readiness checks, refuses an
 * empty selection and asks once, then calls resendSlip for each CAR in the given order and reports
 * progress. resendSlip rebuilds only a slip that CommunicationLists::sentSlip finds; otherwise it
 * reads SSPCP to name the slip and its status in the refusal. line() and resultText() turn the
 * results into the window's text.
 */
#include "comm/Resend.h"

#include "comm/CommunicationLists.h"
#include "comm/SlipRoad.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"

namespace {
const QString kTitle = QStringLiteral("Pabeka");
const QString kResent = QStringLiteral(" Dapat dikomunikasikan kembali ");
} // namespace

// The session comes from the road, so prompter and database are the road's own.
Resend::Resend(SlipRoad& road) : m_session(road.session()), m_road(road) {}

bool Resend::checkReady()
{
    return m_road.workflow().checkBuildReady();
}

std::optional<QList<Resend::SlipResult>> Resend::resendChecked(const QStringList& cars, const Progress& progress)
{
    if (!checkReady())
        return std::nullopt;
    if (cars.isEmpty()) {
        m_session.prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return std::nullopt;
    }
    QList<SlipResult> results;
    // A No gives an empty list rather than nullopt, so the caller can tell a declined question
    // from a failed check.
    if (!m_session.prompter.question(kTitle, QStringLiteral("Kirim ulang data terpilih ?"),
                                     Prompter::Icon::Information))
        return results;
    // With 3 slips the calls are (0,3), (1,3), (2,3), (3,3).
    const int total = int(cars.size());
    if (progress)
        progress(0, total);
    for (const QString& car : cars) {
        results.append(resendSlip(car));
        if (progress)
            progress(int(results.size()), total);
    }
    return results;
}

Resend::SlipResult Resend::resendSlip(const QString& car)
{
    const std::optional<SlipListing::Row> listed = CommunicationLists::sentSlip(m_session.db, car);
    if (!listed) {
        // Refused before the translator: a slip still on its way (or unknown) must not be queued
        // behind the user's back.
        Statement st(m_session.db, QStringLiteral("select KOD_BANK || LOK_BANK || REF_BANK, TRA from SSPCP "
                                                  "where CAR = ?"));
        st.bind(1, car);
        // An unknown CAR stands in its own result as the slip number.
        if (!st.next())
            return {car, car, Outcome::failure(QStringLiteral("tidak ditemukan"))};
        return {
            car, st.text(0),
            Outcome::failure(QStringLiteral("berstatus %1, tidak ada di daftar dokumen terkirim: tidak dikirim ulang")
                                 .arg(st.text(1)))};
    }
    // The sent list supplies the slip number used in the result.
    const QString number = listed->cells.value(SlipListing::SlipNumber);
    QString message;
    if (m_road.writer().WriteSingleFlat(car, true, message, QString(), AuditTrail::Action::ResendSlip))
        return {car, number, Outcome::success(kResent.trimmed())};
    // A failure always says why, also where the writer left the message empty.
    QString reason = message.isEmpty() ? m_road.writer().lastError() : message;
    // When both the message and lastError() are blank, a fixed text keeps the failure from being
    // empty.
    if (reason.trimmed().isEmpty())
        reason = QStringLiteral("EDIFACT tidak dapat dibentuk");
    // simplified() folds the reason onto one line, as the window shows one line per slip.
    return {car, number, Outcome::failure(reason.simplified())};
}

QString Resend::line(const SlipResult& result)
{
    // On success kResent keeps its leading and trailing spaces; a failure is joined by a single
    // space.
    return QStringLiteral("SSPCP ") + result.slipNumber +
           (result.outcome.ok ? kResent : QLatin1Char(' ') + result.outcome.message);
}

QString Resend::resultText(const QList<SlipResult>& results)
{
    QString text;
    for (const SlipResult& r : results)
        text += line(r) + QLatin1Char('\n');
    return text;
}
