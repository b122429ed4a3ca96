/*
 * Tests CommunicationRun, which checks its prerequisites, asks for confirmation, runs the send and
 * extract scripts in the translator folder, stores the responses, writes a log_koneksi row and
 * archives the response file into History/Inbox. Each test sets up a Workplace, alters files or
 * settings, and calls w.run(), optionally with a prompter answer. It then inspects the returned
 * result, the prompter's messages, the progress lines, the database and the files on disk. The two
 * static helpers, reportHeading and archiveBaseName, are tested directly with fixed times. Archive
 * contents are read through the external unzip tool.
 */
#include "CommWorkplace.h"
#include "db/Statement.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
// Runs the system unzip and waits up to 30 seconds. A timeout, crash or non-zero exit yields the
// marker text <unzip failed>, which callers compare against; otherwise it returns stdout decoded
// as Latin-1.
QString unzip(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<unzip failed>");
    return QString::fromLatin1(p.readAllStandardOutput());
}
} // namespace

class TestCommunication : public QObject
{
    Q_OBJECT

private slots:
    // Each row removes one prerequisite, either by blanking a setting or by deleting a file from
    // the translator or data folder, and gives the single message the run must show.
    void startChecksStopTheRun_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message"); // %T translator folder, %D data folder
        QTest::newRow("translator folder setting") << "setting:Direktori ENVOX"
                                                   << "Direktory ENVOX tidak ada !";
        QTest::newRow("network name setting") << "setting:Nama Network"
                                              << "Nama network tidak ada !";
        QTest::newRow("script engine") << "translator:esp"
                                       << "File %TESP.EXE tidak ada !";
        QTest::newRow("communication script") << "data:PKCCOM.ESP"
                                              << "File %D/PKCCOM.esp tidak ada !";
    }
    void startChecksStopTheRun()
    {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        Workplace w(false);
        QVERIFY(w.ok());
        QVERIFY(touch(w.translator() + "PKCCOM.LOG", "lama"));
        // missing has the form kind:name. The first colon splits it, so setting:Nama Network gives
        // the kind setting and the name Nama Network.
        const QString kind = missing.section(':', 0, 0);
        const QString name = missing.section(':', 1);
        if (kind == "setting")
            w.t.setSetting(name, "");
        else
            QVERIFY(QFile::remove((kind == "data" ? w.t.dataDir() + "/" : w.translator()) + name));

        // A failed check must stop before anything runs. It must show exactly one Ok-only message
        // titled Pabeka with no icon, produce no progress lines, and leave the old PKCCOM.LOG
        // planted above in place.
        const auto result = w.run();
        QVERIFY(!result.started);
        QCOMPARE(w.t.prompter().messages().size(), 1);
        const auto shown = w.t.prompter().last();
        // %T and %D in the expected text are replaced with the real translator and data folders,
        // so the rows stay independent of the temporary paths.
        QCOMPARE(shown.text, QString(message).replace("%T", w.translator()).replace("%D", w.t.dataDir()));
        QCOMPARE(shown.title, QStringLiteral("Pabeka"));
        QCOMPARE(shown.icon, Prompter::Icon::None);
        QCOMPARE(shown.buttons, Prompter::Buttons::Ok);
        QVERIFY(w.lines.isEmpty());
        QVERIFY(QFile::exists(w.translator() + "PKCCOM.LOG"));
    }

    // The engine is renamed to ESP.EXE and the script to lower case. Reaching the confirmation
    // question shows both were still found. Answering No ends the run there.
    void engineAndScriptAreFoundInAnyCase()
    {
        Workplace w(false);
        QVERIFY(QFile::rename(w.translator() + "esp", w.translator() + "ESP.EXE"));
        QVERIFY(QFile::rename(w.t.dataDir() + "/PKCCOM.ESP", w.t.dataDir() + "/pkccom.esp"));
        w.run(Prompter::Answer::No);
        QCOMPARE(w.t.prompter().texts(), QStringList{"Lakukan komunikasi ?"});
    }

    // Stale files in both folders must survive a No answer, and no log row may be written.
    void answeringNoChangesNothing()
    {
        Workplace w(false);
        for (const QString name : {"PKCCOM.LOG", "PKCXTC.LOG", "PKGWQ.LOG", "RSSPCP.FLT", "PKCCOM.STA"})
            QVERIFY(touch(w.translator() + name, "lama"));
        QVERIFY(touch(w.t.dataDir() + "/STS.LOG", "lama"));

        const auto result = w.run(Prompter::Answer::No);
        QVERIFY(!result.started);
        const auto asked = w.t.prompter().last();
        QCOMPARE(asked.title, QStringLiteral("Connection"));
        QCOMPARE(asked.text, QStringLiteral("Lakukan komunikasi ?"));
        QCOMPARE(asked.icon, Prompter::Icon::Information);
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        QVERIFY(w.lines.isEmpty());
        for (const QString name : {"PKCCOM.LOG", "PKCXTC.LOG", "PKGWQ.LOG", "RSSPCP.FLT", "PKCCOM.STA"})
            QVERIFY2(QFile::exists(w.translator() + name), qPrintable(name));
        QVERIFY(QFile::exists(w.t.dataDir() + "/STS.LOG"));
        QCOMPARE(w.t.db().lookup("SELECT count(*) FROM log_koneksi"), QStringLiteral("0"));
    }

    void reportHeading_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("heading");
        // Day and month appear as Indonesian names, with no leading zero on the day and a
        // zero-padded time. Each heading ends in CRLF.
        QTest::newRow("Sunday") << QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))
                                << "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07\r\n";
        QTest::newRow("Friday") << QDateTime(QDate(2026, 12, 11), QTime(12, 1, 51))
                                << "Hasil komunikasi : Jumat, 11 Desember 2026 jam 12:01:51\r\n";
    }
    void reportHeading()
    {
        QFETCH(QDateTime, start);
        QFETCH(QString, heading);
        QCOMPARE(CommunicationRun::reportHeading(start), heading);
    }

    void archiveNameStaysInItsFolder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("operatorId");
        QTest::addColumn<QString>("name");
        // The name is RSSPCP, then the location, then the operator id, then the start as
        // ddMMyyyyHHmmss: 2026-03-01 09:05:07 gives 01032026090507.
        QTest::newRow("plain") << "0101"
                               << "A"
                               << "RSSPCP0101A01032026090507";
        // Empty settings simply drop out of the name.
        QTest::newRow("absent settings") << ""
                                         << ""
                                         << "RSSPCP01032026090507";
        QTest::newRow("separators") << "../.."
                                    << "A\\B"
                                    << "RSSPCP.._..A_B01032026090507";
    }
    void archiveNameStaysInItsFolder()
    {
        QFETCH(QString, location);
        QFETCH(QString, operatorId);
        QFETCH(QString, name);
        QCOMPARE(CommunicationRun::archiveBaseName(location, operatorId, QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))),
                 name);
    }

    void sendsQueuedSlipsAndStoresTheResponses()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        const QString accepted = w.queuedSlip("000001", "NTB0000000000001");
        // The second slip is expected to end as REJECT with JEN_RES 120, the first as COMPLETED
        // with 100.
        const QString rejected = w.queuedSlip("000002", "REJ120000000002");
        QCOMPARE(w.slip(accepted, "TRA"), QStringLiteral("QUEUED"));
        QCOMPARE(w.slip(rejected, "TRA"), QStringLiteral("QUEUED"));
        // A fixed clock makes the log id, the send date and the archive stamp predictable.
        w.t.clock().set(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)));

        const auto result = w.run();
        QVERIFY(result.ok());
        QCOMPARE(w.t.prompter().texts(), QStringList{"Lakukan komunikasi ?"});

        QCOMPARE(w.slip(accepted, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(w.slip(accepted, "TGL_KIRIM"), QStringLiteral("2026-03-01"));
        QCOMPARE(w.slip(accepted, "JEN_RES"), QStringLiteral("100"));
        QCOMPARE(w.slip(rejected, "TRA"), QStringLiteral("REJECT"));
        QCOMPARE(w.slip(rejected, "JEN_RES"), QStringLiteral("120"));
        QCOMPARE(w.t.db().lookup("SELECT UR_RES2 FROM RESPON WHERE NOM_REF='008010100000220260301'"),
                 QStringLiteral("KONFIRMASI PEMBAYARAN TIDAK SESUAI"));
        QCOMPARE(result.responses.stored, 2);

        // Exactly three progress lines, in this order.
        QCOMPARE(w.lines, (QStringList{"Memulai Pengiriman File EDIFACT...", "Memulai Penerimaan File respon",
                                       "Penerimaan file respon selesai"}));

        // The connection log: one row, id and report as the run started.
        Statement row(w.t.db(), "SELECT id, send_date, send_by, isi FROM log_koneksi");
        QVERIFY(row.next());
        QCOMPARE(row.text(0), QStringLiteral("01032026090507"));
        QCOMPARE(row.text(1), QStringLiteral("2026-03-01 09:05:07"));
        QCOMPARE(row.text(2), w.t.session().userId);
        const QString snrf1 = w.slip(accepted, "SNRF");
        const QString snrf2 = w.slip(rejected, "SNRF");
        // The report is the heading, then a DELIVERED and a COMPLETED line for each slip in slip
        // order, then one RECEIVED line for each SNRF, each ending in CRLF. The SNRF values are
        // read back from the slips because the test does not set them.
        QCOMPARE(row.text(3), "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07\r\n"
                              "SSPCP : 0080101000001 SNRF : " +
                                  snrf1 +
                                  " Status : DELIVERED\r\n"
                                  "SSPCP : 0080101000001 SNRF : " +
                                  snrf1 +
                                  " Status : COMPLETED\r\n"
                                  "SSPCP : 0080101000002 SNRF : " +
                                  snrf2 +
                                  " Status : DELIVERED\r\n"
                                  "SSPCP : 0080101000002 SNRF : " +
                                  snrf2 +
                                  " Status : COMPLETED\r\n"
                                  "SNRF : " +
                                  snrf1 +
                                  " respon : RECEIVED\r\n"
                                  "SNRF : " +
                                  snrf2 + " respon : RECEIVED\r\n");
        QVERIFY(!row.next());

        // The archive lives in History/Inbox only; the translator folder and the summary are clean.
        const QString archive = w.inbox() + "/RSSPCP0101A01032026090507.ZIP";
        QCOMPARE(result.archivePath, archive);
        // -t tests the archive's integrity, and -p prints one member to stdout so its content can
        // be searched.
        QVERIFY(unzip({"-tq", archive}) != "<unzip failed>");
        QVERIFY(unzip({"-p", archive, "RSSPCP.FLT"}).contains("RES00801   008010100000220260301"));
        QVERIFY(!QFile::exists(w.translator() + "RSSPCP.FLT"));
        QVERIFY(!QFile::exists(w.translator() + "RSSPCP0101A01032026090507.zip"));
        QVERIFY(!QFile::exists(w.t.dataDir() + "/STS.LOG"));
        // The logs are read and recorded: nothing of them is left for a later run to read again.
        QVERIFY(!QFile::exists(w.translator() + "PKCCOM.LOG"));
        QVERIFY(!QFile::exists(w.translator() + "PKCXTC.LOG"));
        // The archive holds taxpayer data: its owner's alone, in a folder of its owner's alone.
        const auto ownerOnly = [](const QString& path) {
            // Masks out every group and other bit, so an empty result means only owner bits
            // remain.
            return QFileInfo(path).permissions() &
                   (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                    QFileDevice::WriteOther | QFileDevice::ExeOther);
        };
        QCOMPARE(ownerOnly(archive), QFileDevice::Permissions());
        QCOMPARE(ownerOnly(w.inbox()), QFileDevice::Permissions());
    }

    // Two runs within one second share the archive's stamp: each keeps its own archive.
    void runsInOneSecondKeepEachTheirArchive()
    {
        Workplace w(true);
        QVERIFY(w.ok());
        QStringList archives;
        for (const char* ref : {"000001", "000002"}) {
            // Gives the NTB values NTB0000000000001 and NTB0000000000002.
            w.queuedSlip(ref, QStringLiteral("NTB0000000") + QLatin1String(ref));
            const auto result = w.run();
            QVERIFY2(result.ok(), qPrintable(result.error));
            archives << result.archivePath;
        }
        // The clock yields the same stamp for both runs. The second archive gets _2 before the
        // extension instead of replacing the first, and each holds its own slip's response.
        QCOMPARE(archives, (QStringList{w.inbox() + "/RSSPCP0101A01032026090507.ZIP",
                                        w.inbox() + "/RSSPCP0101A01032026090507_2.ZIP"}));
        QVERIFY(unzip({"-p", archives[0], "RSSPCP.FLT"}).contains("RES00801   008010100000120260301"));
        QVERIFY(unzip({"-p", archives[1], "RSSPCP.FLT"}).contains("RES00801   008010100000220260301"));
    }

    void failedSendIsStillRecorded()
    {
        Workplace w(true);
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        QVERIFY(touch(w.translator() + "FAIL_SEND"));
        const auto result = w.run();
        // With FAIL_SEND present the run starts and writes its status, but the send fails. The
        // slip stays QUEUED, no response file is found, and the inbox stays empty, yet the usual
        // three progress lines still appear.
        QVERIFY(result.started && result.statusWritten && !result.sendSucceeded);
        QVERIFY(!result.ok());
        QCOMPARE(w.slip(car, "TRA"), QStringLiteral("QUEUED"));
        // After the heading come a blank line, the failure phrase, the status file's three lines
        // (code, word, reason) and a final blank line.
        QCOMPARE(w.t.db().lookup("SELECT isi FROM log_koneksi"),
                 "Hasil komunikasi : Minggu, 1 Maret 2026 jam 09:05:07\r\n\r\nProses Komunikasi Data gagal\r\n"
                 "1\r\nFAILED\r\nKoneksi ke jaringan gagal (simulasi)\r\n\r\n");
        QVERIFY(!result.responseFileFound);
        QCOMPARE(w.lines, (QStringList{"Memulai Pengiriman File EDIFACT...", "Memulai Penerimaan File respon",
                                       "Penerimaan file respon selesai"}));
        QVERIFY(QDir(w.inbox()).entryList(QDir::Files).isEmpty());
    }

    void missingStatusFileIsNotedAndRecorded_data()
    {
        // noStatus names the script whose status file is not written, through the NO_STATUS file.
        // The third row deletes the extract script instead, and its expected note names the same
        // missing .STA file.
        QTest::addColumn<QString>("noStatus");
        QTest::addColumn<QString>("missingScript");
        QTest::addColumn<QString>("note");
        QTest::newRow("send") << "PKCCOM"
                              << ""
                              << "PKCCOM.STA tidak terbentuk";
        QTest::newRow("extract") << "PKCXTC"
                                 << ""
                                 << "PKCXTC.STA tidak terbentuk";
        QTest::newRow("extract script missing") << ""
                                                << "PKCXTC.ESP"
                                                << "PKCXTC.STA tidak terbentuk";
    }
    void missingStatusFileIsNotedAndRecorded()
    {
        QFETCH(QString, noStatus);
        QFETCH(QString, missingScript);
        QFETCH(QString, note);
        Workplace w(true);
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        // Status files an earlier run left must not be read as this run's.
        QVERIFY(touch(w.translator() + "PKCCOM.STA", "0\r\nSUCCESS\r\nlama\r\n"));
        QVERIFY(touch(w.translator() + "PKCXTC.STA", "0\r\nSUCCESS\r\nlama\r\n"));
        if (!noStatus.isEmpty())
            QVERIFY(touch(w.translator() + "NO_STATUS", noStatus.toLatin1() + "\r\n"));
        if (!missingScript.isEmpty())
            QVERIFY(QFile::remove(w.t.dataDir() + "/" + missingScript));

        const auto result = w.run();
        QVERIFY(result.started && result.logRecorded);
        QVERIFY(!result.ok());
        const QString report = w.t.db().lookup("SELECT isi FROM log_koneksi");
        // The note follows CRLF and File, then the translator path and the note text, as in File
        // <translator>PKCXTC.STA tidak terbentuk.
        QVERIFY2(report.contains("\r\nFile " + w.translator() + note), qPrintable(report));
        // The messages went out all the same, and the status log says so.
        QCOMPARE(w.slip(car, "TRA"), QStringLiteral("COMPLETED"));
        QVERIFY(report.contains(" Status : COMPLETED\r\n"));
    }

    void responsesAreKeptWhenTheArchiveCannotBeWritten()
    {
        Workplace w(true);
        const QString car = w.queuedSlip("000001", "NTB0000000000001");
        // A folder where the archive should go: the zip engine cannot write it.
        QVERIFY(QDir().mkpath(w.translator() + "RSSPCP0101A01032026090507.zip"));
        const auto result = w.run();
        // A non-zero archiveResult marks the zip failure. The run fails, yet the response is
        // already stored (JEN_RES 100) and a message with no icon is shown.
        QVERIFY(result.archiveResult != 0);
        QVERIFY(!result.ok());
        QCOMPARE(w.slip(car, "JEN_RES"), QStringLiteral("100"));
        const auto shown = w.t.prompter().last();
        QCOMPARE(shown.icon, Prompter::Icon::None);
        QVERIFY(!shown.text.isEmpty());
        // The response file moves into the inbox under the archive's base name with .FLT, so its
        // data outlives the failed archive. No copy is left in the translator folder.
        const QString kept = w.inbox() + "/RSSPCP0101A01032026090507.FLT";
        QCOMPARE(result.keptResponseFile, kept);
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("RES00801   008010100000120260301"));
        QVERIFY(!QFile::exists(w.translator() + "RSSPCP.FLT"));
    }
};

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
