/*
 * Registers import-flat, which reads one flat file in a chosen format version through FlatImport,
 * stages it, then imports the CARs chosen by MaintenanceOutput::chosen. The steps run in a fixed
 * order: read, listedRows, chosen, plan, import. Without a selection, the rows of the file are
 * only listed.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "MaintenanceOutput.h"
#include "maintenance/FlatImport.h"

namespace {
int runImportFlat(const QStringList& args)
{
    // Only the first positional argument is used as the file.
    const QStringList files = Cli::positional(args);
    const QString versionText = Cli::option(args, QStringLiteral("--version"));
    const std::optional<FlatImport::Version> version =
        FlatImport::versionNamed(versionText.isEmpty() ? QStringLiteral("6.0") : versionText);
    if (files.isEmpty() || !version)
        return Cli::usageError(QStringLiteral("import-flat"),
                               QStringLiteral("Sebutkan flat file, dan --version 6.0 atau 5.5."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    FlatImport import(cli.session(), *version);
    const StagedFile staged = import.read(files.first(), MaintenanceOutput::progress("baca"));
    // Read problems do not stop the import, but they make the exit code nonzero at the end.
    const bool readOk = MaintenanceOutput::readOk(staged, files.first()) && !LineProblem::anyRefused(staged.problems);
    const QList<SlipLists::Row> listed = import.listedRows();
    const MaintenanceOutput::Choice choice = MaintenanceOutput::chosen(args, cli.session(), listed);
    // Nothing chosen and nothing left out means no selection was made, so each listed row is
    // printed as its CAR followed by its cells.
    if (choice.cars.isEmpty() && choice.leftOut.isEmpty()) {
        for (const SlipLists::Row& row : listed)
            Cli::out() << row.car << ": " << row.cells.join(QStringLiteral(" | ")) << Qt::endl;
        return readOk ? 0 : 1;
    }
    // A selection that left every CAR out imports nothing and reports why.
    if (choice.cars.isEmpty()) {
        MaintenanceOutput::outcomes(choice.leftOut);
        return 1;
    }
    const FlatImport::Plan plan = import.plan(choice.cars);
    // CARs left out by the choice and by the plan are reported together with the copy results.
    const bool ok = MaintenanceOutput::copied(import.import(plan.cars, MaintenanceOutput::progress("impor")),
                                              choice.leftOut + plan.leftOut);
    return ok && readOk ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("import-flat"),
                         QStringLiteral("FILE [--version 6.0|5.5] [--all | CAR...] [--yes] [--data-dir DIR]"),
                         QStringLiteral("Mengimpor SSPCP dari flat file (6.0 bawaan, atau 5.5), satu baris hasil per "
                                        "SSPCP; SSPCP berstatus lebih dari READY hanya diganti dengan --yes (tanpa "
                                        "--all atau CAR: hanya menampilkan isi file). Keluar bukan 0 bila ada yang "
                                        "gagal."),
                         {{QStringLiteral("version"), QStringLiteral("VERSI")}, {QStringLiteral("all")}},
                         Command::ImportData,
                         runImportFlat});
} // namespace
