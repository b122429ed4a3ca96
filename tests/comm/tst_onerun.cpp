#include "CommWorkplace.h"
#include "comm/CommunicationLock.h"
#include "support/BothEngines.h"
#include "support/SecondWorkstation.h"

#include <QtTest>

// One communication run at a time on a database, whichever workstation starts it.
class TestOneRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { BothEngines::addRows(); }
    void init() { PABEKA_REQUIRE_ENGINE(); }

    // While another workstation's run holds the lock, a start is refused with one message, before
    // its question, and touches nothing; once that run is over the start goes ahead.
    void aSecondRunIsRefusedWhileOneRuns()
    {
        Workplace w(false, BothEngines::current());
        QVERIFY2(w.ok(), qPrintable(w.t.error()));
        SecondWorkstation other(w.t);
        QVERIFY2(other.ok(), qPrintable(other.error()));
        QVERIFY(touch(w.translator() + "PKCCOM.LOG", "lama"));
        {
            CommunicationLock running(other.db());
            QVERIFY2(running.acquire(), qPrintable(running.refusal()));
            // The same workstation's second window is refused too.
            CommunicationLock again(other.db());
            QVERIFY(!again.acquire());

            const auto refused = w.run();
            QVERIFY(!refused.started);
            QCOMPARE(refused.error, CommunicationLock::busyMessage());
            QCOMPARE(w.t.prompter().messages().size(), 1);
            QCOMPARE(w.t.prompter().last().text, CommunicationLock::busyMessage());
            QVERIFY(QFile::exists(w.translator() + "PKCCOM.LOG"));
            QCOMPARE(w.t.db().lookup("SELECT count(*) FROM log_koneksi"), QStringLiteral("0"));
        }
        const auto asked = w.run(Prompter::Answer::No);
        QVERIFY(asked.error.isEmpty());
        QCOMPARE(w.t.prompter().last().text, QStringLiteral("Lakukan komunikasi ?"));
    }
};

QTEST_GUILESS_MAIN(TestOneRun)
#include "tst_onerun.moc"
