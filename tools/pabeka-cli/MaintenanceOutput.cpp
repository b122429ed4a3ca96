/*
 * Shared printing for the restore-style commands: slip outcomes go to stdout, and line problems,
 * read failures and progress go to stderr. chosen turns --all or named CARs into a Choice. readOk
 * reports how a staged read went, and copied prints the outcomes and folds them into one success
 * flag.
 */
#include "MaintenanceOutput.h"

#include "CliCommand.h"
#include "core/Session.h"
#include "maintenance/StagedFile.h"

#include <QDir>

namespace MaintenanceOutput {

void outcomes(const QList<SlipOutcome>& list)
{
    for (const SlipOutcome& o : list)
        Cli::out() << o.car << ": " << o.outcome.message << Qt::endl;
}

void problems(const QList<LineProblem>& list)
{
    for (const LineProblem& p : list)
        Cli::err() << p.text() << Qt::endl;
}

WorkProgress progress(const QString& what)
{
    // Every 500 slips, or every tenth of a large file, and at the end.
    return [what, next = qint64(0)](qint64 done, qint64 total) mutable {
        if (total > 0 && (done >= next || done == total)) {
            next = done + qMax<qint64>(500, total / 10);
            Cli::err() << what << ": " << done << " dari " << total << Qt::endl;
        }
        return true;
    };
}

Choice chosen(const QStringList& args, Session& session, const QList<SlipLists::Row>& listed)
{
    const bool all = Cli::flag(args, QStringLiteral("--all"));
    // mid(1) skips the first positional word, the file name, leaving the CARs.
    const QStringList named = Cli::positional(args).mid(1);
    Choice choice;
    if (all) {
        for (const SlipLists::Row& row : listed)
            choice.cars << row.car;
    } else {
        choice.cars = named;
    }
    for (const SlipOutcome& unlisted : StagedFile::unlistedSlips(session)) {
        // removeAll takes a named but unlisted CAR out of cars and its outcome goes to leftOut;
        // with --all every unlisted slip goes there.
        if (all || choice.cars.removeAll(unlisted.car) > 0)
            choice.leftOut << unlisted;
    }
    return choice;
}

bool readOk(const StagedFile& staged, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!staged.found)
        Cli::err() << "File " << shown << " tidak ditemukan" << Qt::endl;
    else if (!staged.error.isEmpty())
        Cli::err() << "File " << shown << " tidak dapat dibaca: " << staged.error << Qt::endl;
    else if (staged.withoutReference)
        Cli::err() << "File Flat Tidak Memuat Data Nomor SSPCP" << Qt::endl;
    if (staged.readAsUtf8)
        Cli::err() << staged.encodingNote() << Qt::endl;
    problems(staged.problems);
    // The encoding note and the line problems do not affect the result; only a missing file, a
    // read error, a stop or a missing reference make it false.
    return staged.found && staged.error.isEmpty() && !staged.stopped && !staged.withoutReference;
}

bool copied(const StagingArea::CopyResult& result, const QList<SlipOutcome>& leftOut)
{
    outcomes(leftOut);
    outcomes(result.outcomes);
    if (!result.error.isEmpty()) {
        // A trailing full stop is dropped so that the appended sentence does not follow a double
        // period.
        const QString why = result.error.endsWith(QLatin1Char('.')) ? result.error.chopped(1) : result.error;
        Cli::err() << "Gagal: " << why << ". Database tidak berubah." << Qt::endl;
        return false;
    }
    return leftOut.isEmpty() && !result.stopped && SlipOutcome::allOk(result.outcomes);
}

} // namespace MaintenanceOutput
