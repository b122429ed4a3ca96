// Times the slip entry form's work on a large database: opening its row set, moving through it,
// and saving a new slip and a changed one. Usage: bench_slip_save [slips] (default 100000).
// The database is made in a temporary folder and reopened before measuring, so the figures
// include reading the pages from the encrypted file.
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "slips/DemoData.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "slips/SlipRowSet.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Runs the callable once and returns its wall-clock time in milliseconds, taken from the
// nanosecond count so that short work keeps its fraction: 250,000 ns gives 0.25.
template <typename Work> double millis(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Takes the list by value, so the sort leaves the caller's list alone. For an even count it
// returns the upper of the two middle values (four sorted values give index 2), and 0 for an empty
// list.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument reads as 0 from toInt(), so zero slips are then asked of addSlips.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = DataFolder::databasePath(dir.path());
    const QString key = DataFolder::defaultDatabasePassword();
    {
        // The creating connection lives only in this block, so it is gone before the reopen below.
        Database db;
        if (!db.open(path, key, Database::OpenMode::CreateIfMissing) || !SchemaInstaller::install(db)) {
            std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(db.lastError()));
            return 1;
        }
        QString error;
        // The error text, not the return value, decides whether filling failed.
        const double fill = millis([&] { DemoData(db).addSlips(count, QDate::currentDate(), &error); });
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot add slips: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%d slips generated in %.0f ms\n", count, fill);
    }

    Database db;
    if (!db.open(path, key)) {
        std::fprintf(stderr, "cannot reopen the database: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    SystemClock clock;
    ScriptedPrompter prompter;
    Session session(db, prompter, clock);
    session.dataDir = dir.path();
    session.userId = QStringLiteral("1");

    SlipRowSet rows(db);
    // Prints the row set's page label beside each time, so every figure shows the position that
    // step reached.
    const auto report = [&](const char* what, double ms) {
        std::printf("%-22s%8.2f ms  %s\n", what, ms, qPrintable(rows.pageLabel()));
    };
    report("row set open (cold)", millis([&] { rows.open(); }));
    report("last", millis([&] { rows.last(); }));
    report("previous", millis([&] { rows.previous(); }));
    report("first", millis([&] { rows.first(); }));
    report("next", millis([&] { rows.next(); }));
    QList<double> walk;
    // The walk stops early when the row set reaches its end, so fewer than 1000 times can go into
    // the median, and none if it is already at the end.
    for (int i = 0; i < 1000 && !rows.atEnd(); ++i)
        walk << millis([&] { rows.next(); });
    report("next x1000, median", median(walk));

    SlipEntry entry(session);
    std::printf("entry form open+show  %8.2f ms\n", millis([&] { entry.FromList(QString()); }));
    QList<double> newSaves, editSaves;
    // Each of the 20 rounds saves a new slip holding an office and a first levy, then changes the
    // importer name of that same slip and saves it again.
    for (int i = 0; i < 20; ++i) {
        entry.newRecord();
        entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
        entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
        bool saved = false;
        newSaves << millis([&] { saved = entry.saveFields().saved; });
        entry.EditRecord();
        entry.values().setText(QStringLiteral("txtNAM_IM"), QStringLiteral("PT BENCH %1").arg(i));
        // The `saved &&` keeps a failed save of the new slip from being hidden by a later success,
        // so the single check below covers both saves.
        editSaves << millis([&] { saved = saved && entry.saveFields().saved; });
        if (!saved) {
            std::fprintf(stderr, "save %d failed\n", i);
            return 1;
        }
    }
    // Both lists always get 20 values from the loop above, so max_element never returns the end
    // here.
    std::printf("save of a new slip    %8.2f ms median, %.2f ms slowest (20 saves)\n", median(newSaves),
                *std::max_element(newSaves.begin(), newSaves.end()));
    std::printf("save of a change      %8.2f ms median, %.2f ms slowest (20 saves)\n", median(editSaves),
                *std::max_element(editSaves.begin(), editSaves.end()));
    // What any committed change costs on this disk, whatever the table holds: the floor under a save.
    QList<double> commits;
    // Writes a setting back with its own value, so the row is unchanged while each statement still
    // goes through a commit.
    for (int i = 0; i < 20; ++i)
        commits << millis(
            [&] { db.exec(QStringLiteral("UPDATE SETTING SET setting_value=setting_value WHERE setting_id='pnbp'")); });
    std::printf("commit of one setting %8.2f ms median (the disk flush every save pays)\n", median(commits));
    std::printf("%s\n", qPrintable(entry.values().text(SlipControls::PageLabel)));
    return 0;
}
