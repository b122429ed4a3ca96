// The command-line build, cancel and export on a data folder, as a script would run them.
#include "EdifactFixture.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// Each test builds its own session and fixture, so slips, settings and the translator folder never
// carry over between tests.
class TestCliEdifact : public QObject
{
    Q_OBJECT

private:
    // The exit code and standard output of one run; the code stays -1 when the run reports none.
    struct Run
    {
        int code = -1;
        QString out;
    };

    // Every command gets --data-dir appended and so works on the session's own data folder, the
    // same database the test then reads back.
    static Run cli(const TestSession& t, QStringList args)
    {
        args << QStringLiteral("--data-dir") << t.dataDir();
        const ChildRun run = ChildProcess::run(QStringLiteral("pabeka-cli"), args);
        return {run.exitCode, run.out};
    }

private slots:
    void installBuildCancelExport()
    {
        TestSession t;
        t.addAdministrator();
        EdifactFixture fx(t); // bank settings and customs office; the translator comes from the command
        QVERIFY(t.ok());
        QTemporaryDir translator;
        const QString ready = t.addSlip({{"JUM_P1", 10.0}});
        const QString edit = t.addSlip({{"JUM_P1", 20.0}, {"TRA", "EDIT"}});

        // Installing into a fresh folder leaves the ready slip READY and stores that folder, with
        // a trailing "/", as the translator folder setting.
        const Run install =
            cli(t, {QStringLiteral("install-translator"), QStringLiteral("--translator-dir"), translator.path()});
        QCOMPARE(install.code, 0);
        QCOMPARE(fx.slipValue(ready, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(t.db().lookup(QStringLiteral("select setting_value from SETTING where setting_id='Direktori ENVOX'")),
                 translator.path() + QLatin1Char('/'));

        // One slip that cannot be built makes the whole run exit with 1, while each slip still
        // gets its own output line and the ready one is queued.
        const Run build = cli(t, {QStringLiteral("build"), ready, edit});
        QCOMPARE(build.code, 1);
        QCOMPARE(build.out, ready + QStringLiteral(": Berhasil\n") + edit +
                                QStringLiteral(": Status dokumen EDIT tidak bisa dibentuk EDIFACT\n"));
        QCOMPARE(fx.slipValue(ready, QStringLiteral("TRA")), QStringLiteral("QUEUED"));

        const Run cancel = cli(t, {QStringLiteral("cancel"), ready});
        QCOMPARE(cancel.code, 0);
        QCOMPARE(fx.slipValue(ready, QStringLiteral("TRA")), QStringLiteral("READY"));

        // Exporting both slips, the EDIT one included, gives one file with two groups, counted by
        // their closing lines; a slip that does not exist makes the export exit with 1.
        QTemporaryDir out;
        const Run exported = cli(t, {QStringLiteral("export-flat"), QStringLiteral("--dir"), out.path(), ready, edit});
        QCOMPARE(exported.code, 0);
        const QStringList files = QDir(out.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(fx.read(out.path() + QLatin1Char('/') + files.first()).count("UNZ00101\r\n"), 2);
        QCOMPARE(
            cli(t, {QStringLiteral("export-flat"), QStringLiteral("--dir"), out.path(), QStringLiteral("TIDAKADA")})
                .code,
            1);
    }
};

QTEST_GUILESS_MAIN(TestCliEdifact)
#include "tst_cli_edifact.moc"
