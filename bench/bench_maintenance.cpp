// Backup, restore and flat import of 10,000 slips, each against inserting the same rows straight
// into SQLCipher in one transaction, measured in the same run (target: each at most 3x).
#include "db/Statement.h"
#include "db/Transaction.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "maintenance/BackupFileReader.h"
#include "maintenance/FlatImport.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipRestore.h"
#include "slips/DemoData.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr int kSlips = 10000;

struct Table
{
    QStringList columns;
    QList<QVariantList> rows;
};

Table readAll(Database& db, const QString& table)
{
    Table t;
    Statement st(db, QStringLiteral("select * from %1 order by rowid").arg(table));
    while (st.next()) {
        if (t.columns.isEmpty())
            for (int c = 0; c < st.columnCount(); ++c)
                t.columns << QLatin1Char('"') + st.columnName(c) + QLatin1Char('"');
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        t.rows << row;
    }
    return t;
}

bool insertAll(Database& db, const QString& table, const Table& t)
{
    QStringList marks;
    for (int i = 0; i < t.columns.size(); ++i)
        marks << QStringLiteral("?");
    Statement insert(db, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, t.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const QVariantList& row : t.rows) {
        insert.reset();
        insert.bindAll(row);
        if (!insert.exec())
            return false;
    }
    return true;
}

// Milliseconds of inserting the rows straight into a fresh database in one transaction.
qint64 straightInsert(const Table& slips, const Table* responses)
{
    TestSession fresh;
    QElapsedTimer timer;
    timer.start();
    Transaction all(fresh.db());
    if (!insertAll(fresh.db(), QStringLiteral("SSPCP"), slips) ||
        (responses && !insertAll(fresh.db(), QStringLiteral("RESPON"), *responses)) || !all.commit())
        return -1;
    return timer.elapsed();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    TestSession source;
    QString error;
    if (!source.ok() || !DemoData(source.db()).addSlips(kSlips, QDate(2026, 3, 1), &error)) {
        out << "demo data could not be made: " << error << '\n';
        return 1;
    }
    // The batch writer only needs the translator to be installed, not to run.
    QTemporaryDir translator;
    QFile envox(translator.path() + QStringLiteral("/ENVOX.EXE"));
    envox.open(QIODevice::WriteOnly);
    envox.close();
    source.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));

    const Table slips = readAll(source.db(), QStringLiteral("SSPCP"));
    const Table responses = readAll(source.db(), QStringLiteral("RESPON"));
    QStringList cars;
    for (const QVariantList& row : slips.rows)
        cars << row.at(static_cast<int>(slips.columns.indexOf(QStringLiteral("\"CAR\"")))).toString();
    out << "slips: " << slips.rows.size() << ", responses: " << responses.rows.size() << '\n';

    const qint64 baseSlips = straightInsert(slips, nullptr);
    const qint64 baseBoth = straightInsert(slips, &responses);
    out << "straight insert, slips only:          " << baseSlips << " ms\n";
    out << "straight insert, slips and responses: " << baseBoth << " ms\n";

    QTemporaryDir files;
    QElapsedTimer timer;
    timer.start();
    const SlipBackup::Result backup = SlipBackup(source.session()).write(cars, files.path());
    const qint64 backupMs = timer.elapsed();
    if (backup.file.isEmpty()) {
        out << "backup failed: " << backup.error << '\n';
        return 1;
    }

    {
        timer.restart();
        BackupFileReader parseOnly(BackupLayout::slips(source.db()), BackupLayout::responses(source.db()));
        parseOnly.read(backup.file, {});
        out << "parse only: " << timer.elapsed() << " ms\n";
    }
    TestSession restored;
    timer.restart();
    SlipRestore restore(restored.session());
    const int staged = restore.read(backup.file).staged;
    const qint64 readMs = timer.elapsed();
    const int copied = restore.restore(cars).copied;
    const qint64 restoreMs = timer.elapsed();

    TranslatorRunner runner(source.session());
    QString flat;
    if (!FlatFileWriter(source.session(), runner).WriteBatchFlat(cars, files.path(), &flat)) {
        out << "flat export failed\n";
        return 1;
    }
    TestSession imported;
    timer.restart();
    FlatImport import(imported.session(), FlatImport::Version::V60);
    const int flatStaged = import.read(flat).staged;
    const qint64 flatReadMs = timer.elapsed();
    const int flatCopied = import.import(cars).copied;
    const qint64 importMs = timer.elapsed();

    const auto ratio = [](qint64 ms, qint64 base) {
        return QString::number(double(ms) / double(qMax<qint64>(base, 1)), 'f', 2);
    };
    out << "backup:  " << backupMs << " ms (" << backup.outcomes.size() << " slips), ratio "
        << ratio(backupMs, baseBoth) << '\n';
    out << "restore: " << restoreMs << " ms (" << staged << " read in " << readMs << " ms, " << copied
        << " restored), ratio " << ratio(restoreMs, baseBoth) << '\n';
    out << "import:  " << importMs << " ms (" << flatStaged << " read in " << flatReadMs << " ms, " << flatCopied
        << " imported), ratio " << ratio(importMs, baseSlips) << '\n';
    return copied == kSlips && flatCopied == kSlips ? 0 : 1;
}
