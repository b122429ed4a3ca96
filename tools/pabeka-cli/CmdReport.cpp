/*
 * Registers the report command, which writes one of four report kinds to a PDF without a window.
 * runReport parses the kind word, --pdf, and either CARs or a --from/--to period before any
 * session is opened, and it refuses a mix of the two. A period is turned into CARs through
 * SlipLists::exportRows. ReportCatalog then loads the data and supplies the layout, and
 * ReportRenderer writes the file. reportRight maps each kind to the right its entry-form button
 * needs.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "core/DateHelpers.h"
#include "maintenance/SlipLists.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportLayout.h"
#include "reports/ReportRenderer.h"

#include <QDir>

namespace {
int runReport(const QStringList& args)
{
    QStringList words = Cli::positional(args);
    const QString pdf = Cli::option(args, QStringLiteral("--pdf"));
    const std::optional<ReportCatalog::Kind> kind =
        words.isEmpty() ? std::nullopt : ReportCatalog::fromName(words.takeFirst());
    if (!kind || pdf.isEmpty())
        return Cli::usageError(
            QStringLiteral("report"),
            QStringLiteral("Sebutkan jenis laporan (sspcp, preprinted, rekap, respon) dan --pdf FILE."));
    // A period instead of CARs: every slip received in it, as a daily recap from a schedule wants.
    const QString fromText = Cli::option(args, QStringLiteral("--from"));
    const QString toText = Cli::option(args, QStringLiteral("--to"));
    // Either date option alone switches to period mode, and the check below then demands both
    // dates valid and no CARs. Example: --from given without --to reads an invalid date for to and
    // gives the usage error.
    const bool byDate = !fromText.isEmpty() || !toText.isEmpty();
    const QDate from = DateHelpers::readDate(fromText);
    const QDate to = DateHelpers::readDate(toText);
    if (byDate && (!words.isEmpty() || !from.isValid() || !to.isValid()))
        return Cli::usageError(QStringLiteral("report"),
                               QStringLiteral("Sebutkan CAR SSPCP, atau --from dan --to (dd/MM/yyyy) tanpa CAR."));
    // With neither CARs nor a period, the catalog's no-selection message is printed and the
    // command exits 1 before any session is opened.
    if (words.isEmpty() && !byDate) {
        Cli::err() << ReportCatalog::noSelectionMessage() << Qt::endl;
        return 1;
    }
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    // The period's CARs are appended to the still empty words list. A period with no slips stops
    // here instead of asking the catalog for an empty report.
    if (byDate) {
        for (const SlipLists::Row& row : SlipLists(cli.db()).exportRows(from, to))
            words << row.car;
        if (words.isEmpty()) {
            Cli::err() << "Tidak ada SSPCP pada tanggal itu." << Qt::endl;
            return 1;
        }
    }

    ReportCatalog::Request request;
    request.kind = *kind;
    request.selection = words;
    // The response report reads the status the way the search list hands it over: as a response
    // kind label, which filters only when it names a kind.
    if (*kind == ReportCatalog::Kind::Response)
        request.kindLabel = Cli::option(args, QStringLiteral("--status"));
    else
        request.status = Cli::option(args, QStringLiteral("--status"));
    Session& session = cli.session();
    const std::unique_ptr<ReportQuery> data = ReportCatalog::load(cli.db(), request, session.clock.today());
    // The read error is checked before emptiness, so a failed query is not reported as an empty
    // selection.
    if (!data->error().isEmpty()) {
        Cli::err() << "Data laporan tidak dapat dibaca: " << data->error() << Qt::endl;
        return 1;
    }
    if (data->isEmpty()) {
        Cli::err() << ReportCatalog::emptyMessage(*kind) << Qt::endl;
        return 1;
    }
    const std::unique_ptr<ReportLayout> layout = ReportCatalog::layout(*kind, session.dataDir);
    const QString path = QDir(pdf).absolutePath();
    const Outcome written = ReportRenderer::writePdf(*layout, *data, path);
    if (!written) {
        Cli::err() << written.message << Qt::endl;
        return 1;
    }
    // The page count comes from the layout applied to the same data that was written.
    Cli::out() << layout->pageCount(*data) << " halaman ditulis ke " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

// Each report is the entry form's button of the same name.
CliRight reportRight()
{
    return CliRight(CliRight::ForWords([](const QStringList& words, const QString&) {
        // An unknown or missing kind word falls back to Sspcp here, so the right asked for is
        // PrintSlip; runReport then rejects the name itself with a usage error.
        switch (ReportCatalog::fromName(words.value(0)).value_or(ReportCatalog::Kind::Sspcp)) {
        case ReportCatalog::Kind::Sspcp:
            return std::optional<Command>(Command::PrintSlip);
        case ReportCatalog::Kind::Preprinted:
            return std::optional<Command>(Command::PreprintSlip);
        case ReportCatalog::Kind::Recap:
            return std::optional<Command>(Command::RecapSlip);
        case ReportCatalog::Kind::Response:
            return std::optional<Command>(Command::SlipResponses);
        }
        // Reached only for a Kind value outside the four cases; it gives the lambda a return on
        // every path.
        return std::optional<Command>(Command::PrintSlip);
    }));
}

CliCommandRegistrar
    reg({QStringLiteral("report"),
         QStringLiteral("sspcp|preprinted|rekap|respon --pdf FILE [--status S] (CAR... | --from dd/MM/yyyy --to "
                        "dd/MM/yyyy) [--data-dir DIR]"),
         QStringLiteral("Menulis laporan SSPCP terpilih ke file PDF (tanpa layar)."),
         {{QStringLiteral("pdf"), QStringLiteral("FILE")},
          {QStringLiteral("status"), QStringLiteral("STATUS")},
          {QStringLiteral("from"), QStringLiteral("TGL")},
          {QStringLiteral("to"), QStringLiteral("TGL")}},
         reportRight(),
         runReport,
         /*drawsPages=*/true});
} // namespace
