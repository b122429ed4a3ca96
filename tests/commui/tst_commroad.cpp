// The whole road of two slips from the windows alone, as a branch clerk walks it: typed in the
// entry form, built in the EDIFACT window, sent from the communication window, the rejected one
// resent and sent again by the next run.
#include "comm/ui/CommunicationWindow.h"
#include "comm/ui/ConnectionLogTab.h"
#include "comm/ui/QueueTab.h"
#include "comm/ui/SentSlipsTab.h"
#include "edifact/EdifactFixture.h"
#include "edifact/SlipListing.h"
#include "edifact/ui/EdifactWindow.h"
#include "login/PasswordHash.h"
#include "slipsui/EntryFormFixture.h"
#include "widgets/CheckBoxList.h"

#include <QDateTime>
#include <QPushButton>
#include <QtTest>

namespace {
using Answer = Prompter::Answer;

QPushButton* buttonOf(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

class TestCommRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void fromEntryToTheNextRun()
    {
        EntryFormFixture f;
        EdifactFixture translator(f.t);
        QVERIFY(translator.ok());
        QVERIFY(f.start());
        const QString accepted = QStringLiteral("008010100004101032026");
        const QString rejected = QStringLiteral("008010100004201032026");

        // Entry: two complete slips, the second with an NTB the customs office will reject.
        for (const char* ntb : {"NTB0001", "REJ1300001"}) {
            f.keys("F2");
            f.typeCompleteSlip(QString::fromLatin1(ntb));
            f.keys("F3");
            QTRY_VERIFY2(f.info(), qPrintable(f.t.prompter().texts().join(u'|')));
            QTest::mouseClick(f.info()->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
            QTRY_VERIFY(!f.info());
            f.w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        }
        QCOMPARE(f.column(accepted, "TRA"), QStringLiteral("READY"));
        QCOMPARE(f.column(rejected, "TRA"), QStringLiteral("READY"));
        f.keys("F9");
        QTRY_VERIFY(f.w->mainToolBar()->isVisible());

        // EDIFACT: both built into the translator's queue.
        QTest::keySequence(f.w.get(), QKeySequence(QStringLiteral("Ctrl+E")));
        auto* edifact = f.w->findChild<EdifactWindow*>(QStringLiteral("fedifactF"));
        QVERIFY(edifact);
        QCOMPARE(edifact->buildList()->checkedCount(), 2);
        f.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(edifact, "cmdEdifact"), Qt::LeftButton);
        QCOMPARE(edifact->buildList()->cellText(0, EdifactWindow::resultColumn()), QStringLiteral("Berhasil"));
        QCOMPARE(edifact->buildList()->cellText(1, EdifactWindow::resultColumn()), QStringLiteral("Berhasil"));
        QTest::mouseClick(buttonOf(edifact, "Command5"), Qt::LeftButton);
        QTRY_VERIFY(!f.w->findChild<EdifactWindow*>());

        // Komunikasi: the queue goes out, the answers come back.
        QTest::keySequence(f.w.get(), QKeySequence(QStringLiteral("Ctrl+K")));
        auto* comm = f.w->findChild<CommunicationWindow*>(QStringLiteral("Fconnection"));
        QVERIFY(comm);
        QCOMPARE(comm->queueTab()->list()->rowCount(), 2);
        f.t.prompter().clear();
        f.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(comm, "cmdKomunikasi"), Qt::LeftButton);
        QCOMPARE(f.t.prompter().texts(), QStringList{"Lakukan komunikasi ?"});
        QCOMPARE(comm->queueTab()->statusLines().constLast(), QStringLiteral("Penerimaan file respon selesai"));
        QCOMPARE(comm->queueTab()->list()->rowCount(), 0);

        comm->tabs()->setCurrentIndex(2);
        CheckBoxList* sent = comm->sentTab()->list();
        QCOMPARE(sent->rowCount(), 2);
        const int acceptedRow = sent->rowOfKey(accepted);
        const int rejectedRow = sent->rowOfKey(rejected);
        QCOMPARE(sent->cellText(acceptedRow, SlipListing::Status), QStringLiteral("COMPLETED"));
        QCOMPARE(sent->cellText(acceptedRow, SlipListing::Response), QStringLiteral("Penerimaan"));
        QCOMPARE(sent->cellText(rejectedRow, SlipListing::Status), QStringLiteral("REJECT"));
        QCOMPARE(sent->cellText(rejectedRow, SlipListing::Response), QStringLiteral("Reject Petugas"));

        // Resend of the rejected slip: queued again, out of the sent list.
        sent->setChecked(rejectedRow, true);
        f.t.prompter().clear();
        f.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(comm, "reSend"), Qt::LeftButton);
        QCOMPARE(f.t.prompter().texts(),
                 (QStringList{"Kirim ulang data terpilih ?", "SSPCP 0080101000042 Dapat dikomunikasikan kembali \n"}));
        QCOMPARE(sent->rowCount(), 1);
        QCOMPARE(f.column(rejected, "TRA"), QStringLiteral("QUEUED"));

        // The next run sends it again; the office answers once more.
        f.t.clock().advance(3600);
        // The office answers again an hour later (an answer of the same moment is the same answer).
        translator.put(
            QStringLiteral("CLOCK"),
            QDateTime::currentDateTime().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss\r\n")).toLatin1());
        comm->tabs()->setCurrentIndex(0);
        QCOMPARE(comm->queueTab()->list()->rowCount(), 1);
        QCOMPARE(comm->queueTab()->list()->key(0), rejected);
        f.t.prompter().answer(Answer::Yes);
        QTest::mouseClick(buttonOf(comm, "cmdKomunikasi"), Qt::LeftButton);
        QCOMPARE(comm->queueTab()->list()->rowCount(), 0);
        QCOMPARE(f.column(rejected, "TRA"), QStringLiteral("REJECT"));
        QCOMPARE(f.column(accepted, "TRA"), QStringLiteral("COMPLETED"));
        comm->tabs()->setCurrentIndex(1);
        QCOMPARE(comm->logTab()->list()->rowCount(), 2);
        comm->tabs()->setCurrentIndex(2);
        QCOMPARE(sent->rowCount(), 2);
    }
};

QTEST_MAIN(TestCommRoad)
#include "tst_commroad.moc"
