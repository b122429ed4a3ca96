// Backup, restore and flat import of 10,000 slips, each against inserting the same rows straight
// into SQLCipher in one transaction, measured in the same run.
#include "BenchSupport.h"
#include "core/DatabaseKey.h"
#include "db/Statement.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "maintenance/FlatImport.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipRestore.h"
#include "slips/DemoData.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

namespace {
constexpr int kSlips = 10000;

QString column(const Statement& st, const QString& name)
{
    return st.text(st.columnIndex(name));
}

// A new database file beside the others for the anchor to insert into.
QString anchorTarget(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    return path;
}
} // namespace

// bench_maintenance [RUNS]: backup, restore and flat import of 10,000 demo slips (with their
// responses), each run into a new installation, against bench_anchor inserting the same rows straight
// into SQLCipher in one transaction, in the same run. Prints scripts/bench's RESULT lines.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

    TestSession source;
    QString error;
    if (!source.ok() || !DemoData(source.db()).addSlips(kSlips, QDate(2026, 3, 1), &error)) {
        std::fprintf(stderr, "demo data could not be made: %s\n", qPrintable(error));
        return 1;
    }
    // The batch writer only needs the translator to be installed, not to run.
    QTemporaryDir translator;
    QFile envox(translator.path() + QStringLiteral("/ENVOX.EXE"));
    envox.open(QIODevice::WriteOnly);
    envox.close();
    source.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));

    QStringList cars;
    for (Statement st(source.db(), QStringLiteral("select CAR from SSPCP order by rowid")); st.next();)
        cars << column(st, QStringLiteral("CAR"));
    const int responses = source.db().scalar(QStringLiteral("select count(*) from RESPON")).toInt();
    const QString sourcePath = DataFolder::databasePath(source.dataDir());
    const QString key = DatabaseKey::candidates(source.dataDir()).value(0);

    QTemporaryDir files;
    TranslatorRunner runner(source.session());
    QString flat;
    if (!FlatFileWriter(source.session(), runner).WriteBatchFlat(cars, files.path(), &flat)) {
        std::fprintf(stderr, "flat file could not be written\n");
        return 1;
    }

    QList<double> backupMs, restoreMs, importMs, bothAnchor, slipsAnchor;
    bool allCopied = true;
    for (int run = 0; run < runs; ++run) {
        bothAnchor << BenchSupport::anchor(
            {QStringLiteral("insert"), sourcePath, anchorTarget(files, QStringLiteral("both.db")), key});
        // Responses from a rowid past the last: the slips alone.
        slipsAnchor << BenchSupport::anchor({QStringLiteral("insert"), sourcePath,
                                             anchorTarget(files, QStringLiteral("slips.db")), key, QStringLiteral("1"),
                                             QString::number(std::numeric_limits<qint64>::max())});

        QElapsedTimer timer;
        timer.start();
        const SlipBackup::Result backup = SlipBackup(source.session()).write(cars, files.path());
        backupMs << double(timer.nsecsElapsed()) / 1e6;
        if (backup.file.isEmpty()) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(backup.error));
            return 1;
        }

        TestSession restored;
        timer.restart();
        SlipRestore restore(restored.session());
        restore.read(backup.file);
        allCopied = restore.restore(cars).copied == kSlips && allCopied;
        restoreMs << double(timer.nsecsElapsed()) / 1e6;
        QFile::remove(backup.file);

        TestSession imported;
        timer.restart();
        FlatImport import(imported.session(), FlatImport::Version::V60);
        import.read(flat);
        allCopied = import.import(cars).copied == kSlips && allCopied;
        importMs << double(timer.nsecsElapsed()) / 1e6;
    }
    const QString size = QStringLiteral("%1 slips").arg(kSlips);
    const QString withResponses = QStringLiteral("anchor: the slips and their %1 responses").arg(responses);
    BenchSupport::report(QStringLiteral("backup"), size, backupMs, bothAnchor, withResponses);
    BenchSupport::report(QStringLiteral("restore"), size, restoreMs, bothAnchor, withResponses);
    BenchSupport::report(QStringLiteral("import-flat-6.0"), size, importMs, slipsAnchor,
                         QStringLiteral("anchor: the slips alone"));
    return allCopied ? 0 : 1;
}
