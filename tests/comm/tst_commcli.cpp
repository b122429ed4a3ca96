#include "CommWorkplace.h"

#include <QProcess>
#include <QTest>

namespace {
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun cli(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PABEKA_DATA_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PABEKA_BIN_DIR "/pabeka-cli"), args);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

class TestCommCli : public QObject
{
    Q_OBJECT

private slots:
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
        const CliRun r = cli({"process-responses", file, "--data-dir", t.dataDir()});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
    }

    void communicateExitsByTheOutcome_data()
    {
        QTest::addColumn<QStringList>("switches"); // stand-in failure switches
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("sent") << QStringList{} << true << 0;
        QTest::newRow("not confirmed") << QStringList{} << false << 1;
        QTest::newRow("send failed") << QStringList{"FAIL_SEND"} << true << 1;
    }
    void communicateExitsByTheOutcome()
    {
        QFETCH(QStringList, switches);
        QFETCH(bool, yes);
        QFETCH(int, exitCode);
        Workplace w(true);
        QVERIFY(w.ok());
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        for (const QString& s : switches)
            QVERIFY(touch(w.translator() + s));
        QStringList args{"communicate", "--data-dir", w.t.dataDir()};
        if (yes)
            args << "--yes";
        const CliRun r = cli(args);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.out + r.err));
        QCOMPARE(w.slip(car, "TRA"), exitCode == 0 ? QStringLiteral("COMPLETED") : QStringLiteral("QUEUED"));
        if (exitCode == 0) {
            QVERIFY(r.out.contains("Penerimaan file respon selesai"));
            QVERIFY(r.out.contains("Respon tersimpan: 1"));
        }
    }
};

QTEST_GUILESS_MAIN(TestCommCli)
#include "tst_commcli.moc"
