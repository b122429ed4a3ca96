// The program's side of scripts/bench: each work is done by the program's own code, timed, and
// then done again straight on SQLCipher by bench_anchor (same folder, same run), so every figure
// comes with the engine's own cost beside it.
//
//   bench_work demo      DIR SLIPS   adds SLIPS demo slips to DIR's database (one run); the anchor
//                                    inserts the same rows into DIR/anchor.db
//   bench_work demo-more DIR RUNS    adds 10,000 demo slips per run to the grown database; the
//                                    anchor inserts the same rows into DIR/anchor.db
//   bench_work startup   DIR RUNS    data folder to login window on screen
//   bench_work form      DIR RUNS    the entry form's open: row set and the newest slip shown
//   bench_work save      DIR RUNS    saving a new slip from the entry form
//   bench_work edifact   DIR RUNS    the EDIFACT window open with its first page on screen, and
//                                    the memory it took (first run)
//   bench_work responses DIR RUNS    a response file of 10,000 responses stored against 10,000 slips
//   bench_work flat      DIR RUNS    a batch flat file of 10,000 slips
//
// Prints one line: RESULT <work> <size> <program ms, comma-separated> <anchor ms, ...> <note>
#include "BenchSupport.h"
#include "app/GuiPrompter.h"
#include "app/MainWindow.h"
#include "comm/ResponseProcessor.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/Session.h"
#include "core/SlipCount.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "edifact/ui/EdifactWindow.h"
#include "setup/Startup.h"
#include "slips/DemoData.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabaseKey.h"
#include "support/TestSession.h"
#include "widgets/CheckBoxList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

// The data folder named on the command line. main sets it before any work runs, and key(),
// dbPath(), FolderSession and startup() read it.
QString g_dir;

// Wall-clock milliseconds of one call, from the nanosecond count so fractions of a millisecond
// remain.
double millis(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

QString key()
{
    // The folder's first candidate key. value(0) gives an empty string when there are no
    // candidates.
    return DatabaseKey::candidates(g_dir).value(0);
}

QString dbPath()
{
    return DataFolder::databasePath(g_dir);
}

qint64 slipCount()
{
    // Uses its own connection, local to this call, only to count the slips.
    Database db;
    db.open(dbPath(), key());
    return SlipCount::read(db);
}

QString sizeText()
{
    return QStringLiteral("%1 slips").arg(slipCount());
}

qint64 maxRowid(Database& db, const QString& table)
{
    // coalesce turns an empty table into 0, so the caller's max + 1 starts at rowid 1. The table
    // name is appended as given.
    return db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + table).toLongLong();
}

// Demo slips added to the folder's database, then the same rows inserted by the anchor.
int demo(int slips, int runs)
{
    QList<double> program, anchors;
    // Read once before any run adds slips, so for demo-more the reported size is the database's
    // size at the start.
    const QString size = sizeText();
    const QString anchorDb = g_dir + QStringLiteral("/anchor.db");
    // Only demo-more (more than one run) copies a folder whose anchor.db is missing. A single demo
    // run relies on the first-rowid arguments below instead.
    if (runs > 1 && !QFile::exists(anchorDb)) {
        // A folder made elsewhere: the anchor first gets the slips the program's database holds.
        std::fprintf(stderr, "anchor copy of %s: %.0f ms\n", qPrintable(size),
                     BenchSupport::anchor({QStringLiteral("insert"), dbPath(), anchorDb, key()}));
    }
    for (int run = 0; run < runs; ++run) {
        qint64 firstSlip = 0;
        qint64 firstResponse = 0;
        {
            Database db;
            if (!db.open(dbPath(), key()))
                return 1;
            // Taken before the slips are added, so the anchor inserts only rows from here on: with
            // 100,000 slips already stored, it starts at rowid 100001.
            firstSlip = maxRowid(db, QStringLiteral("SSPCP")) + 1;
            firstResponse = maxRowid(db, QStringLiteral("RESPON")) + 1;
            QString error;
            bool ok = false;
            // Each run passes a different second argument to DemoData (7, 8, 9, ...).
            program << millis([&] { ok = DemoData(db, 7 + run).addSlips(slips, QDate::currentDate(), &error); });
            if (!ok) {
                std::fprintf(stderr, "demo data failed: %s\n", qPrintable(error));
                return 1;
            }
        }
        // The anchor's database follows the program's: all of it the first time, then the new rows.
        anchors << BenchSupport::anchor({QStringLiteral("insert"), dbPath(), anchorDb, key(),
                                         QString::number(firstSlip), QString::number(firstResponse)});
    }
    // A single run is named "demo-data" and sized by the slips asked for. demo-more is named
    // "demo-data +10000" and sized by the database's count at the start.
    return BenchSupport::report(runs == 1 ? QStringLiteral("demo-data") : QStringLiteral("demo-data +%1").arg(slips),
                                runs == 1 ? QStringLiteral("%1 slips").arg(slips) : size, program, anchors,
                                QStringLiteral("anchor: insert of the same rows"));
}

