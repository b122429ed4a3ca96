/*
 * Runs a CSV import of reference data for a command. It checks for exactly the words import and
 * FILE, reads the whole file, and only then opens the session. It then calls the chosen
 * ReferenceImport member through the pointer-to-member `import` and prints the report. Rows that
 * were refused are listed on stderr and turn a partial success into exit code 1.
 */
#include "ReferenceImportCommand.h"

#include "CliCommand.h"
#include "CliSession.h"
#include "core/Clock.h"

#include <QFile>
#include <QFileInfo>

int runReferenceImport(const QString& command, const QString& what, const QStringList& args,
                       ReferenceImport::Report (ReferenceImport::*import)(const QByteArray&))
{
    const QStringList words = Cli::positional(args);
    if (words.size() != 2 || words.first() != QLatin1String("import"))
        return Cli::usageError(command, QStringLiteral("Sebutkan: import FILE.csv"));
    const QString path = QFileInfo(words[1]).absoluteFilePath();
    QFile file(path);
    // The isFile check stops a directory path from being opened and read as empty data.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Cli::err() << "File tidak dapat dibaca: " << path << Qt::endl;
        return 1;
    }
    const QByteArray csv = file.readAll();

    // The file is read before the session is opened, so a bad path fails without touching the data
    // folder.
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    ReferenceImport importer(cli.db(), cli.session().userId, cli.session().clock.now());
    const ReferenceImport::Report report = (importer.*import)(csv);
    if (!report.error.isEmpty()) {
        Cli::err() << report.error << Qt::endl;
        return 1;
    }
    for (const QString& refusal : report.refusals)
        Cli::err() << refusal << Qt::endl;
    Cli::out() << "Data " << what << " tersimpan: " << report.stored << " baris";
    if (report.replaced > 0)
        Cli::out() << " (" << report.replaced << " menggantikan data lama)";
    Cli::out() << Qt::endl;
    // Rows that were stored stay stored even when others were refused, which is why the stored
    // count is printed before this message.
    if (!report.refusals.isEmpty()) {
        Cli::err() << "Baris yang ditolak: " << report.refusals.size()
                   << ". Perbaiki baris itu lalu jalankan lagi; baris yang sudah tersimpan akan diganti, "
                      "tidak menjadi ganda."
                   << Qt::endl;
        return 1;
    }
    return 0;
}
