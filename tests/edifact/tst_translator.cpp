// The translator runner and the build/cancel workflow against the real stand-in translator.
#include "EdifactFixture.h"
#include "edifact/EdifactWorkflow.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestTranslator : public QObject
{
    Q_OBJECT

private:
    // The members are built in declaration order, runner then writer then workflow. The writer
    // takes the runner and the workflow takes both, so reordering the declarations would hand over
    // objects not yet constructed.
    struct Edifact
    {
        explicit Edifact(TestSession& t)
            : runner(t.session()), writer(t.session(), runner), workflow(t.session(), writer, runner)
        {
        }
        TranslatorRunner runner;
        FlatFileWriter writer;
        EdifactWorkflow workflow;
    };

    // Writes raw bytes with no line-ending translation and returns the path whether or not the
    // open succeeded; a failed write then shows up as a mismatch in the caller's checks.
    static QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }

private slots:
    // The rows define the rule. A file with fewer than two lines counts as success. Otherwise the
    // second line must be exactly SUCCESS, in upper case with nothing after it. LF-only line ends
    // are accepted as well as CRLF.
    void statusFileJudging_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("success");
        QTest::newRow("code and SUCCESS") << QByteArray("0\r\nSUCCESS\r\n3 pesan\r\n") << true;
        QTest::newRow("one line, whatever it says") << QByteArray("FAILED\r\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("lower case") << QByteArray("0\r\nsuccess\r\n") << false;
        QTest::newRow("trailing blank") << QByteArray("0\r\nSUCCESS \r\n") << false;
        QTest::newRow("FAILED") << QByteArray("1\r\nFAILED\r\nditolak\r\n") << false;
        QTest::newRow("empty second line") << QByteArray("0\r\n\r\nSUCCESS\r\n") << false;
        QTest::newRow("line feeds only") << QByteArray("0\nSUCCESS\n") << true;
    }

    void statusFileJudging()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, success);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        fx.put(QStringLiteral("PKCCOM.STA"), content);
        TranslatorRunner runner(t.session());
        QCOMPARE(runner.IsStatusSuccess(fx.dir() + QStringLiteral("PKCCOM.STA")), success);
        // Named relative to the translator folder, in any case.
        QCOMPARE(runner.IsStatusSuccess(QStringLiteral("pkccom.sta")), success);
        // No row may prompt the user, whether the verdict is success or failure.
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // No status file has been put here, so the relative name points at a missing file. That is
    // reported in one prompt titled Pabeka and judged a failure, unlike an empty file, which
    // passes.
    void unreadableRelativeStatusFileIsReported()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        TranslatorRunner runner(t.session());
        QVERIFY(!runner.IsStatusSuccess(QStringLiteral("PKCCOM.STA")));
        QCOMPARE(t.prompter().messages().size(), 1);
        QCOMPARE(t.prompter().last().title, QStringLiteral("Pabeka"));
    }

    // Only the leading number of the first line counts. A leading blank is allowed, a fraction is
    // rounded (3.6 gives 4), a sign is kept, and a line with no number gives 0.
    void cancelResultCode_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<int>("code");
        QTest::newRow("zero") << QByteArray("0\r\nSUCCESS\r\n") << 0;
        QTest::newRow("number and words") << QByteArray("12 pesan tidak ada\r\n") << 12;
        QTest::newRow("empty line") << QByteArray("\r\nFAILED\r\n") << 0;
        QTest::newRow("no number") << QByteArray("gagal\r\n") << 0;
        QTest::newRow("fraction rounds") << QByteArray(" 3.6\r\n") << 4;
        QTest::newRow("negative") << QByteArray("-2\r\n") << -2;
    }

    void cancelResultCode()
    {
        QFETCH(QByteArray, firstLine);
        QFETCH(int, code);
        QTemporaryDir dir;
        QCOMPARE(TranslatorRunner::readResultCode(writeFile(dir, QStringLiteral("PKGWUNQ.STA"), firstLine)), code);
        // A missing file gives kCancelNoStatus rather than 0, so it can never be mistaken for a
        // confirmed cancel.
        QCOMPARE(TranslatorRunner::readResultCode(dir.path() + QStringLiteral("/TIDAKADA.STA")),
                 TranslatorRunner::kCancelNoStatus);
    }

    void pathsAndTexts()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, QStringLiteral("nama dengan spasi.FLT"), "a\r\nb\r\n");
        // For an existing file with spaces in its name, the result is its absolute path. A missing
        // file or a directory gives an empty string.
        QCOMPARE(TranslatorRunner::GetShortPath(file), QFileInfo(file).absoluteFilePath());
        QCOMPARE(TranslatorRunner::GetShortPath(dir.path() + QStringLiteral("/tidak ada.FLT")), QString());
        QCOMPARE(TranslatorRunner::GetShortPath(dir.path()), QString());

        TestSession t;
        TranslatorRunner runner(t.session());
        // The text comes back with one extra CRLF appended, for example a\r\nb\r\n becomes
        // a\r\nb\r\n\r\n.
        QCOMPARE(runner.ReadStatusText(file), QStringLiteral("a\r\nb\r\n\r\n"));
        const QString missing = dir.path() + QStringLiteral("/PKGWQ.STA");
        QCOMPARE(runner.ReadStatusText(missing),
                 QStringLiteral("File ") + missing + QStringLiteral(" tidak ditemukan"));
        // A program that does not exist gives −1 instead of an exit code.
        QCOMPARE(TranslatorRunner::RunAndWait(dir.path() + QStringLiteral("/tidak-ada"), {}, dir.path()), -1);
    }

    void openingTheTranslator()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        TranslatorRunner runner(t.session());
        // Opening the translator depends on ENVOX.EXE being in the translator folder; after its
        // removal it is refused.
        QVERIFY(runner.openTranslator());
        QVERIFY(QFile::remove(fx.dir() + QStringLiteral("ENVOX.EXE")));
        QVERIFY(!runner.openTranslator());
    }

    // The whole road of one slip through the translator, with the files spelt the other way
    // round (lower-case script, upper-case engine) to show they are found whatever their case.
    void buildCancelAndBuildAgain()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Renaming the script to lower case and the engine to ESP.EXE makes every lookup below
        // find them regardless of case.
        QVERIFY(QFile::rename(t.dataDir() + QStringLiteral("/PKGWQ.ESP"), t.dataDir() + QStringLiteral("/pkgwq.esp")));
        QVERIFY(QFile::rename(fx.dir() + QStringLiteral("esp"), fx.dir() + QStringLiteral("ESP.EXE")));
        const QString car = t.addSlip({{"JUM_P1", 1500000.0}, {"TAN_C", "2026-03-01"}, {"WAK_C", "09:00"}});
        Edifact e(t);
        QStringList logsRead;
        // The reader records each status log the runner reads; a build is expected to read exactly
        // PKGWQ.LOG.
        e.runner.setStatusLogReader([&](const QString& path) { logsRead << path; });

        QVERIFY(e.workflow.checkBuildReady());
        const Outcome built = e.workflow.buildSlip(car);
        QCOMPARE(built.message, QStringLiteral("Berhasil"));
        QVERIFY(built.ok);
        const QString snrf = fx.slipValue(car, QStringLiteral("SNRF"));
        // The SNRF is the last ten characters of CAR followed by four digits from the session
        // clock: 0905 here, and 0907 after the clock is advanced by 120 below.
        QCOMPARE(snrf, car.right(10) + QStringLiteral("0905"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TGL_EDIFACT")), QStringLiteral("2026-03-01"));
        QCOMPARE(logsRead, QStringList{fx.dir() + QStringLiteral("PKGWQ.LOG")});
        // The log starts with the table name and then the SNRF of the slip just built.
        QVERIFY(fx.read(fx.dir() + QStringLiteral("PKGWQ.LOG")).startsWith("SSPCP\r\n" + snrf.toLatin1() + "\r\n"));
        // A QUEUED slip cannot be built a second time; the refusal names the status it found.
        QCOMPARE(e.workflow.buildSlip(car).message,
                 QStringLiteral("Status dokumen QUEUED tidak bisa dibentuk EDIFACT"));

        QVERIFY(e.workflow.checkCancelReady());
        const Outcome cancelled = e.workflow.cancelSlip(car);
        QVERIFY2(cancelled.ok, qPrintable(cancelled.message));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), snrf);
        // The message really left the queue: a second cancel of the same reference is refused.
        QCOMPARE(e.runner.CancelEdifact(snrf), 2);

        t.clock().advance(120);
        QVERIFY(e.workflow.buildSlip(car).ok);
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), car.right(10) + QStringLiteral("0907"));
        // The whole cycle runs without any prompt to the user.
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // A cancel the translator does not confirm keeps the slip queued and says what to do: refused
    // outright, or no status file at all (where an older one saying 0 must not count), or "not
    // queued" (2) while a send log waits unread, when the message may have gone out rather than
    // been taken back. Done again once the translator answers (or the log is read), the cancel
    // brings the slip back to READY: taken back (0), or no longer queued (2).
    void unconfirmedCancelKeepsTheSlipQueued_data()
    {
        // takenBackBefore removes the message from the translator queue first, so the workflow's
        // cancel gets the not-queued answer. switchFile is put into the translator folder to
        // produce each case: FAIL_CANCEL with code 7, NO_STATUS, or an unread PKCCOM.LOG.
        QTest::addColumn<bool>("takenBackBefore");
        QTest::addColumn<QString>("switchFile");
        QTest::addColumn<QByteArray>("switchContent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("again");
        const QString notQueued =
            QStringLiteral("Berhasil: pesan SNRF %1 sudah tidak ada dalam antrian translator; SSPCP kembali READY.");
        QTest::newRow("refused")
            << false << QStringLiteral("FAIL_CANCEL") << QByteArray("7\r\n")
            << QStringLiteral("Batal EDIFACT gagal, kode 7: translator menolak pembatalan. SSPCP tetap QUEUED.")
            << QStringLiteral("Berhasil");
        QTest::newRow("no status file")
            << false << QStringLiteral("NO_STATUS") << QByteArray("PKGWUNQ\r\n")
            << QStringLiteral("Batal EDIFACT gagal, kode 98: translator tidak menulis PKGWUNQ.STA, sehingga tidak "
                              "diketahui apakah pesan sudah dibatalkan. SSPCP tetap QUEUED; ulangi Batal EDIFACT untuk "
                              "memastikan.")
            << notQueued;
        QTest::newRow("not queued, send log unread")
            << true << QStringLiteral("PKCCOM.LOG") << QByteArray("SSPCP\r\n")
            << QStringLiteral("Pesan SNRF %1 tidak ada dalam antrian translator, tetapi hasil komunikasi sebelumnya "
                              "belum dibaca; pesan mungkin sudah terkirim. SSPCP tetap QUEUED: jalankan Komunikasi "
                              "lebih dulu.")
            << notQueued;
    }

    void unconfirmedCancelKeepsTheSlipQueued()
    {
        QFETCH(bool, takenBackBefore);
        QFETCH(QString, switchFile);
        QFETCH(QByteArray, switchContent);
        QFETCH(QString, text);
        QFETCH(QString, again);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        Edifact e(t);
        QVERIFY(e.workflow.buildSlip(car).ok);
        const QString snrf = fx.slipValue(car, QStringLiteral("SNRF"));
        if (takenBackBefore)
            QCOMPARE(e.runner.CancelEdifact(snrf), 0);
        // Every row starts with a status file saying 0. In the no-status-file row, the cancel only
        // fails if this leftover file is not taken as the answer.
        fx.put(QStringLiteral("PKGWUNQ.STA"), "0\r\nSUCCESS\r\n");
        fx.put(switchFile, switchContent);

        const Outcome r = e.workflow.cancelSlip(car);
        QVERIFY(!r.ok);
        // Messages that contain %1 have it filled with the slip's SNRF.
        QCOMPARE(r.message, text.contains(QLatin1String("%1")) ? text.arg(snrf) : text);
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), snrf);

        // Removing the switch file lets the translator answer normally, so the repeated cancel
        // must return the slip to READY with the row's message.
        QVERIFY(QFile::remove(fx.dir() + switchFile));
        const Outcome second = e.workflow.cancelSlip(car);
        QVERIFY(second.ok);
        QCOMPARE(second.message, again.contains(QLatin1String("%1")) ? again.arg(snrf) : again);
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
    }

    void cancelTouchesOnlyQueuedSlips()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // The slip is READY but already has an SNRF, so only its status can stop the cancel.
        const QString car = t.addSlip({{"JUM_P1", 10.0}, {"SNRF", "01010320260905"}});
        Edifact e(t);
        const Outcome r = e.workflow.cancelSlip(car);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QStringLiteral("Status dokumen READY tidak bisa dibatalkan EDIFACT"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));

        QVERIFY(QFile::remove(t.dataDir() + QStringLiteral("/PKGWUNQ.ESP")));
        // With the cancel script gone, the runner returns kCancelScriptMissing for any reference.
        QCOMPARE(e.runner.CancelEdifact(QStringLiteral("01010320260905")), TranslatorRunner::kCancelScriptMissing);
    }

    void workflowChecks_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("setting"); // emptied setting, or ""
        // The prefixes data: and translator: are five and eleven characters long, which is why the
        // test cuts the name at mid(5) or mid(11).
        QTest::addColumn<QString>("removed"); // file removed: "data:<name>" or "translator:<name>"
        QTest::addColumn<QString>("text");
        QTest::newRow("build, no folder")
            << false << QStringLiteral("Direktori ENVOX") << QString() << QStringLiteral("Direktory ENVOX tidak ada !");
        QTest::newRow("build, no network")
            << false << QStringLiteral("Nama Network") << QString() << QStringLiteral("Nama network tidak ada !");
        QTest::newRow("build, no script") << false << QString() << QStringLiteral("data:PKGWQ.ESP")
                                          << QStringLiteral("File %1/PKGWQ.esp tidak ada !");
        QTest::newRow("build, no translator") << false << QString() << QStringLiteral("translator:ENVOX.EXE")
                                              << QStringLiteral("Harap check folder ENVOX terlebih dahulu");
        QTest::newRow("cancel, no network")
            << true << QStringLiteral("Nama Network") << QString() << QStringLiteral("Nama network tidak ada !");
        QTest::newRow("cancel, no script") << true << QString() << QStringLiteral("data:PKGWUNQ.ESP")
                                           << QStringLiteral("File %1/PKGWUNQ.esp tidak ada !");
        QTest::newRow("cancel, no translator")
            << true << QString() << QStringLiteral("translator:ENVOX.EXE")
            << QStringLiteral("EDI Enabler Tidak Ditemukan\nHubungin Administrator Anda !");
    }

    void workflowChecks()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, setting);
        QFETCH(QString, removed);
        QFETCH(QString, text);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        if (!setting.isEmpty())
            t.setSetting(setting, QString());
        if (removed.startsWith(QLatin1String("data:")))
            QVERIFY(QFile::remove(t.dataDir() + QLatin1Char('/') + removed.mid(5)));
        else if (!removed.isEmpty())
            QVERIFY(QFile::remove(fx.dir() + removed.mid(11)));
        Edifact e(t);
        QVERIFY(!(cancel ? e.workflow.checkCancelReady() : e.workflow.checkBuildReady()));
        // Exactly one prompt text is expected per row; %1 stands for the data folder.
        QCOMPARE(t.prompter().texts(), QStringList{text.contains(QLatin1String("%1")) ? text.arg(t.dataDir()) : text});
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
