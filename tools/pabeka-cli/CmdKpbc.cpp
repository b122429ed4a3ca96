#include "CliCommand.h"
#include "ReferenceImportCommand.h"

namespace {
// Registers kpbc, which loads office reference data from CSV through runReferenceImport with the
// ReferenceImport::offices member.
CliCommandRegistrar reg({QStringLiteral("kpbc"),
                         QStringLiteral("import FILE.csv [--data-dir DIR]"),
                         QStringLiteral("Memuat data KPBC dari file CSV dalam satu transaksi (kolom KOD_KPBC, "
                                        "NAM_KPBC, NOM_KPBC, KET_KPBC). Kantor dengan Nama Lokal yang sama "
                                        "diganti; baris yang ditolak disebutkan satu per satu."),
                         {},
                         Command::OfficeData,
                         [](const QStringList& args) {
                             // Only the names and the member pointer distinguish this from the
                             // importir command.
                             return runReferenceImport(QStringLiteral("kpbc"), QStringLiteral("KPBC"), args,
                                                       &ReferenceImport::offices);
                         }});
} // namespace