// Members are built in declaration order, so db, clock and prompter exist before session is built
// from them. Moving session above them would hand it members that are not yet built.
struct FolderSession
{
    Database db;
    SystemClock clock;
    ScriptedPrompter prompter;
    Session session{db, prompter, clock};
    FolderSession()
    {
        session.dataDir = g_dir;
        session.userId = QStringLiteral("1");
        db.open(dbPath(), key());
    }
};

// Each run builds a fresh connection, GUI prompter and session. The timing covers the whole path
// from Startup.run to the visible login window.
int startup(int runs)
{
    QList<double> program, anchors;
    for (int run = 0; run < runs; ++run) {
        Database db;
        GuiPrompter prompter;
        SystemClock clock;
        Session session(db, prompter, clock);
        session.dataDir = g_dir;
        program << millis([&] {
            if (!Startup(session).run({}))
                std::exit(1);
            MainWindow window(session);
            window.load();
            window.show();
            QWidget* login = nullptr;
            // Pumps events until a child widget named flogin exists and is visible.
            while (!login || !login->isVisible()) {
                QApplication::processEvents();
                login = window.findChild<QWidget*>(QStringLiteral("flogin"));
            }
        });
        // Closed before the anchor opens the same file, so both use the database alone.
        db.close();
        anchors << BenchSupport::anchor({QStringLiteral("open"), dbPath(), key()});
    }
    return BenchSupport::report(QStringLiteral("start-up"), sizeText(), program, anchors,
                                QStringLiteral("anchor: open and key"));
}

int form(int runs)
{
    QList<double> program, anchors;
    for (int run = 0; run < runs; ++run) {
        FolderSession s;
        SlipEntry entry(s.session);
        // Only FromList is timed. Opening the session's connection happens in FolderSession,
        // outside the timing.
        program << millis([&] { entry.FromList(QString()); });
        s.db.close();
        anchors << BenchSupport::anchor({QStringLiteral("form"), dbPath(), key()});
    }
    return BenchSupport::report(QStringLiteral("entry form open"), sizeText(), program, anchors,
                                QStringLiteral("anchor: count row and newest slip"));
}

int save(int runs)
{
    QList<double> program, anchors;
    for (int run = 0; run < runs; ++run) {
        {
            FolderSession s;
            SlipEntry entry(s.session);
            entry.FromList(QString());
            entry.newRecord();
            entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
            entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
            bool saved = false;
            // Only saveFields is timed. Opening the form and filling the fields happen before.
            program << millis([&] { saved = entry.saveFields().saved; });
            if (!saved) {
                // On failure the prompter's collected messages, joined by '|', show what the form
                // reported.
                std::fprintf(stderr, "save failed: %s\n", qPrintable(s.prompter.texts().join(u'|')));
                return 1;
            }
        }
        anchors << BenchSupport::anchor({QStringLiteral("save"), dbPath(), key()});
    }
    return BenchSupport::report(QStringLiteral("save of a new slip"), sizeText(), program, anchors,
                                QStringLiteral("anchor: row, log and setting in one commit"));
}

// Resident size in kB from the VmRSS line. mid(6) skips "VmRSS:". It returns 0 when the file
// cannot be read or the line is missing.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

