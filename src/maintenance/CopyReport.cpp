/*
 * Reports the outcome of copying ticked slips as one message. Its kind follows the outcome: a
 * warning when there was an error or a failed slip, an info when the copy was stopped with no
 * failures, and the plain success message otherwise.
 */
#include "maintenance/CopyReport.h"

#include "core/Prompter.h"
#include "core/Session.h"

bool CopyReport::show(Session& session, const StagingArea::CopyResult& result, int asked) const
{
    const QString title = QStringLiteral("Pabeka");
    const QString crlf = QStringLiteral("\r\n");
    if (!result.error.isEmpty()) {
        session.prompter.warning(title,
                                 QStringLiteral("%1 gagal: %2%3Database tidak berubah.").arg(work, result.error, crlf));
        return false;
    }
    QStringList lines;
    // The success line belongs in the list only when something was copied and the copy was not
    // stopped.
    if (result.copied > 0 && !result.stopped)
        lines << successText;
    if (result.stopped)
        lines << QStringLiteral("%1 dihentikan: %2 dari %3 SSPCP sudah %4.")
                     .arg(work)
                     .arg(result.copied)
                     .arg(asked)
                     .arg(doneWord);
    const QStringList failed = SlipOutcome::failures(result.outcomes);
    if (!failed.isEmpty())
        lines << QStringLiteral("SSPCP berikut tidak %1:").arg(doneWord) << failed;
    const bool complete = !result.stopped && failed.isEmpty();
    // A complete copy shows successText alone; the collected lines are used only otherwise.
    if (complete)
        session.prompter.message(title, successText);
    else if (failed.isEmpty())
        session.prompter.info(title, lines.join(crlf));
    else
        session.prompter.warning(title, lines.join(crlf));
    return complete;
}
