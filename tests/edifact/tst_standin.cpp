// The stand-in translator's network side: what its simulated customs office answers, as the
// communication run will read it (PKCCOM.LOG, PKCXTC.LOG, RSSPCP.FLT).
#include "EdifactFixture.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

#include <QFileInfo>
#include <QTest>

class TestStandIn : public QObject
{
    Q_OBJECT

private:
    struct Translator
    {
        Translator(TestSession& session, EdifactFixture& fixture)
            : t(session), fx(fixture), runner(session.session()), writer(session.session(), runner)
        {
            // Writes the CLOCK file into the translator folder before any run; the RES00201 check
            // below expects this moment, 2026-03-01 14:30:05, with its separators dropped:
            // 20260301143005.
            fx.put(QStringLiteral("CLOCK"), "2026-03-01 14:30:05\r\n");
        }

        // Adds the slip and queues it through the flat-file writer. It returns the slip's SNRF on
        // success, or else the writer's message, so a caller tells the two apart only by the value
        // it gets back.
        QString queue(const QVariantMap& slip)
        {
            const QString car = t.addSlip(slip);
            QString message;
            return writer.WriteSingleFlat(car, true, message) ? fx.slipValue(car, QStringLiteral("SNRF")) : message;
        }
        // The two scripts of a communication run, with the command lines the run uses.
        void send()
        {
            // Both scripts run through the engine found for the fixture folder. Neither exit code
            // is checked here; the tests judge each run by its .STA file instead.
            const QString esp = TranslatorRunner::engine(fx.dir());
            TranslatorRunner::RunAndWait(esp,
                                         {TranslatorRunner::GetShortPath(t.dataDir() + QStringLiteral("/PKCCOM.ESP")),
                                          QStringLiteral("-p"), QStringLiteral("SIMULASI")},
                                         fx.dir());
            // The second script takes the output path RSSPCP.FLT and the name RSSPCP, so its
            // responses land where record() and lines() read them.
            TranslatorRunner::RunAndWait(esp,
                                         {TranslatorRunner::GetShortPath(t.dataDir() + QStringLiteral("/PKCXTC.ESP")),
                                          QStringLiteral("-p"), fx.dir() + QStringLiteral("RSSPCP.FLT"),
                                          QStringLiteral("RSSPCP")},
                                         fx.dir());
        }
        // Splits a file from the translator folder into lines. One trailing CRLF is dropped so the
        // list has no empty last element, and CRLF is turned into LF before splitting. An empty
        // result is made explicit because splitting an empty array still gives one empty element.
        QList<QByteArray> lines(const QString& name) const
        {
            QByteArray bytes = fx.read(fx.dir() + name);
            if (bytes.endsWith("\r\n"))
                bytes.chop(2);
            bytes.replace("\r\n", "\n");
            return bytes.isEmpty() ? QList<QByteArray>() : bytes.split('\n');
        }
        // Status words of the blocks of a log, as "reference word".
        QStringList blocks(const QString& log) const
        {
            const QList<QByteArray> l = lines(log);
            QStringList result;
            // A log is read in blocks of six lines: the second line of a block is the reference
            // and the fourth its status word. The i + 5 bound skips a partial last block; for
            // example, 13 lines give blocks at 0 and 6 only.
            for (qsizetype i = 0; i + 5 < l.size(); i += 6)
                result << QString::fromLatin1(l[i + 1].trimmed() + ' ' + l[i + 3].trimmed());
            return result;
        }
        // Returns the first line of RSSPCP.FLT that starts with the tag, or an empty array when
        // there is none, so a missing record fails the comparisons below.
        QByteArray record(const QByteArray& tag) const
        {
            for (const QByteArray& line : lines(QStringLiteral("RSSPCP.FLT"))) {
                if (line.startsWith(tag))
                    return line;
            }
            return {};
        }

        TestSession& t;
        EdifactFixture& fx;
        TranslatorRunner runner;
        FlatFileWriter writer;
    };

private slots:
    // The NTB value alone decides what the office answers. Rows with a response kind expect
    // DELIVERED and then COMPLETED plus a response file; the ERRORS and DELIVERED-only rows expect
    // no response at all.
    void officeAnswersByNtb_data()
    {
        QTest::addColumn<QString>("ntb");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("kind"); // of the response; "" for none
        const QStringList done{QStringLiteral("DELIVERED"), QStringLiteral("COMPLETED")};
        QTest::newRow("accepted") << QStringLiteral("NTB0001") << done << QStringLiteral("100");
        QTest::newRow("rejected") << QStringLiteral("REJ-A") << done << QStringLiteral("110");
        QTest::newRow("rejected, kind named") << QStringLiteral("rej130x") << done << QStringLiteral("130");
        QTest::newRow("errors") << QStringLiteral("ERR1") << QStringList{QStringLiteral("ERRORS")} << QString();
        QTest::newRow("delivered only") << QStringLiteral("DLV1") << QStringList{QStringLiteral("DELIVERED")}
                                        << QString();
    }