int edifact(int runs)
{
    QList<double> program, anchors;
    qint64 grewKb = 0;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        FolderSession s;
        const qint64 before = residentKb();
        // The window is kept outside the lambda, so it is built inside the timing and can be
        // destroyed by reset() before the connection closes.
        std::unique_ptr<EdifactWindow> window;
        program << millis([&] {
            window = std::make_unique<EdifactWindow>(s.session);
            window->resize(1200, 600);
            window->show();
            QApplication::processEvents();
        });
        // Only the first run's growth is kept for the note.
        if (run == 0)
            grewKb = residentKb() - before;
        // Overwritten on every run, so the note gives the last run's count of listed rows.
        listed = window->buildList()->rowCount();
        window.reset();
        s.db.close();
        anchors << BenchSupport::anchor({QStringLiteral("edifact"), dbPath(), key()});
    }
    return BenchSupport::report(QStringLiteral("EDIFACT window open"), sizeText(), program, anchors,
                                QStringLiteral("%1 READY listed, +%2 MB; anchor: READY rowids and first 100 rows")
                                    .arg(listed)
                                    .arg(double(grewKb) / 1024.0, 0, 'f', 1));
}

QString pad(const QString& s, int width)
{
    // Truncation is on, so the result is always exactly `width` characters: "EDI040300" at 20
    // gives its 9 characters plus 11 spaces, and a longer string is cut.
    return s.leftJustified(width, QLatin1Char(' '), true);
}

