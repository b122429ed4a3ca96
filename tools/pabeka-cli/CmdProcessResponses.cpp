/*
 * Registers the process-responses command, which checks that exactly one existing regular file was
 * named before opening a session. It then hands that file to ResponseProcessor and turns the
 * Result into messages and an exit code. A failed Result exits 1 with its error. A file already
 * stored exits 0 with nothing new stored. Otherwise the stored count is printed, with the undated
 * and dropped-line counts only when they are above zero.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/ResponseProcessor.h"

#include <QFileInfo>

namespace {
int runProcessResponses(const QStringList& args)
{
    const QStringList files = Cli::positional(args);
    if (files.size() != 1)
        return Cli::usageError(QStringLiteral("process-responses"), QStringLiteral("Sebutkan satu file respon."));
    // The path is made absolute first, so the messages and the processor both see the same full
    // path.
    const QString file = QFileInfo(files.first()).absoluteFilePath();
    // A folder is checked apart from a missing path so the message can say which it is; the isFile
    // check alone would call a folder not found.
    if (QFileInfo(file).isDir()) {
        Cli::err() << "Bukan file respon: " << file << " adalah folder." << Qt::endl;
        return 1;
    }
    if (!QFileInfo(file).isFile()) {
        Cli::err() << "File respon tidak ditemukan: " << file << Qt::endl;
        return 1;
    }
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    ResponseProcessor processor(cli.session());
    const ResponseProcessor::Result result = processor.ProcessResponseFile(file);
    if (!result.ok()) {
        // One reason for the whole file: nothing of it was stored.
        Cli::err() << result.error << Qt::endl;
        return 1;
    }
    // An already stored file still counts as success, so running the same file again exits 0.
    if (result.alreadyStored) {
        Cli::out() << "File respon ini sudah pernah disimpan; tidak ada yang disimpan lagi." << Qt::endl;
        return 0;
    }
    Cli::out() << "Respon tersimpan: " << result.stored << Qt::endl;
    if (result.withoutDate > 0)
        Cli::out() << "Respon tanpa tanggal: " << result.withoutDate << Qt::endl;
    if (result.droppedLines > 0)
        Cli::out() << "Baris uraian di atas 20 yang diabaikan: " << result.droppedLines << Qt::endl;
    return 0;
}

CliCommandRegistrar reg({QStringLiteral("process-responses"),
                         QStringLiteral("FILE [--data-dir DIR]"),
                         QStringLiteral("Menyimpan respon dari file respon (format RSSPCP.FLT) ke database, "
                                        "seluruhnya atau tidak sama sekali; file yang sudah pernah disimpan tidak "
                                        "disimpan lagi. Keluar bukan 0 bila respon tidak tersimpan."),
                         {},
                         Command::Communication,
                         runProcessResponses});
} // namespace
