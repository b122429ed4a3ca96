#include "EdifactFixture.h"
#include "db/Transaction.h"
#include "edifact/EdifactWorkflow.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/SlipState.h"
#include "edifact/TranslatorRunner.h"
#include "support/BothEngines.h"
#include "support/SecondWorkstation.h"

#include <QThread>
#include <QtTest>

// Two workstations on one database building and cancelling the same slip: only the first change
// applies, and the later one never reaches the translator.
class TestSharedSlip : public QObject
{
    Q_OBJECT

private:
    struct Edifact
    {
        explicit Edifact(Session& s) : runner(s), writer(s, runner), workflow(s, writer, runner)
        {
            runner.setStatusLogReader([this](const QString&) { ++builds; });
        }
        TranslatorRunner runner;
        FlatFileWriter writer;
        EdifactWorkflow workflow;
        int builds = 0;
    };

    // A slip both workstations know, built on the first.
    struct BuiltOnFirst
    {
        BuiltOnFirst() : t(BothEngines::current()), fx(t), other(t), first(t.session()) {}
        bool build()
        {
            if (!t.ok() || !fx.ok() || !other.ok())
                return false;
            car = t.addSlip({{"JUM_P1", 1500000.0}, {"TAN_C", "2026-03-01"}, {"WAK_C", "09:00"}});
            if (!first.workflow.buildSlip(car).ok)
                return false;
            snrf = fx.slipValue(car, QStringLiteral("SNRF"));
            return true;
        }
        QString error() const { return t.error() + other.error(); }

        TestSession t;
        EdifactFixture fx;
        SecondWorkstation other;
        Edifact first;
        QString car;
        QString snrf;
    };

private slots:
    void initTestCase_data() { BothEngines::addRows(); }
    void init() { PABEKA_REQUIRE_ENGINE(); }

    // The second workstation saw the slip READY, but the first built it meanwhile.
    void aSecondBuildOfTheSameSlipIsRefused()
    {
        BuiltOnFirst s;
        QVERIFY2(s.build(), qPrintable(s.error()));
        auto& [t, fx, other, first, car, snrf] = s;
        Edifact second(other.session());
        QString message;
        QVERIFY(!second.writer.WriteSingleFlat(car, true, message, QStringLiteral("READY")));
        QVERIFY2(message.contains(QStringLiteral("sudah diubah di workstation lain")), qPrintable(message));
        QVERIFY(message.contains(car));
        QCOMPARE(first.builds, 1);
        QCOMPARE(second.builds, 0);
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), snrf);
        // The first build's message is still queued: taking it back works.
        QCOMPARE(first.runner.CancelEdifact(snrf), 0);
    }

    // The second workstation read the slip QUEUED and waits for the database while the first
    // cancels it; once it gets in, the slip is no longer as it saw it and the translator is not
    // asked again.
    void aCancelThatWaitedForAnotherIsRefused()
    {
        BuiltOnFirst s;
        QVERIFY2(s.build(), qPrintable(s.error()));
        auto& [t, fx, other, first, car, snrf] = s;

        Outcome late = Outcome::success(QString());
        {
            Transaction held(t.db(), Transaction::Lock::Now);
            QVERIFY(held.ok());
            QVERIFY(SlipState::lockedIn(t.db(), car).found);
            std::unique_ptr<QThread> cancel(QThread::create([&] {
                Edifact second(other.session());
                late = second.workflow.cancelSlip(car);
            }));
            cancel->start();
            // Long enough for the second workstation to read the slip and wait for the lock.
            QThread::msleep(1500);
            QCOMPARE(first.runner.CancelEdifact(snrf), 0);
            QVERIFY(QFile::remove(fx.dir() + QStringLiteral("PKGWUNQ.STA")));
            QVERIFY(t.db().exec(QStringLiteral("update SSPCP set TRA='READY' where CAR=?"), {car}));
            QVERIFY(held.commit());
            QVERIFY(cancel->wait(10000));
        }
        QVERIFY(!late.ok);
        QVERIFY2(late.message.contains(QStringLiteral("sudah diubah di workstation lain")), qPrintable(late.message));
        QVERIFY(!QFile::exists(fx.dir() + QStringLiteral("PKGWUNQ.STA")));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
    }
};

QTEST_GUILESS_MAIN(TestSharedSlip)
#include "tst_sharedslip.moc"
