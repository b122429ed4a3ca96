/*
 * Registers the communicate command, which runs one CommunicationRun on an opened session and
 * turns its Result into console output and an exit code. Status lines stream out while the run
 * works. Afterwards the stored report, response counts and archive path are printed. In quiet mode
 * a failure is summarised in one line.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/CommunicationRun.h"

namespace {
int runCommunicate(const QStringList& args)
{
    if (!Cli::positional(args).isEmpty())
        return Cli::usageError(QStringLiteral("communicate"), QStringLiteral("Perintah ini tidak menerima argumen."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    CommunicationRun run(cli.session());
    // Each status line is written as soon as the run reports it, rather than being collected.
    run.setStatusLineHandler([](const QString& line) { Cli::out() << line << Qt::endl; });
    const CommunicationRun::Result result = run.start();
    if (!result.started) {
        Cli::err() << "Komunikasi tidak dijalankan." << Qt::endl;
        return 1;
    }
    if (result.recovered)
        Cli::out() << "Hasil komunikasi sebelumnya yang terputus tersimpan; respon: "
                   << result.recoveredResponses.stored << Qt::endl;
    // An empty report after a started run is treated as failure, with no further output.
    if (result.report.isEmpty())
        return 1;
    QString report = result.report;
    // Report text is normalised to \n line endings, and the lines below make sure the console
    // output ends with a newline.
    report.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Cli::out() << Qt::endl << report;
    if (!report.endsWith(QLatin1Char('\n')))
        Cli::out() << Qt::endl;
    if (result.responseFileFound) {
        Cli::out() << "Respon tersimpan: " << result.responses.stored << Qt::endl;
        if (!result.archivePath.isEmpty())
            Cli::out() << "Arsip respon: " << result.archivePath << Qt::endl;
    }
    // A run whose results could not be stored has said why already.
    if (!result.logRecorded && result.error.isEmpty())
        Cli::err() << "Log koneksi tidak tersimpan." << Qt::endl;
    if (!result.ok() && Cli::quiet()) {
        // The report above went nowhere: one line for the schedule's mail.
        QString why = result.error;
        // With no stored error, the reason is chosen from sendSucceeded: a failed send takes
        // precedence over incomplete response storage.
        if (why.isEmpty())
            why = !result.sendSucceeded ? QStringLiteral("pengiriman tidak berhasil")
                                        : QStringLiteral("respon tidak tersimpan seluruhnya");
        Cli::err() << "Komunikasi " << result.logId << " gagal: " << why << ". Lihat: pabeka-cli log show "
                   << result.logId << Qt::endl;
    }
    return result.ok() ? 0 : 1;
}

CliCommandRegistrar
    reg({QStringLiteral("communicate"),
         QStringLiteral("[--yes] [--quiet] [--data-dir DIR]"),
         QStringLiteral("Mengirim antrian EDIFACT dan menerima respon lewat translator "
                        "(--yes menjawab Ya pada pertanyaan; --quiet: tidak menulis apa pun bila berhasil, satu baris "
                        "bila gagal). Keluar bukan 0 bila ada yang gagal."),
         {},
         Command::Communication,
         runCommunicate});
} // namespace
