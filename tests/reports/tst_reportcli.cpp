// `pabeka-cli report`: the same reports written to a PDF without any display, the way a branch
// runs its daily recap from cron.
#include "PdfText.h"
#include "support/TestSession.h"
#include "tools/ToolRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestReportCli : public QObject
{
    Q_OBJECT

private:
    // Shared by all slots. Each slot writes its own file name, so results do not collide.
    QTemporaryDir m_out;

    // --data-dir always comes after the caller's arguments, pointing the tool at the session's
    // database.
    ToolRun report(const TestSession& t, const QStringList& args)
    {
        return runTool(QStringLiteral("pabeka-cli"),
                       QStringList{QStringLiteral("report")} << args << QStringLiteral("--data-dir") << t.dataDir());
    }

private slots:
    void recapToPdf()
    {
        TestSession t;
        t.addAdministrator();
        // Returns the CARs of two slips whose totals are 1000 and 2500.
        const QStringList cars{t.addSlip({{QStringLiteral("TOT"), 1000.0}}),
                               t.addSlip({{QStringLiteral("TOT"), 2500.0}})};
        const QString pdf = m_out.filePath(QStringLiteral("rekap.pdf"));
        const ToolRun run = report(t, QStringList{QStringLiteral("rekap"), QStringLiteral("--pdf"), pdf} << cars);
        QCOMPARE(run.exitCode, 0);
        // Two slips fit on one page.
        QVERIFY(run.out.contains(QStringLiteral("1 halaman ditulis")));
        // The written PDF may be read by neither the group nor others.
        QVERIFY(!(QFile::permissions(pdf) & (QFile::ReadGroup | QFile::ReadOther)));
        // The text check runs only where pdftotext exists. 1000 + 2500 prints as 3.500 with a dot
        // between thousands.
        if (havePdfTools())
            QVERIFY(pdfPages(pdf).value(0).contains(QStringLiteral("Total Rp. 3.500")));
    }

    // A daily recap from a schedule names the day, not the slips: only that day's slips are in it.
    void recapOfAPeriod()
    {
        TestSession t;
        t.addAdministrator();
        // The two slips of 2026-03-02 total 3500, and the 700 slip of the next day must be left
        // out.
        for (const auto& [day, total] :
             {std::pair{"2026-03-02", 1000.0}, {"2026-03-02", 2500.0}, {"2026-03-03", 700.0}})
            t.addSlip({{QStringLiteral("TOT"), total}, {QStringLiteral("TAN_RB"), QLatin1String(day)}});
        const QString pdf = m_out.filePath(QStringLiteral("rekap-hari.pdf"));
        const ToolRun run =
            report(t, {QStringLiteral("rekap"), QStringLiteral("--pdf"), pdf, QStringLiteral("--from"),
                       QStringLiteral("02/03/2026"), QStringLiteral("--to"), QStringLiteral("02/03/2026")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        if (havePdfTools())
            QVERIFY(pdfPages(pdf).value(0).contains(QStringLiteral("Total Rp. 3.500")));

        const ToolRun none = report(t, {QStringLiteral("rekap"), QStringLiteral("--pdf"), pdf + QStringLiteral(".2"),
                                        QStringLiteral("--from"), QStringLiteral("04/03/2026"), QStringLiteral("--to"),
                                        QStringLiteral("04/03/2026")});
        // A period without slips exits with 1 and an error message.
        QCOMPARE(none.exitCode, 1);
        QVERIFY(none.err.contains(QStringLiteral("Tidak ada SSPCP pada tanggal itu.")));
    }

    // Nothing to print: the message the windows show, a failing exit code and no file.
    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no CAR") << "rekap" << QStringList{} << "Harap Mengcek terlebih dahulu item yang akan diprint";
        // The two adjacent literals join into one CAR that matches no slip.
        QTest::newRow("unknown CAR, recap") << "rekap"
                                            << QStringList{"0080101999999"
                                                           "01012026"}
                                            << "Rekap untuk SSPCP yang akan diprint tidak ada";
        // The slip made by addSlip does not have the QUEUED status, so the filter leaves nothing.
        QTest::newRow("status filters every slip")
            << "sspcp" << QStringList{"--status", "QUEUED", "SLIP"} << "SSPCP yang akan diprint tidak ada";
        QTest::newRow("no responses") << "respon" << QStringList{"SLIP"} << "Respon SSPCP belum ada";
    }
    void nothingToPrint()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestSession t;
        t.addAdministrator();
        const QString car = t.addSlip();
        // The slip's CAR is known only at run time, so "SLIP" in the data rows is replaced by it.
        args.replaceInStrings(QStringLiteral("SLIP"), car);
        const QString pdf = m_out.filePath(kind + QStringLiteral("-none.pdf"));
        const ToolRun run = report(t, QStringList{kind, QStringLiteral("--pdf"), pdf} << args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A failed report must not leave a partial PDF behind.
        QVERIFY(!QFile::exists(pdf));
    }

    void badUsage()
    {
        TestSession t;
        t.addAdministrator();
        // An unknown report kind exits with 2, and so does rekap without --pdf.
        QCOMPARE(report(t, {QStringLiteral("laporan"), QStringLiteral("--pdf"), m_out.filePath("x.pdf")}).exitCode, 2);
        QCOMPARE(report(t, {QStringLiteral("rekap"), QStringLiteral("CAR")}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestReportCli)
#include "tst_reportcli.moc"
