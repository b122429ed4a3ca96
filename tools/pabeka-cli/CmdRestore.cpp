/*
 * Registers the restore command, which reads a backup file through SlipRestore and then either
 * lists what it holds or restores the chosen slips. MaintenanceOutput works out the choice from
 * --all or the CARs after the file name and prints the outcomes. The exit code folds together read
 * problems, left-out slips and copy failures.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "MaintenanceOutput.h"
#include "maintenance/SlipRestore.h"

namespace {
int runRestore(const QStringList& args)
{
    const QStringList files = Cli::positional(args);
    if (files.isEmpty())
        return Cli::usageError(QStringLiteral("restore"), QStringLiteral("Sebutkan file backup (.dat)."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    SlipRestore restore(cli.session());
    const StagedFile staged = restore.read(files.first(), MaintenanceOutput::progress("baca"));
    // Any line problem makes the run exit 1 even when every chosen slip restores, though the
    // restore still goes ahead.
    const bool readOk = MaintenanceOutput::readOk(staged, files.first()) && staged.problems.isEmpty();
    const QList<SlipLists::Row> listed = restore.listedRows();
    const MaintenanceOutput::Choice choice = MaintenanceOutput::chosen(args, cli.session(), listed);
    if (choice.cars.isEmpty() && choice.leftOut.isEmpty()) {
        // Without --all or CARs: show what the file holds, restore nothing.
        for (const SlipLists::Row& row : listed)
            Cli::out() << row.car << ": " << row.cells.join(QStringLiteral(" | ")) << Qt::endl;
        return readOk ? 0 : 1;
    }
    // Every slip asked for was left out, so their reasons are printed and nothing is restored.
    if (choice.cars.isEmpty()) {
        MaintenanceOutput::outcomes(choice.leftOut);
        return 1;
    }
    const bool ok =
        MaintenanceOutput::copied(restore.restore(choice.cars, MaintenanceOutput::progress("restore")), choice.leftOut);
    return ok && readOk ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("restore"),
                         QStringLiteral("FILE [--all | CAR...] [--data-dir DIR]"),
                         QStringLiteral("Merestore SSPCP beserta responnya dari file backup, satu baris hasil per "
                                        "SSPCP (tanpa --all atau CAR: hanya menampilkan isi file). Keluar bukan 0 bila "
                                        "ada yang gagal atau ada baris file yang tidak terbaca."),
                         {{QStringLiteral("all")}},
                         Command::Restore,
                         runRestore});
} // namespace
