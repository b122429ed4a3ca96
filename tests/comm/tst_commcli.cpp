/*
 * Drives the pabeka-cli program as a child process and checks its exit codes, its stdout and
 * stderr text, and the database state it leaves behind. Each test prepares a data directory
 * through TestSession or Workplace and runs one subcommand (process-responses, communicate, resend
 * or log) with --data-dir pointing at it. It then compares the CliRun result and the slips' TRA
 * column with the expected values. Each data-driven slot has a _data table whose column names and
 * types must match the QFETCH calls in its body, or QTest fails the row.
 */
#include "CommWorkplace.h"
#include "support/ChildProcess.h"

#include <QProcess>
#include <QTest>

namespace {
// Outcome of one child run, reduced to the three fields the tests read.
struct CliRun
{
    // Starts at -1, a value none of the tests expect (they expect 0, 1 or 2), so an unfilled
    // result cannot pass as success.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs pabeka-cli with the given arguments and copies the exit code, stdout and stderr out of
// ChildProcess's ChildRun, so the tests depend only on these three fields.
CliRun cli(const QStringList& args)
{
    const ChildRun run = ChildProcess::run(QStringLiteral("pabeka-cli"), args);
    return {run.exitCode, run.out, run.err};
}
} // namespace

class TestCommCli : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a response file, the expected exit code and a phrase that must appear on
    // either output stream. The missing-file row names a relative path the test never creates, so
    // the command must fail with exit code 1.
    void processResponsesExitsByTheOutcome_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("stored") << TestSession::fixture("comm/responses.FLT") << 0 << "Respon tersimpan: 2";
        QTest::newRow("missing file") << "tidak-ada.FLT" << 1 << "File respon tidak ditemukan";
    }
    void processResponsesExitsByTheOutcome()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        TestSession t;
        t.addAdministrator();
        const CliRun r = cli({"process-responses", file, "--data-dir", t.dataDir()});
        QCOMPARE(r.exitCode, exitCode);
        // The phrase may land on stdout or stderr, so both are joined for the check and printed
        // together on failure.
        QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
    }

    // Each row lists switch files to create, whether --yes and --quiet are passed, and the
    // expected exit code. Without --yes the run is not confirmed and exits 1.
    void communicateExitsByTheOutcome_data()
    {
        QTest::addColumn<QStringList>("switches"); // stand-in failure switches
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("quiet"); // as a schedule runs it: silent when all went well
        QTest::addColumn<int>("exitCode");
        QTest::newRow("sent") << QStringList{} << true << false << 0;
        QTest::newRow("not confirmed") << QStringList{} << false << false << 1;
        QTest::newRow("send failed") << QStringList{"FAIL_SEND"} << true << false << 1;
        QTest::newRow("sent, quiet") << QStringList{} << true << true << 0;
        QTest::newRow("send failed, quiet") << QStringList{"FAIL_SEND"} << true << true << 1;
    }
    void communicateExitsByTheOutcome()
    {
        QFETCH(QStringList, switches);
        QFETCH(bool, yes);
        QFETCH(bool, quiet);
        QFETCH(int, exitCode);
        Workplace w(true);
        QVERIFY(w.ok());
        // The single queued slip is the witness: its TRA afterwards is COMPLETED only when the
        // command exits 0, and stays QUEUED otherwise.
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        for (const QString& s : switches)
            QVERIFY(touch(w.translator() + s));
        QStringList args{"communicate", "--data-dir", w.t.dataDir()};
        if (yes)
            args << "--yes";
        if (quiet)
            args << "--quiet";
        const CliRun r = cli(args);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.out + r.err));
        QCOMPARE(w.slip(car, "TRA"), exitCode == 0 ? QStringLiteral("COMPLETED") : QStringLiteral("QUEUED"));
        // In quiet mode stdout stays empty. stderr is empty on success and holds exactly one
        // non-empty line on failure, which means its trimmed text contains no newline.
        if (quiet) {
            QCOMPARE(r.out, QString());
            if (exitCode == 0)
                QCOMPARE(r.err, QString());
            else
                QVERIFY2(r.err.trimmed().count(QLatin1Char('\n')) == 0 && !r.err.trimmed().isEmpty(),
                         qPrintable(r.err));
        } else if (exitCode == 0) {
            // Only a non-quiet success checks the progress text. Non-quiet failures are checked by
            // exit code and slip status alone.
            QVERIFY(r.out.contains("Penerimaan file respon selesai"));
            QVERIFY(r.out.contains("Respon tersimpan: 1"));
        }
    }

    // Only slips the sent list holds are rebuilt; every slip named gets its line.
    void resendRebuildsSentSlipsOnly_data()
    {
        QTest::addColumn<QStringList>("slips"); // status of each slip named, "unknown" for a CAR that is not there
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        // A rejected slip counts as sent, so it gets the resendable line and the command exits 0.
        QTest::newRow("rejected") << QStringList{"REJECT"} << 0
                                  << QStringList{"SSPCP 0080101000001 Dapat dikomunikasikan kembali"};
        QTest::newRow("completed and delivered") << QStringList{"COMPLETED", "DELIVERED"} << 0
                                                 << QStringList{"SSPCP 0080101000001 Dapat dikomunikasikan kembali",
                                                                "SSPCP 0080101000002 Dapat dikomunikasikan kembali"};
        // ERRORS counts as sent, so slip 1 gets the resendable line. READY and QUEUED each get a
        // refusal line, and any refusal makes the exit code 1.
        QTest::newRow("not sent yet") << QStringList{"ERRORS", "READY", "QUEUED"} << 1
                                      << QStringList{"SSPCP 0080101000001 Dapat dikomunikasikan kembali",
                                                     "SSPCP 0080101000002 berstatus READY, tidak ada di daftar "
                                                     "dokumen terkirim: tidak dikirim ulang",
                                                     "SSPCP 0080101000003 berstatus QUEUED, tidak ada di daftar "
                                                     "dokumen terkirim: tidak dikirim ulang"};
        // A CAR that no slip has gets a not-found line and exit code 1.
        QTest::newRow("unknown") << QStringList{"unknown"} << 1
                                 << QStringList{"SSPCP 008010199999901032026 tidak ditemukan"};
    }
    void resendRebuildsSentSlipsOnly()
    {
        QFETCH(QStringList, slips);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        Workplace w(true);
        QVERIFY(w.ok());
        QStringList cars;
        for (int i = 0; i < slips.size(); ++i) {
            // The ref is the 1-based index zero-padded to six digits: i = 0 gives 000001, used for
            // REF_BANK and as NTB000001 for NTB.
            const QString ref = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            if (slips.at(i) == "unknown")
                cars << "008010199999901032026";
            else
                cars << w.t.addSlip({{"REF_BANK", ref}, {"TRA", slips.at(i)}, {"NTB", "NTB" + ref}, {"JUM_P1", 1000}});
        }
        QStringList args{"resend"};
        // CARs go in table order before --data-dir, and the expected lines follow that same order.
        args << cars << "--data-dir" << w.t.dataDir();
        const CliRun r = cli(args);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.out + r.err));
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts), lines);
        for (int i = 0; i < slips.size(); ++i) {
            // Sent slips must be set back to QUEUED by the resend, and unsent ones keep their
            // status. Unknown CARs have no row to read.
            const bool sent = !QStringList{"unknown", "READY", "QUEUED"}.contains(slips.at(i));
            if (slips.at(i) != "unknown")
                QCOMPARE(w.slip(cars.at(i), "TRA"), sent ? QStringLiteral("QUEUED") : slips.at(i));
        }
    }

    // The network-name setting is blanked after the slip exists, so the resend must refuse with
    // exit 1 and leave the slip COMPLETED. A resend that names no CAR is a usage error with exit
    // 2.
    void resendRefusedBeforeAnySlip()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        const QString car = w.t.addSlip({{"TRA", "COMPLETED"}, {"NTB", "NTB1"}});
        w.t.setSetting("Nama Network", "");
        const CliRun r = cli({"resend", car, "--data-dir", w.t.dataDir()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("Nama network tidak ada !"), qPrintable(r.err));
        QCOMPARE(w.slip(car, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(cli({"resend", "--data-dir", w.t.dataDir()}).exitCode, 2);
    }

    void logListsAndShowsRuns()
    {
        TestSession t;
        t.addAdministrator();
        QVERIFY(t.ok());
        const QString user = t.addUser("operator", "rahasia", "Maker");
        // Rows are inserted directly: the first with send_by set to the new operator's id, the
        // second with a null send_by. The isi text uses CRLF line ends.
        t.db().exec("insert into log_koneksi (id, send_date, send_by, isi) values (?, ?, ?, ?)",
                    {"01032026090507", "2026-03-01 09:05:08", user.toLongLong(),
                     "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07\r\n\r\nProses Komunikasi Data gagal"});
        t.db().exec("insert into log_koneksi (id, send_date, send_by, isi) values (?, ?, null, ?)",
                    {"02032026100000", "2026-03-02 10:00:01", "laporan kedua"});
        const CliRun list = cli({"log", "list", "--data-dir", t.dataDir()});
        QCOMPARE(list.exitCode, 0);
        // The list is sorted with the later id first, dates are shown as dd/MM/yyyy, and the user
        // name comes last. The row with a null send_by ends in two spaces and no name.
        QCOMPARE(list.out, QStringLiteral("02032026100000  02/03/2026 10:00:01  \n"
                                          "01032026090507  01/03/2026 09:05:08  operator\n"));
        const CliRun show = cli({"log", "show", "01032026090507", "--data-dir", t.dataDir()});
        QCOMPARE(show.exitCode, 0);
        // The expected ending shows the stored CRLF pairs printed as plain LF.
        QVERIFY2(show.out.contains("Oleh    : operator\n") &&
                     show.out.endsWith("Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07\n\n"
                                       "Proses Komunikasi Data gagal\n"),
                 qPrintable(show.out));
        const CliRun missing = cli({"log", "show", "31122025000000", "--data-dir", t.dataDir()});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("Log koneksi 31122025000000 tidak ditemukan."));
        // log without a subcommand and log with an unknown one (delete) both exit 2. The count
        // then proves nothing was removed.
        QCOMPARE(cli({"log", "--data-dir", t.dataDir()}).exitCode, 2);
        QCOMPARE(cli({"log", "delete", "01032026090507", "--data-dir", t.dataDir()}).exitCode, 2);
        QCOMPARE(t.db().lookup("select count(*) from log_koneksi"), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestCommCli)
#include "tst_commcli.moc"