    void officeAnswersByNtb()
    {
        QFETCH(QString, ntb);
        QFETCH(QStringList, words);
        QFETCH(QString, kind);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        Translator tr(t, fx);
        // KOD_IM, REG_IM, TAN_AP and NOM_AP are echoed in the RES00101 record below, and REF_BANK
        // in RES00801.
        const QString snrf = tr.queue({{"REF_BANK", "000301"},
                                       {"NTB", ntb},
                                       {"JUM_P1", 10.0},
                                       {"KOD_IM", "040300"},
                                       {"REG_IM", "123456"},
                                       {"TAN_AP", "20260215"},
                                       {"NOM_AP", "000777"}});
        // The check expects a 14-character SNRF, so a queue() that returned the writer's message
        // shows up here rather than later.
        QCOMPARE(snrf.size(), 14);
        tr.send();

        // Status files start with the code line and the word line: 0, then SUCCESS.
        QVERIFY(fx.read(fx.dir() + QStringLiteral("PKCCOM.STA")).startsWith("0\r\nSUCCESS\r\n"));
        QStringList expected;
        for (const QString& w : words)
            expected << snrf + QLatin1Char(' ') + w;
        QCOMPARE(tr.blocks(QStringLiteral("PKCCOM.LOG")), expected);
        QVERIFY(fx.read(fx.dir() + QStringLiteral("PKCXTC.STA")).startsWith("0\r\nSUCCESS\r\n"));
        // With no response kind, the fetch run must leave no RSSPCP.FLT and log nothing; the rest
        // of the test then does not apply.
        if (kind.isEmpty()) {
            QVERIFY(!QFileInfo::exists(fx.dir() + QStringLiteral("RSSPCP.FLT")));
            QCOMPARE(tr.blocks(QStringLiteral("PKCXTC.LOG")), QStringList());
            return;
        }
        QCOMPARE(tr.blocks(QStringLiteral("PKCXTC.LOG")), QStringList{snrf + QStringLiteral(" RECEIVED")});
        // The 26 bytes are KOD_IM, REG_IM, TAN_AP and NOM_AP run together: 040300 + 123456 +
        // 20260215 + 000777.
        QCOMPARE(tr.record("RES00101").mid(8, 26), QByteArray("04030012345620260215000777"));
        QCOMPARE(tr.record("RES00201").mid(11, 14), QByteArray("20260301143005"));
        // KOD_IM is followed directly by the three-character kind, for example 040300 then 110 for
        // REJ-A.
        QCOMPARE(tr.record("RES00401").mid(11, 9), QByteArray("040300") + kind.toLatin1());
        // The slice ends with REF_BANK 000301 and then the CLOCK date 20260301.
        QCOMPARE(tr.record("RES00801").mid(11, 21), QByteArray("008010100030120260301"));
        // Fetched once: the next run has nothing new.
        QFile::remove(fx.dir() + QStringLiteral("RSSPCP.FLT"));
        // A second run after the file was removed must not write it again, so each response is
        // delivered once.
        tr.send();
        QVERIFY(!QFileInfo::exists(fx.dir() + QStringLiteral("RSSPCP.FLT")));
    }

    // With NTB LAT1, the first run only delivers the message; the answer arrives on the next run.
    void lateAnswerComesWithTheNextSend()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        Translator tr(t, fx);
        const QString snrf = tr.queue({{"NTB", "LAT1"}, {"JUM_P1", 10.0}});
        tr.send();
        QCOMPARE(tr.blocks(QStringLiteral("PKCCOM.LOG")), QStringList{snrf + QStringLiteral(" DELIVERED")});
        QVERIFY(!QFileInfo::exists(fx.dir() + QStringLiteral("RSSPCP.FLT")));
        tr.send();
        QCOMPARE(tr.blocks(QStringLiteral("PKCCOM.LOG")), QStringList{snrf + QStringLiteral(" COMPLETED")});
        // Offset 17 is 11 plus the six characters of KOD_IM, so these three bytes are the kind;
        // here it is 100.
        QCOMPARE(tr.record("RES00401").mid(17, 3), QByteArray("100"));
    }

    // The FAIL_SEND file makes the communication run fail; the message must stay queued so that
    // the next run completes it.
    void failedSendKeepsTheQueue()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        Translator tr(t, fx);
        const QString snrf = tr.queue({{"JUM_P1", 10.0}});
        fx.put(QStringLiteral("FAIL_SEND"));
        tr.send();
        QCOMPARE(fx.read(fx.dir() + QStringLiteral("PKCCOM.STA")),
                 QByteArray("1\r\nFAILED\r\nKoneksi ke jaringan gagal (simulasi)\r\n"));
        // A failed run writes no send log, so nothing of it can be read as delivered.
        QVERIFY(!QFileInfo::exists(fx.dir() + QStringLiteral("PKCCOM.LOG")));
        QVERIFY(QFile::remove(fx.dir() + QStringLiteral("FAIL_SEND")));
        tr.send();
        // value(1) gives an empty string when there is no second block, so a missing block fails
        // the comparison instead of reading past the list.
        QCOMPARE(tr.blocks(QStringLiteral("PKCCOM.LOG")).value(1), snrf + QStringLiteral(" COMPLETED"));
    }

    // The BAD_RESPONSE file asks for a response file with an unknown tag at the start and an
    // unfinished response at the end.
    void malformedResponseLinesOnRequest()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        Translator tr(t, fx);
        tr.queue({{"JUM_P1", 10.0}});
        fx.put(QStringLiteral("BAD_RESPONSE"));
        tr.send();
        const QList<QByteArray> l = tr.lines(QStringLiteral("RSSPCP.FLT"));
        // At least six lines are required so that the indexes at size − 3 and below are valid.
        QVERIFY(l.size() > 5);
        QCOMPARE(l.mid(0, 3), (QList<QByteArray>{"RES004", "XXX00101 TAG TIDAK DIKENAL", "RES00401   04"}));
        // An unfinished response after the last complete one.
        QVERIFY(l.at(l.size() - 2).startsWith("RES00101"));
        QVERIFY(l.last().startsWith("RES00401"));
        QVERIFY(l.at(l.size() - 3).startsWith("RES00801"));
    }
};

QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
