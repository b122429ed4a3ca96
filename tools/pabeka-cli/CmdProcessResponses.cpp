#include "CliCommand.h"
#include "CliSession.h"
#include "comm/ResponseProcessor.h"

#include <QFileInfo>

namespace {
int runProcessResponses(const QStringList& args)
{
    const QStringList files = Cli::positional(args, {QStringLiteral("--data-dir")});
    if (files.size() != 1)
        return Cli::usageError(QStringLiteral("process-responses"), QStringLiteral("Sebutkan satu file respon."));
    const QString file = QFileInfo(files.first()).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        Cli::err() << "File respon tidak ditemukan: " << file << Qt::endl;
        return 1;
    }
    CliSession cli(args);
    if (!cli.open())
        return 1;
    ResponseProcessor processor(cli.session());
    const ResponseProcessor::Result result = processor.ProcessResponseFile(file);
    if (!result.readable) {
        Cli::err() << "File respon tidak dapat dibaca: " << file << " (" << result.error << ")" << Qt::endl;
        return 1;
    }
    Cli::out() << "Respon tersimpan: " << result.stored << Qt::endl;
    if (result.withoutDate > 0)
        Cli::out() << "Respon tanpa tanggal: " << result.withoutDate << Qt::endl;
    if (result.droppedLines > 0)
        Cli::out() << "Baris uraian di atas 20 yang diabaikan: " << result.droppedLines << Qt::endl;
    if (result.failed > 0)
        Cli::err() << "Respon gagal disimpan: " << result.failed << Qt::endl;
    if (!result.error.isEmpty())
        Cli::err() << result.error << Qt::endl;
    return result.ok() ? 0 : 1;
}

CliCommandRegistrar reg({QStringLiteral("process-responses"), QStringLiteral("FILE [--data-dir DIR]"),
                         QStringLiteral("Menyimpan respon dari file respon (format RSSPCP.FLT) ke database. "
                                        "Keluar bukan 0 bila ada respon yang gagal."),
                         runProcessResponses});
} // namespace
