/*
 * Runs several command-line programs as separate processes against one data folder and one
 * database at the same time. It checks afterwards that the concurrent work neither lost nor
 * duplicated anything. The test seeds slips to build and slips to be answered, and writes a
 * fixed-width response file for the answered ones. It then starts three slip_saver processes, one
 * "pabeka-cli build" and two "pabeka-cli process-responses" on the same file, all before
 * collecting any of them. Finally it reads each process's output and the database back. It runs
 * once per row that BothEngines::addRows adds.
 */
#include "CommWorkplace.h"
#include "support/BothEngines.h"
#include "support/ChildProcess.h"
#include "support/SavedSlips.h"

#include <QDir>
#include <QSet>
#include <QTextStream>
#include <QtTest>
#include <memory>
#include <vector>

namespace {
QString reference(int i)
{
    // Zero-pads to six digits: 7 gives "000007" and 101 gives "000101".
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString pad(const QString& text, int width)
{
    // Passing true to leftJustified cuts text longer than width, so each field keeps its exact
    // column width: "RSSPCP" at width 10 becomes "RSSPCP" plus four blanks.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// A response file answering the slips of references `first`..`last` (received 1 March 2026):
// every fourth with rejection kind 110, the rest accepted (100).
bool writeResponses(const QString& path, int first, int last)
{
    QFile file(path);
    // An unopenable path returns false, which makes the caller's QVERIFY fail before any process
    // starts.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    // Each slip gets six records, each closed with CRLF.
    for (int i = first; i <= last; ++i) {
        out << "ENV00101" << pad(QStringLiteral("EDI040300"), 20) << pad(QStringLiteral("RSSPCP"), 10) << "\r\n"
            << "RES00101" << pad(QStringLiteral("040300000123202602270004") + reference(i).right(2), 26) << "\r\n"
            << "RES0020113720260301143005204\r\n"
            << "RES00301AAO" << pad(QStringLiteral("NTB"), 22) << pad(QStringLiteral("NTB") + reference(i), 60)
            << "\r\n"
            << "RES00401   040300" << (i % 4 == 0 ? "110" : "100") << "\r\n"
            << "RES00801   0080101" << reference(i) << "20260301\r\n";
    }
    return out.status() == QTextStream::Ok && file.flush();
}
} // namespace

// Several workstations' programs working on one database at the same time, as real processes:
// tellers saving new slips, one building slips for the translator, and two handed the same
// response file. Afterwards nothing is lost or doubled.
class TestWorkstationsAtOnce : public QObject
{
    Q_OBJECT

private slots:
    // Each test function runs once for every engine row added here.
    void initTestCase_data() { BothEngines::addRows(); }
    void init() { PABEKA_REQUIRE_ENGINE(); }

    void savesBuildsAndResponsesAtOnceLoseAndDoubleNothing()
    {
        // Three savers each saving 25 slips gives 75 new slips to check.
        constexpr int kSavers = 3;
        constexpr int kSaves = 25;
        constexpr int kToBuild = 15;
        constexpr int kAnswered = 20;
        Workplace w(true, BothEngines::current());
        QVERIFY2(w.ok(), qPrintable(w.t.error()));
        QStringList toBuild;
        // addSlip returns the key of the new slip; these slips get no TRA, so they are the ones
        // the builder picks up by key.
        for (int i = 1; i <= kToBuild; ++i)
            toBuild << w.t.addSlip({{"REF_BANK", reference(i)},
                                    {"NTB", "NTB" + reference(i)},
                                    {"NTPN", "NTPN" + reference(i)},
                                    {"JUM_P1", 150000}});
        QStringList answered;
        for (int i = 101; i < 101 + kAnswered; ++i)
            answered << w.t.addSlip({{"REF_BANK", reference(i)},
                                     {"TRA", "QUEUED"},
                                     {"NTB", "NTB" + reference(i)},
                                     {"SNRF", "SNRF" + reference(i)},
                                     {"JUM_P1", 150000}});
        const QString responses = w.t.dataDir() + QStringLiteral("/RSSPCP-uji.FLT");
        QVERIFY(writeResponses(responses, 101, 100 + kAnswered));

        // Holding each ChildProcess through unique_ptr keeps it at one address while the vector
        // grows.
        std::vector<std::unique_ptr<ChildProcess>> savers, processors;
        ChildProcess builder;
        // Every process is started before any is finished, so savers, builder and processors
        // overlap in time.
        for (int i = 0; i < kSavers; ++i) {
            savers.push_back(std::make_unique<ChildProcess>());
            savers.back()->start(QStringLiteral("slip_saver"),
                                 {w.t.dataDir(), w.t.session().userId, QString::number(kSaves)});
        }
        // The builder is given all 15 keys on its command line.
        builder.start(QStringLiteral("pabeka-cli"), QStringList{QStringLiteral("build")} + toBuild +
                                                        QStringList{QStringLiteral("--data-dir"), w.t.dataDir()});
        // Both processors get the same response file; the test checks that only one of them stores
        // it.
        for (int i = 0; i < 2; ++i) {
            processors.push_back(std::make_unique<ChildProcess>());
            processors.back()->start(QStringLiteral("pabeka-cli"), {QStringLiteral("process-responses"), responses,
                                                                    QStringLiteral("--data-dir"), w.t.dataDir()});
        }

        // Every teller's slips stored once, each with a number of its own from the counter.
        QList<QStringList> saved;
        for (auto& saver : savers) {
            const ChildRun run = saver->finish();
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QStringList cars;
            // The text after the first blank of each output line is taken as the saved slip's key.
            for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts))
                cars << line.section(u' ', 1);
            QCOMPARE(cars.size(), kSaves);
            saved << cars;
        }
        // The check passes only when faults returns an empty list; its entries are joined into the
        // failure message.
        const QStringList faults = SavedSlips::faults(w.t.db(), saved);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // Every slip built once: queued in the database with a message reference of its own, and
        // one message for it in the translator's queue.
        const ChildRun built = builder.finish();
        QVERIFY2(built.exitCode == 0, qPrintable(built.out + built.err));
        QSet<QString> messageReferences;
        for (const QString& car : toBuild) {
            QCOMPARE(w.slip(car, "TRA"), QStringLiteral("QUEUED"));
            messageReferences.insert(w.slip(car, "SNRF"));
        }
        // Fifteen distinct SNRF values prove that no two built slips share a message reference.
        QCOMPARE(messageReferences.size(), kToBuild);
        // One file per built slip must sit in the translator's queue folder.
        QCOMPARE(QDir(w.translator() + QStringLiteral("queue")).entryList(QDir::Files).size(), kToBuild);

        // The response file stored by one of the two, once; the other says it was stored already.
        QStringList said;
        for (auto& processor : processors) {
            const ChildRun run = processor->finish();
            QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
            said << run.out.trimmed();
        }
        // Sorting removes the dependence on which processor won; "File ..." sorts before "Respon
        // ...", matching the expected order.
        said.sort();
        QCOMPARE(said,
                 (QStringList{QStringLiteral("File respon ini sudah pernah disimpan; tidak ada yang disimpan lagi."),
                              QStringLiteral("Respon tersimpan: %1").arg(kAnswered)}));
        // Twenty rows, not forty, show that the second processor stored nothing.
        QCOMPARE(w.t.db().lookup(QStringLiteral("SELECT count(*) FROM RESPON")), QString::number(kAnswered));
        for (int i = 0; i < kAnswered; ++i) {
            // This repeats writeResponses' rule: i = 3 is reference 104, which is rejected.
            const bool rejected = (101 + i) % 4 == 0;
            QCOMPARE(w.slip(answered.at(i), "JEN_RES"), rejected ? QStringLiteral("110") : QStringLiteral("100"));
            // A rejected slip turns REJECT, while an accepted one keeps QUEUED.
            QCOMPARE(w.slip(answered.at(i), "TRA"), rejected ? QStringLiteral("REJECT") : QStringLiteral("QUEUED"));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkstationsAtOnce)
#include "tst_workstationsatonce.moc"