QString reference(int i)
{
    // Six digits padded with zeros, e.g. 42 gives "000042". Numbers above 999999 give more digits.
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The size of the responses and flat-file batches, and the slips each demo-more run adds.
constexpr int kBatch = 10000;

int responses(int runs)
{
    QList<double> program, anchors;
    for (int run = 0; run < runs; ++run) {
        // Each run gets a fresh TestSession with its own folder and database, not g_dir's.
        TestSession t;
        {
            // One transaction around all 10,000 inserts, so they commit once.
            Transaction tx(t.db());
            for (int i = 1; i <= kBatch; ++i)
                t.addSlip(
                    {{QStringLiteral("REF_BANK"), reference(i)}, {QStringLiteral("TRA"), QStringLiteral("COMPLETED")}});
            tx.commit();
        }
        const QString path = t.dataDir() + QStringLiteral("/RSSPCP.FLT");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QTextStream out(&file);
        // Each slip gets one block of records. Every tenth block (i % 10 == 0) carries kind 120
        // and the rest 100. The RES00801 line carries the same six-digit reference as slip i's
        // REF_BANK.
        for (int i = 1; i <= kBatch; ++i) {
            const QString kind = i % 10 == 0 ? QStringLiteral("120") : QStringLiteral("100");
            out << "ENV00101" << pad(QStringLiteral("EDI040300"), 20) << pad(QStringLiteral("RSSPCP"), 10) << "\r\n"
                << "RES00101" << pad(QStringLiteral("040300000123202602270004") + reference(i).right(2), 26) << "\r\n"
                << "RES00201137"
                << "20260301143005"
                << "204\r\n"
                << "RES00301AAO" << pad(QStringLiteral("NTB"), 22) << pad(QStringLiteral("NTB") + reference(i), 60)
                << "\r\n"
                << "RES00401   "
                << "040300" << kind << "\r\n"
                << "RES00801   " << QStringLiteral("0080101") + reference(i) + QStringLiteral("20260301") << "\r\n";
        }
        // Flushed and closed so the processor reads the complete file.
        out.flush();
        file.close();
        // The first RESPON rowid this run will add, so the anchor repeats the same rows from
        // there.
        const qint64 first = maxRowid(t.db(), QStringLiteral("RESPON")) + 1;
        ResponseProcessor processor(t.session());
        ResponseProcessor::Result result;
        program << millis([&] { result = processor.ProcessResponseFile(path); });
        // The run counts only if every one of the 10,000 responses was stored.
        if (!result.ok() || result.stored != kBatch) {
            std::fprintf(stderr, "responses stored: %d of %d\n", result.stored, kBatch);
            return 1;
        }
        t.db().close();
        // The anchor gets the test database's path and key, since this work does not use g_dir.
        anchors << BenchSupport::anchor({QStringLiteral("responses"), DataFolder::databasePath(t.dataDir()),
                                         testDatabaseKey(), QString::number(first)});
    }
    return BenchSupport::report(QStringLiteral("10,000 responses"), QStringLiteral("10,000 slips"), program, anchors,
                                QStringLiteral("anchor: the same rows and updates"));
}

int flat(int runs)
{
    QList<double> program, anchors;
    qint64 bytes = 0;
    for (int run = 0; run < runs; ++run) {
        TestSession t;
        // The batch writer only needs the translator to be installed, not to run.
        QTemporaryDir translator;
        // An empty ENVOX.EXE is enough for the writer to find the translator.
        QFile envox(translator.path() + QStringLiteral("/ENVOX.EXE"));
        envox.open(QIODevice::WriteOnly);
        envox.close();
        // The folder is stored with a trailing slash.
        t.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));
        t.setSetting(QStringLiteral("npwp"), QStringLiteral("013456789012000"));
        t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NOM_KPBC) values ('040300', 'EDI040300')"));
        QStringList cars;
        {
            Transaction tx(t.db());
            // Every third slip gets KOD_P 9 and the others 1. The values addSlip returns are
            // collected and passed to the writer as the batch.
            for (int i = 1; i <= kBatch; ++i)
                cars << t.addSlip({{QStringLiteral("REF_BANK"), reference(i)},
                                   {QStringLiteral("KOD_P"), i % 3 == 0 ? 9 : 1},
                                   {QStringLiteral("NTB"), QStringLiteral("NTB%1").arg(i)},
                                   {QStringLiteral("KOD_IM"), QStringLiteral("040300")},
                                   {QStringLiteral("REG_IM"), QStringLiteral("123456")},
                                   {QStringLiteral("TAN_AP"), QStringLiteral("20260215")},
                                   {QStringLiteral("NOM_AP"), QStringLiteral("000777")},
                                   {QStringLiteral("JUM_P1"), 1500000.0 + i},
                                   {QStringLiteral("JUM_P16"), 150000.0}});
            tx.commit();
        }
        TranslatorRunner runner(t.session());
        FlatFileWriter writer(t.session(), runner);
        QTemporaryDir target;
        QString file;
        bool ok = false;
        program << millis([&] { ok = writer.WriteBatchFlat(cars, target.path(), &file); });
        if (!ok) {
            std::fprintf(stderr, "batch write failed: %s\n", qPrintable(writer.lastError()));
            return 1;
        }
        // Overwritten on every run, so the note gives the last file's size.
        bytes = QFileInfo(file).size();
        anchors << BenchSupport::anchor({QStringLiteral("write"), file});
    }
    return BenchSupport::report(QStringLiteral("batch flat file"), QStringLiteral("10,000 slips"), program, anchors,
                                QStringLiteral("%1 bytes; anchor: writing the same bytes").arg(bytes));
}

} // namespace

// Expects exactly WORK, DIR and N, and returns 2 for a usage error or an unknown work. A
// non-numeric N reads as 0.
int main(int argc, char** argv)
{
    QApplication app(BenchSupport::offscreenUnlessSet(argc), argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() != 3) {
        std::fprintf(stderr, "usage: bench_work WORK DIR N (see the head of bench/bench_work.cpp)\n");
        return 2;
    }
    g_dir = a[1];
    const int n = a[2].toInt();
    const QString work = a[0];
    // For demo, N is the number of slips in one run. For demo-more, N is the number of runs of
    // kBatch slips each.
    if (work == QLatin1String("demo"))
        return demo(n, 1);
    if (work == QLatin1String("demo-more"))
        return demo(kBatch, n);
    if (work == QLatin1String("startup"))
        return startup(n);
    if (work == QLatin1String("form"))
        return form(n);
    if (work == QLatin1String("save"))
        return save(n);
    if (work == QLatin1String("edifact"))
        return edifact(n);
    if (work == QLatin1String("responses"))
        return responses(n);
    if (work == QLatin1String("flat"))
        return flat(n);
    std::fprintf(stderr, "unknown work %s\n", qPrintable(work));
    return 2;
}
