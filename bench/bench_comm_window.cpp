// Times the communication window on a table of 10,000 queued and 10,000 sent slips: opening it
// (the queue tab with its list read, fitted and painted) and choosing the sent-slips tab. Target:
// each under 500 ms of this process's CPU time (the wall time is printed beside it; on a shared
// machine it mostly measures the other processes). Also shown, without a target: ticking every
// row, sorting by a heading, and the sent tab once 100,000 slips have been sent.
//
//   bench_comm_window DIR [RUNS]   the same window on a data folder made before (e.g. 1,000,000
//                                  demo slips): open and sent tab, wall min/median/max of RUNS
//                                  (default 5), each run on a new connection
#include "BenchSupport.h"
#include "comm/ui/CommunicationWindow.h"
#include "comm/ui/QueueTab.h"
#include "comm/ui/SentSlipsTab.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "support/ScriptedPrompter.h"
#include "support/TestSession.h"
#include "widgets/CheckBoxList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr int kEach = 10000;
constexpr qint64 kTargetMs = 500;

bool addSlips(TestSession& t, int from, int count, bool queued)
{
    static const char* const sent[] = {"COMPLETED", "REJECT", "DELIVERED", "ERRORS"};
    static const char* const responses[] = {"100", "110", "", "120"};
    Transaction tx(t.db());
    for (int i = from; i < from + count; ++i) {
        const QVariantMap slip{
            {QStringLiteral("REF_BANK"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
            {QStringLiteral("TAN_RB"), QDate(2025, 1, 1).addDays(i % 400)},
            {QStringLiteral("TRA"), QString::fromLatin1(queued ? "QUEUED" : sent[i % 4])},
            {QStringLiteral("JEN_RES"), queued ? QVariant() : QVariant(QString::fromLatin1(responses[i % 4]))},
            {QStringLiteral("NAM_IM"), QStringLiteral("PT PEMBAYAR BEA MASUK NOMOR %1").arg(i)},
            {QStringLiteral("TAN_AP"), QStringLiteral("20250110")},
            {QStringLiteral("NOM_AP"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
            {QStringLiteral("TOT"), 150000 + i}};
        if (t.addSlip(slip).isEmpty())
            return false;
    }
    return tx.commit();
}

// CPU time of this process: the machine is shared, and wall time there measures the neighbours.
qint64 cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

qint64 g_wall = 0;

qint64 timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = cpuMs();
    work();
    QApplication::processEvents();
    g_wall = timer.elapsed();
    return cpuMs() - cpu;
}

bool report(const char* what, qint64 ms, qint64 target = 0)
{
    std::printf("%-46s cpu %5lld ms, wall %5lld ms", what, static_cast<long long>(ms), static_cast<long long>(g_wall));
    if (target > 0)
        std::printf(" (target: cpu under %lld ms)", static_cast<long long>(target));
    std::printf("\n");
    return target == 0 || ms < target;
}
void spread(const char* what, QList<qint64> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s wall ms min/median/max %5lld %5lld %5lld\n", what, static_cast<long long>(ms.first()),
                static_cast<long long>(ms.at((ms.size() - 1) / 2)), static_cast<long long>(ms.last()));
}

int onFolder(const QString& dir, int runs)
{
    QList<qint64> open, sentTab;
    int queued = 0;
    int sent = 0;
    for (int run = 0; run < runs; ++run) {
        Database db;
        if (!DatabaseKey::open(db, dir)) {
            std::fprintf(stderr, "database of %s cannot be opened\n", qPrintable(dir));
            return 1;
        }
        ScriptedPrompter prompter;
        SystemClock clock;
        Session session(db, prompter, clock);
        session.dataDir = dir;
        session.userId = QStringLiteral("1");
        std::unique_ptr<CommunicationWindow> w;
        timed([&] {
            w = std::make_unique<CommunicationWindow>(session);
            w->resize(1300, 560);
            w->show();
        });
        open << g_wall;
        timed([&] { w->tabs()->setCurrentIndex(2); });
        sentTab << g_wall;
        sent = w->sentTab()->list()->rowCount();
        queued = w->queueTab()->list()->rowCount();
    }
    std::printf("%s: %d queued and %d sent slips listed\n", qPrintable(dir), queued, sent);
    spread("open (queue tab)", open);
    spread("sent-slips tab", sentTab);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(BenchSupport::offscreenUnlessSet(argc), argv);
    if (const QStringList a = app.arguments().mid(1); !a.isEmpty())
        return onFolder(a.at(0), a.size() > 1 ? a.at(1).toInt() : 5);
    TestSession t;
    if (!t.ok() || !addSlips(t, 1, kEach, true) || !addSlips(t, kEach + 1, kEach, false)) {
        std::fprintf(stderr, "database not filled\n");
        return 1;
    }

    bool ok = true;
    std::unique_ptr<CommunicationWindow> w;
    ok = report("open with 10,000 queued slips", timed([&] {
                    w = std::make_unique<CommunicationWindow>(t.session());
                    w->resize(1300, 560);
                    w->show();
                }),
                kTargetMs) &&
         ok;
    ok =
        report("sent-slips tab with 10,000 sent slips", timed([&] { w->tabs()->setCurrentIndex(2); }), kTargetMs) && ok;
    CheckBoxList* sent = w->sentTab()->list();
    report("tick all 10,000", timed([&] { sent->selectAll(); }));
    report("sort 10,000 by \"Nama Importir/Eksportir\"", timed([&] { sent->sortByColumn(6); }));
    if (sent->rowCount() != kEach || sent->checkedCount() != kEach) {
        std::fprintf(stderr, "sent list holds %d rows, %d ticked\n", sent->rowCount(), sent->checkedCount());
        return 1;
    }

    if (!addSlips(t, 2 * kEach + 1, 90000, false)) {
        std::fprintf(stderr, "database not filled\n");
        return 1;
    }
    w->tabs()->setCurrentIndex(0);
    report("sent-slips tab with 100,000 sent slips", timed([&] { w->tabs()->setCurrentIndex(2); }));
    return ok ? 0 : 1;
}
