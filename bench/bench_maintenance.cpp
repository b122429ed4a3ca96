// Backup, restore and flat import of 10,000 slips, measured in the same run against the same work
// done straight on SQLCipher: the backup against reading the same rows and writing the same text,
// restore and import against inserting the same rows in one transaction.
#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/DatabaseKey.h"
#include "core/DateHelpers.h"
#include "core/Session.h"
#include "db/Statement.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "maintenance/FlatImport.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipRestore.h"
#include "slips/DemoData.h"
#include "support/ScriptedPrompter.h"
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
// The backup of a period of `dataDir` (a folder made before, e.g. with a million demo slips),
// against the same rows read and written as text straight on SQLCipher, with the peak memory.
int periodBackup(int runs, const QString& dataDir, const QDate& from, const QDate& to)
{
    Database db;
    if (!DatabaseKey::open(db, dataDir)) {
        std::fprintf(stderr, "database cannot be opened: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    ScriptedPrompter prompter;
    SystemClock clock;
    Session session(db, prompter, clock);
    QTemporaryDir files;
    const QStringList anchorArgs{
        QStringLiteral("backup"),   DataFolder::databasePath(dataDir), DatabaseKey::candidates(dataDir).value(0),
        from.toString(Qt::ISODate), to.toString(Qt::ISODate),          files.filePath(QStringLiteral("anchor.dat"))};
    QList<double> backupMs, anchorMs;
    qint64 slips = 0;
    for (int run = 0; run < runs; ++run) {
        anchorMs << BenchSupport::anchor(anchorArgs);
        QElapsedTimer timer;
        timer.start();
        const SlipBackup::Result backup = SlipBackup(session).writePeriod(from, to, files.path());
        backupMs << double(timer.nsecsElapsed()) / 1e6;
        if (backup.file.isEmpty()) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(backup.error));
            return 1;
        }
        slips = backup.slips;
        QFile::remove(backup.file);
    }
    BenchSupport::report(QStringLiteral("backup-period"), QStringLiteral("%1 slips").arg(slips), backupMs, anchorMs,
                         QStringLiteral("anchor: the same rows read and written as text; peak %1 MB")
                             .arg(BenchSupport::peakKilobytes() / 1024));
    return 0;
}
} // namespace

// bench_maintenance [RUNS] [DATA_DIR FROM TO]: the backup of the period of 10,000 demo slips (with
// their responses), then restore of that file and flat import of the same slips, each into a new
// installation, against bench_anchor doing the same work straight on SQLCipher in the same run.
// With a data folder, only the backup of the period FROM to TO (dd/MM/yyyy) of that folder.
// Prints scripts/bench's RESULT lines.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;
    if (args.size() == 5)
        return periodBackup(runs, args.at(2), DateHelpers::readDate(args.at(3)), DateHelpers::readDate(args.at(4)));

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

    // The demo's slips are received from four years before the day it is given on.
    const QDate from(2022, 1, 1);
    const QDate to(2026, 3, 1);
    const QStringList backupAnchor{QStringLiteral("backup"),
                                   sourcePath,
                                   key,
                                   from.toString(Qt::ISODate),
                                   to.toString(Qt::ISODate),
                                   files.filePath(QStringLiteral("anchor.dat"))};
    QList<double> backupMs, restoreMs, importMs, backupAnchorMs, bothAnchor, slipsAnchor;
    bool allCopied = true;
    for (int run = 0; run < runs; ++run) {
        bothAnchor << BenchSupport::anchor(
            {QStringLiteral("insert"), sourcePath, anchorTarget(files, QStringLiteral("both.db")), key});
        // Responses from a rowid past the last: the slips alone.
        slipsAnchor << BenchSupport::anchor({QStringLiteral("insert"), sourcePath,
                                             anchorTarget(files, QStringLiteral("slips.db")), key, QStringLiteral("1"),
                                             QString::number(std::numeric_limits<qint64>::max())});

        backupAnchorMs << BenchSupport::anchor(backupAnchor);

        QElapsedTimer timer;
        timer.start();
        const SlipBackup::Result backup = SlipBackup(source.session()).writePeriod(from, to, files.path());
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
    BenchSupport::report(QStringLiteral("backup"), size, backupMs, backupAnchorMs,
                         QStringLiteral("anchor: the same rows read and written as text"));
    BenchSupport::report(QStringLiteral("restore"), size, restoreMs, bothAnchor, withResponses);
    BenchSupport::report(QStringLiteral("import-flat-6.0"), size, importMs, slipsAnchor,
                         QStringLiteral("anchor: the slips alone"));
    return allCopied ? 0 : 1;
}
