/*
 * Registers importir, whose action passes its command name, display label and the
 * ReferenceImport::importers member to runReferenceImport, which performs the CSV load.
 */
#include "CliCommand.h"
#include "ReferenceImportCommand.h"

namespace {
CliCommandRegistrar reg({QStringLiteral("importir"),
                         QStringLiteral("import FILE.csv [--data-dir DIR]"),
                         QStringLiteral("Memuat data importir dari file CSV dalam satu transaksi (kolom NAM_IM, "
                                        "NPWP_IM, dan bila ada KOD_IM, REG_IM, KOD_ID, ALA1_IM, ALA2_IM, "
                                        "KOD_POS). Importir dengan Nama yang sama diganti; baris yang ditolak "
                                        "disebutkan satu per satu."),
                         {},
                         Command::PayerData,
                         [](const QStringList& args) {
                             // This is the same shared runner that kpbc uses; only the label and
                             // the ReferenceImport member differ.
                             return runReferenceImport(QStringLiteral("importir"), QStringLiteral("Importir"), args,
                                                       &ReferenceImport::importers);
                         }});
} // namespace
