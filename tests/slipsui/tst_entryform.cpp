/*
 * Drives the slip entry form through the real main window, logged in by the fixture, with the
 * keys, toolbar actions and menu items a clerk would use. Each test builds a fresh Fixture, may
 * add slips or response rows straight into its database, then calls start(), which opens the form
 * on the newest slip or on a new one. The checks then read the form's boxes and labels, the SSPCP
 * and RESPON tables, the No_sspcp counter and the messages the session's prompter received.
 * Several windows (info, lookups, history, report previews) open as separate top-level widgets and
 * are found by object name. Timing tests over the shared 100,000-slip database bound how long
 * opening the form and saving take.
 */
#include "EntryFormFixture.h"
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/SlipModeController.h"
#include "core/Settings.h"
#include "db/Statement.h"
#include "login/PasswordHash.h"
#include "reports/SlipSearchModel.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/flistsspcp.h"
#include "slips/SlipControls.h"
#include "slips/SlipValidator.h"
#include "slips/ui/EntryForm.h"
#include "slips/ui/InfoWindow.h"
#include "slips/ui/LookupTableModel.h"
#include "slips/ui/LookupWindow.h"
#include "slips/ui/ResponseHistoryWindow.h"
#include "support/LargeDatabase.h"
#include "support/TestSession.h"
#include "widgets/FocusColours.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {
using Fixture = EntryFormFixture;

// Returns the first visible top-level widget with that object name, cast to T. It returns null
// when none is visible, or when the first match is not a T, since qobject_cast then gives null and
// the loop does not go on.
template <typename T> T* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

// Fifty hyphens: the rule between the failure list and the status line in the validation report.
QString dashes()
{
    return QString(50, QLatin1Char('-'));
}

} // namespace

// Each slot is independent: a new Fixture means a new database, settings and main window, so no
// state crosses tests.
class TestEntryForm : public QObject
{
    Q_OBJECT

private slots:
    // Every login rehashes the typed test password; the program's own cost is tested with the hash.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // A complete slip saves as READY with no failure lines. Without an NTB it saves as EDIT, and
    // the report lists one numbered failure. Its trailing newline keeps the rule on a line of its
    // own.
    void newSlipTypedAndSavedWithF3_data()
    {
        QTest::addColumn<QString>("ntb");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("failures");
        QTest::newRow("complete") << "NTB0001"
                                  << "READY"
                                  << "";
        QTest::newRow("no NTB") << ""
                                << "EDIT"
                                << "1. NTB belum diisi Harus diisi\n";
    }

    // F2 proposes the reference from the No_sspcp setting, 41 padded to six digits. Saving
    // advances the counter to 42. The CAR checked below is the fixture's bank code 008 and
    // location 0101, then 000041, then the receipt date 01032026.
    void newSlipTypedAndSavedWithF3()
    {
        QFETCH(QString, ntb);
        QFETCH(QString, status);
        QFETCH(QString, failures);
        Fixture f;
        QVERIFY(f.start());

        // While a new slip is open the navigation bar is disabled, so the cursor cannot move away
        // from unsaved fields.
        f.keys("F2");
        QVERIFY(f.w->isEditing());
        QVERIFY(!f.form()->isLocked());
        QVERIFY(!f.w->navigationBar()->QWidget::isEnabled());
        QVERIFY(f.box(SlipControls::Office)->hasFocus());
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000041"));
        QCOMPARE(f.text(SlipControls::ReceiptDate), QStringLiteral("01-03-2026"));
        f.typeCompleteSlip(ntb);
        // The name is typed in lower case and kept upper case, both in the box and, as checked
        // after the save, in the NAM_IM column.
        QCOMPARE(f.text(QStringLiteral("txtNAM_IM")), QStringLiteral("PT CONTOH MAKMUR"));
        QCOMPARE(f.text(SlipControls::OfficeLabel), QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"));
        // The amount box shows dot thousand separators, while the TOT column holds the plain
        // number "1500000".
        QCOMPARE(f.text(SlipControls::levy(1)), QStringLiteral("1.500.000"));
        QCOMPARE(f.text(SlipControls::Total), QStringLiteral("1.500.000"));

        f.keys("F3");

        // The prompter must stay silent on a save that succeeds; on failure its texts are printed
        // to show why.
        QVERIFY2(f.t.prompter().messages().isEmpty(), qPrintable(f.t.prompter().texts().join(u'|')));
        QCOMPARE(Settings(f.t.db()).value(QStringLiteral("No_sspcp")), QStringLiteral("42"));
        QCOMPARE(f.slips(), 1);
        const QString car = QStringLiteral("008010100004101032026");
        QCOMPARE(f.column(car, "TRA"), status);
        QCOMPARE(f.column(car, "NAM_IM"), QStringLiteral("PT CONTOH MAKMUR"));
        QCOMPARE(f.column(car, "TOT"), QStringLiteral("1500000"));
        QCOMPARE(f.text(SlipControls::Status), status);
        QCOMPARE(f.pageLabel(), QStringLiteral("Halaman 1 dari 1"));
        QVERIFY(!f.w->isEditing());
        QVERIFY(f.form()->isLocked());
        QVERIFY(f.w->navigationBar()->QWidget::isEnabled());
        // After a save the form is back to browsing: locked, navigation on, New enabled and Save
        // disabled.
        QVERIFY(f.buttonOn("new") && !f.buttonOn("save"));

        InfoWindow* info = f.info();
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->windowTitle(), QStringLiteral("Info"));
        // The report header names the slip by bank code, location and reference (0080101000041, 13
        // characters), without the date part of the CAR.
        const QString report = QStringLiteral("Hasil validasi SSPCP Nomor : 0080101000041\n\n") + failures + dashes() +
                               QStringLiteral("\nDokumen Status ") + status;
        auto* text = info->findChild<QPlainTextEdit*>();
        QCOMPARE(text->toPlainText(), report);
        QVERIFY(text->isReadOnly());
        // The last-info file is deleted before closing, so the read below proves that closing the
        // window writes it.
        QFile::remove(SlipValidator::lastInfoPath(f.t.dataDir()));
        QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        // QTRY_VERIFY polls until the window is gone, since it need not vanish within the click
        // itself.
        QTRY_VERIFY(!f.info());
        QFile last(SlipValidator::lastInfoPath(f.t.dataDir()));
        QVERIFY(last.open(QIODevice::ReadOnly));
        // The saved copy is Latin-1 with CRLF line ends and one closing CRLF after the status
        // line.
        QCOMPARE(QString::fromLatin1(last.readAll()), QString(report).replace(u'\n', QStringLiteral("\r\n")) + "\r\n");
    }

    void allZeroReferenceIsRefusedAndNothingWritten()
    {
        Fixture f;
        QVERIFY(f.start());
        f.keys("F2");
        f.typeCompleteSlip(QStringLiteral("NTB0001"));
        // "0" is padded to 000000, which the save then treats as no reference at all.
        f.type(SlipControls::Reference, QStringLiteral("0"));
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000000"));

        f.keys("F3");

        // The refusal is a single critical message. No row is written, the counter stays at 41 and
        // no info window opens.
        QCOMPARE(f.t.prompter().texts(), QStringList{"Nomor SSPCP Kosong,Periksa Kembali"});
        QCOMPARE(f.t.prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(f.slips(), 0);
        QCOMPARE(Settings(f.t.db()).value(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        QVERIFY(!f.info());
        // Still the same pending slip, open for correction where the fault is.
        QVERIFY(f.w->isEditing());
        QVERIFY(!f.form()->isLocked());
        QVERIFY(f.buttonOn("save"));
        // Focus goes back to the reference box, and the other typed fields keep their values.
        QVERIFY(f.box(SlipControls::Reference)->hasFocus());
        QCOMPARE(f.text(QStringLiteral("txtNAM_IM")), QStringLiteral("PT CONTOH MAKMUR"));

        // Undo drops the pending slip. Having never been saved, it leaves no row, and the counter
        // is still 41.
        f.button("undo");
        QVERIFY(!f.w->isEditing());
        QVERIFY(f.form()->isLocked());
        QCOMPARE(f.slips(), 0);
        QCOMPARE(Settings(f.t.db()).value(QStringLiteral("No_sspcp")), QStringLiteral("41"));
    }

    // Which statuses open for editing. EDIT, READY and a REJECT with response 110 open; QUEUED,
    // DELIVERED and an accepted COMPLETED (100) do not. A rejected COMPLETED (130) opens too, with
    // exactly the one message listed.
    void editFollowsTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("response");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("EDIT") << "EDIT"
                              << "" << true << QStringList();
        QTest::newRow("READY") << "READY"
                               << "" << true << QStringList();
        QTest::newRow("REJECT") << "REJECT"
                                << "110" << true << QStringList();
        QTest::newRow("QUEUED") << "QUEUED"
                                << "" << false << QStringList();
        QTest::newRow("DELIVERED") << "DELIVERED"
                                   << "" << false << QStringList();
        QTest::newRow("COMPLETED, accepted") << "COMPLETED"
                                             << "100" << false << QStringList();
        // The queued message is taken back first; without a network name the cancel stops at its check.
        QTest::newRow("COMPLETED, rejected") << "COMPLETED"
                                             << "130" << true << QStringList{"Nama network tidak ada !"};
    }

    // With one slip in the table, start() shows it, so the edit button acts on that slip's status
    // and response kind.
    void editFollowsTheStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, response);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        Fixture f;
        f.t.addSlip({{QStringLiteral("TRA"), status}, {QStringLiteral("JEN_RES"), response}});
        QVERIFY(f.start());
        QCOMPARE(f.text(SlipControls::Status), status);

        f.button("edit");

        // Editing, lock state, IsEdit, the Save action and the navigation bar all switch together;
        // the navigation bar is off exactly when the form opens.
        QCOMPARE(f.w->isEditing(), opens);
        QCOMPARE(f.form()->isLocked(), !opens);
        QCOMPARE(f.form()->IsEdit(), opens);
        QCOMPARE(f.buttonOn("save"), opens);
        QCOMPARE(f.w->navigationBar()->QWidget::isEnabled(), !opens);
        // Exact comparison: rows that expect no message fail on any extra prompt.
        QCOMPARE(f.t.prompter().texts(), messages);
    }

    void editedSlipSavesOverItselfAndF4IsOffWhileEditing()
    {
        Fixture f;
        const QString car = f.t.addSlip(
            {{QStringLiteral("TRA"), QStringLiteral("READY")}, {QStringLiteral("NTB"), QStringLiteral("NTB0009")}});
        QVERIFY(f.start());
        f.button("edit");
        QVERIFY(f.w->isEditing());

        // F4 while editing must do nothing at all: no message, and the stored status stays READY.
        f.keys("F4");
        QVERIFY(f.t.prompter().messages().isEmpty());
        QCOMPARE(f.column(car, "TRA"), QStringLiteral("READY"));

        f.type(QStringLiteral("txtALA1_IM"), QStringLiteral("jl. baru 1"));
        f.button("save");
        // Saving an edited slip rewrites its own row, so the count stays 1 and the address column
        // holds the upper-cased new text.
        QCOMPARE(f.slips(), 1);
        QCOMPARE(f.column(car, "ALA1_IM"), QStringLiteral("JL. BARU 1"));
        QVERIFY(!f.w->isEditing());
        // After the save, focus returns to the office box and the validation info window is shown;
        // it is closed here so it does not outlive the test.
        QVERIFY(f.box(SlipControls::Office)->hasFocus());
        QVERIFY(f.info());
        f.info()->close();
    }

    // Three slips with rising dates, so newest first puts 000003 on page 1 and 000001 on page 3.
    void navigationMovesThroughTheSlipsNewestFirst()
    {
        Fixture f;
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")},
                     {QStringLiteral("TAN_RB"), QStringLiteral("2026-01-10")}});
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000002")},
                     {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-10")}});
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000003")},
                     {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-20")}});
        QVERIFY(f.start());
        const auto at = [&](const char* reference, int page) {
            return f.text(SlipControls::Reference) == QLatin1String(reference) &&
                   f.pageLabel() == QStringLiteral("Halaman %1 dari 3").arg(page);
        };
        const auto press = [&](const char* key) { f.w->navigationBar()->action(QString::fromLatin1(key))->trigger(); };
        QVERIFY(at("000003", 1));
        press("Next");
        QVERIFY(at("000002", 2));
        press("Bottom");
        QVERIFY(at("000001", 3));
        // Next on the last slip and Prev on the first leave the cursor where it is, without a
        // message.
        press("Next");
        QVERIFY(at("000001", 3));
        press("Top");
        QVERIFY(at("000003", 1));
        press("Prev");
        QVERIFY(at("000003", 1));
        QVERIFY(f.t.prompter().messages().isEmpty());
    }

    // The navigation keys are Ctrl+PgDown for next, Ctrl+Home for first, Ctrl+End for last and
    // Ctrl+PgUp for previous. They work with focus in an ordinary box of the form.
    void navigationKeysWorkFromAnyBoxOnlyWhileBrowsing()
    {
        Fixture f;
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")},
                     {QStringLiteral("TAN_RB"), QStringLiteral("2026-01-10")}});
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000002")},
                     {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-10")}});
        QVERIFY(f.start());
        f.box(QStringLiteral("txtNAM_IM"))->setFocus();
        f.keys("Ctrl+PgDown");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000001"));
        f.keys("Ctrl+Home");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000002"));
        f.keys("Ctrl+End");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000001"));
        f.keys("Ctrl+PgUp");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000002"));

        // F11 opens the shown slip for editing. From then on Ctrl+End moves nothing, and editing
        // stays open.
        f.keys("F11");
        QVERIFY(f.w->isEditing());
        f.box(QStringLiteral("txtNAM_IM"))->setFocus();
        f.keys("Ctrl+End");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000002"));
        QVERIFY(f.w->isEditing());
        QVERIFY(f.t.prompter().messages().isEmpty());
    }

    // The source is COMPLETED with an NTPN and an NTB. The copy must drop those identifiers but
    // keep the other fields, such as the payer name.
    void copyOfACompletedSlip()
    {
        Fixture f;
        const QString source = f.t.addSlip({{QStringLiteral("TRA"), QStringLiteral("COMPLETED")},
                                            {QStringLiteral("JEN_RES"), QStringLiteral("100")},
                                            {QStringLiteral("NTPN"), QStringLiteral("1234567890123456")},
                                            {QStringLiteral("NTB"), QStringLiteral("NTB0001")}});
        QVERIFY(f.start());

        f.button("Copy");

        // The copy exists only in the form until it is saved, so the table still holds the single
        // source row.
        QCOMPARE(f.t.prompter().texts(), QStringList{"Data berhasil Di Copy"});
        QCOMPARE(f.slips(), 1); // written by its save, not before
        QVERIFY(f.box(SlipControls::Reference)->hasFocus());
        QCOMPARE(f.text(SlipControls::Status), QStringLiteral("EDIT"));
        // Reference, NTB and NTPN are emptied and focus is on the reference, so a fresh number has
        // to be given before saving.
        QCOMPARE(f.text(SlipControls::Reference), QString());
        QCOMPARE(f.text(SlipControls::Ntb), QString());
        QCOMPARE(f.text(QStringLiteral("txtNTPN")), QString());
        QCOMPARE(f.text(QStringLiteral("txtNAM_IM")), QStringLiteral("PT CONTOH MAKMUR"));
        QVERIFY(f.w->isEditing());
        QVERIFY(!f.form()->isLocked());
        // The source row keeps its status and NTB untouched.
        QCOMPARE(f.column(source, "TRA"), QStringLiteral("COMPLETED"));
        QCOMPARE(f.column(source, "NTB"), QStringLiteral("NTB0001"));

        // Undone, the copy leaves nothing and the source is shown again.
        f.keys("Ctrl+Z");
        QVERIFY(!f.w->isEditing());
        QCOMPARE(f.slips(), 1);
        QCOMPARE(f.form()->getCAR(), source);
    }

    // What a Checker may do: no new slip, so no copy either; but a slip it may edit it may also
    // undo and leave.
    void checkerEditsUndoesAndLeavesButNeverCopies()
    {
        // A Checker user. One READY slip exists, so the form opens browsing it.
        Fixture f(QStringLiteral("Checker"));
        const QString car = f.t.addSlip({{QStringLiteral("TRA"), QStringLiteral("READY")}});
        QVERIFY(f.start());

        // F12 is refused with the window's access-denied text and creates nothing.
        f.keys("F12");
        QCOMPARE(f.t.prompter().texts(), QStringList{MainWindow::accessDeniedMessage()});
        QCOMPARE(f.slips(), 1);
        QVERIFY(!f.w->isEditing());

        f.keys("F11");
        QVERIFY(f.w->isEditing());
        QVERIFY(f.buttonOn("undo"));
        f.keys("Ctrl+Z");
        QVERIFY(!f.w->isEditing());
        QCOMPARE(f.form()->getCAR(), car);
        // F9 closes the form. QTRY waits for it to go, and the main toolbar then shows again.
        f.keys("F9");
        QTRY_VERIFY(!f.form());
        QVERIFY(f.w->mainToolBar()->isVisible());
    }

    // On an empty table the form's first state depends on the division. A user allowed to create
    // starts on a new slip, page 1 of 1. A Checker gets an empty, locked form, page 0 of 0.
    void emptyTableOpensOnANewSlipOrAnEmptyForm_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("page");
        QTest::newRow("may create: a new slip open for typing") << "Administrator" << true << "Halaman 1 dari 1";
        QTest::newRow("may not create: an empty form") << "Checker" << false << "Halaman 0 dari 0";
    }

    void emptyTableOpensOnANewSlipOrAnEmptyForm()
    {
        QFETCH(QString, division);
        QFETCH(bool, editing);
        QFETCH(QString, page);
        Fixture f(division);
        QVERIFY(f.start());
        QCOMPARE(f.w->isEditing(), editing);
        QCOMPARE(f.form()->isLocked(), !editing);
        QCOMPARE(f.form()->IsNew(), editing);
        QCOMPARE(f.pageLabel(), page);
        // The new slip proposes reference 000041 from the counter; the empty form shows no
        // reference.
        QCOMPARE(f.text(SlipControls::Reference), editing ? QStringLiteral("000041") : QString());
        if (editing) {
            QVERIFY(f.box(SlipControls::Office)->hasFocus());
            // Undone, the form is empty, not another new slip.
            f.keys("Ctrl+Z");
            QVERIFY(!f.w->isEditing());
            QCOMPARE(f.pageLabel(), QStringLiteral("Halaman 0 dari 0"));
            QCOMPARE(f.text(SlipControls::Reference), QString());
        }
        // Neither path prompts or writes a row.
        QVERIFY(f.t.prompter().messages().isEmpty());
        QCOMPARE(f.slips(), 0);
    }

    // F6 prints, F7 shows the recap and F8 shows the response of the shown slip. A missing NTB
    // blocks all three with their own message. F8 also needs a response kind other than empty or
    // 000. The last column names the preview expected to open, empty when none should.
    void reportCommandsCheckTheShownSlip_data()
    {
        QTest::addColumn<QString>("ntb");
        QTest::addColumn<QString>("response");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report"); // the preview that opens
        QTest::newRow("print without NTB") << ""
                                           << "100"
                                           << "F6" << SlipModeController::printMissingMessage() << "";
        QTest::newRow("recap without NTB") << ""
                                           << "100"
                                           << "F7" << SlipModeController::recapMissingMessage() << "";
        QTest::newRow("response without NTB") << ""
                                              << "100"
                                              << "F8" << SlipModeController::responseMissingMessage() << "";
        QTest::newRow("response not yet") << "NTB1"
                                          << ""
                                          << "F8" << SlipModeController::responseMissingMessage() << "";
        // The box reads "Belum Ada Respon" for this kind; that is no response either.
        QTest::newRow("response kind 000") << "NTB1"
                                           << "000"
                                           << "F8" << SlipModeController::responseMissingMessage() << "";
        QTest::newRow("print ready") << "NTB1"
                                     << ""
                                     << "F6"
                                     << ""
                                     << "RptSspcp1";
        QTest::newRow("recap ready") << "NTB1"
                                     << ""
                                     << "F7"
                                     << ""
                                     << "rekap";
        QTest::newRow("response there") << "NTB1"
                                        << "100"
                                        << "F8"
                                        << ""
                                        << "Respon1";
    }

    void reportCommandsCheckTheShownSlip()
    {
        QFETCH(QString, ntb);
        QFETCH(QString, response);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(QString, report);
        Fixture f;
        // The slip carries the row's NTB and response kind. Reference 000009 keeps it apart from
        // the response row inserted below.
        f.t.addSlip({{QStringLiteral("NTB"), ntb},
                     {QStringLiteral("JEN_RES"), response},
                     {QStringLiteral("REF_BANK"), QStringLiteral("000009")}});
        // A response row is added only when the row gives a kind, so the response preview has one
        // record to show.
        if (!response.isEmpty())
            QVERIFY(f.t.db().exec(QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, JEN_RES) VALUES "
                                                 "('2026-03-02 10:00:00', '008010100000920260301', ?)"),
                                  {response}));
        QVERIFY(f.start());

        f.keys(qPrintable(keys));

        QCOMPARE(f.t.prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Every refusal carries the program's title.
        if (!message.isEmpty())
            QCOMPARE(f.t.prompter().last().title, QStringLiteral("Pabeka"));
        // Rows with no expected report look for a window with an empty name, which is never found,
        // so the check below expects no preview.
        auto* preview = topLevel<ReportPreview>(report);
        QCOMPARE(preview != nullptr, !report.isEmpty());
        if (preview) {
            // Each preview holds exactly one record, the shown slip or its response, and is closed
            // so it does not reach the next row.
            QCOMPARE(preview->data().count(), 1);
            preview->close();
        }
    }

    // F5 shows the search list over every slip; "&Detail" shows the chosen slip in the form and
    // hides the list, and F5 brings it back searched afresh.
    void searchListOpensASlip()
    {
        // Two slips; the list shows the newest first, so row 1 is the older one.
        Fixture f;
        const QString older = f.t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-01")}});
        f.t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        QVERIFY(f.start());

        f.keys("F5");
        auto* list = f.w->findChild<flistsspcp*>(QStringLiteral("flistsspcp"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->model()->rowCount(), 2);
        // Every slip starts checked in the search model.
        QCOMPARE(list->model()->checkedCount(), 2);
        list->list()->setCurrentIndex(list->model()->index(1, 0));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("bdetail")), Qt::LeftButton);
        // Detail hides the list rather than closing it, and moves the form to the chosen slip.
        QVERIFY(!list->isVisible());
        QCOMPARE(f.form()->getCAR(), older);

        // A slip added after the list was built only appears if F5 runs the search again, which
        // the third row proves.
        f.t.addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-03-05")}});
        f.keys("F5");
        QVERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 3);
    }

    void makerButtonsStayOffThroughTheForm()
    {
        // A Maker user on an empty table, over three rounds of opening and leaving the form.
        Fixture f(QStringLiteral("Maker"));
        QVERIFY(f.start());
        for (int round = 0; round < 3; ++round) {
            // Exit closed the form at the end of the last round, so it is reopened through the
            // menu.
            if (round > 0)
                f.w->menuItem(QStringLiteral("msspcp"))->trigger();
            QVERIFY(f.form() && f.form()->isVisible());
            // New then Undo. The check after the loop proves the proposed number is not used up:
            // No_sspcp stays 41.
            f.button("new");
            f.button("undo");
            // Copy, response and file import stay disabled for a Maker each time, while New and
            // Print stay enabled.
            for (const char* key : {"Copy", "respon", "import_file"})
                QVERIFY2(!f.buttonOn(key), key);
            QVERIFY(f.buttonOn("new") && f.buttonOn("print"));
            f.button("exit");
            QTRY_VERIFY(!f.form());
        }
        QCOMPARE(Settings(f.t.db()).value(QStringLiteral("No_sspcp")), QStringLiteral("41"));
    }

    // Each box opens its own lookup window, named here by object name.
    void f1OpensTheLookupOfAnUnlockedBox_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("office") << "txtKOD_KPBC"
                                << "fdaftar_kpbc";
        QTest::newRow("payer") << "txtNPWP_IM"
                               << "fdaftar_im";
        QTest::newRow("account detail") << "txtDET_P5"
                                        << "fdaftar_detakun";
    }

    void f1OpensTheLookupOfAnUnlockedBox()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        Fixture f;
        // With one slip in the table the form opens browsing it, so every box starts locked.
        f.t.addSlip();
        QVERIFY(f.start());
        f.box(control)->setFocus();
        QTest::keyClick(f.box(control), Qt::Key_F1);
        // F1 on a locked box opens nothing.
        QVERIFY2(!topLevel<QWidget>(window), "a locked box opens no list");

        // F2 starts a new slip and unlocks the boxes, after which F1 opens the list as a child of
        // the main window.
        f.keys("F2");
        f.box(control)->setFocus();
        QTest::keyClick(f.box(control), Qt::Key_F1);
        auto* list = topLevel<LookupWindow>(window);
        QVERIFY(list);
        QCOMPARE(list->parentWidget(), f.w.get());
        list->close();
    }

    void chosenOfficeFillsTheForm()
    {
        Fixture f;
        QVERIFY(f.start());
        f.keys("F2");
        // On the empty table start() already opened a new slip, so the office box is unlocked.
        QTest::keyClick(f.box(SlipControls::Office), Qt::Key_F1);
        auto* list = topLevel<LookupWindow>(QStringLiteral("fdaftar_kpbc"));
        QVERIFY(list);
        // The list holds the fixture's single KODK row.
        QCOMPARE(list->rowCount(), 1);
        // Choosing it fills the office code, its local name and its full name together.
        list->choose();
        QCOMPARE(f.text(SlipControls::Office), QStringLiteral("040300"));
        QCOMPARE(f.text(SlipControls::OfficeLocalName), QStringLiteral("TG PRIOK"));
        QCOMPARE(f.text(SlipControls::OfficeLabel), QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"));
    }

    void enterOnTheHistoryButtonPressesIt()
    {
        Fixture f;
        f.t.addSlip();
        QVERIFY(f.start());
        auto* button = f.form()->findChild<QPushButton*>(QStringLiteral("cmdHistory"));
        button->setFocus(Qt::TabFocusReason);
        // Return on a focused push button must press it. The history window then appears, and QTRY
        // waits for it.
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_VERIFY(topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon")));
        topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon"))->close();
    }

    void historyButtonListsTheSlipsResponses()
    {
        Fixture f;
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}});
        // Two response rows, of which only one belongs to the shown slip, so the history lists one
        // row.
        for (const char* reference : {"008010100000720260301", "008010100000820260301"})
            QVERIFY(f.t.db().exec(QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, JEN_RES) VALUES "
                                                 "('2026-03-02 10:00:00', ?, '100')"),
                                  {QString::fromLatin1(reference)}));
        QVERIFY(f.start());
        QTest::mouseClick(f.form()->findChild<QPushButton*>(QStringLiteral("cmdHistory")), Qt::LeftButton);
        auto* history = topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon"));
        QVERIFY(history);
        QCOMPARE(history->model()->rowCount(), 1);
        // Over the main window, not in a corner of the screen.
        QVERIFY((history->frameGeometry().center() - f.w->frameGeometry().center()).manhattanLength() < 40);
        // The window takes the keyboard: its list has the focus, Escape closes it.
        QTRY_COMPARE(QApplication::activeWindow(), history);
        QTRY_VERIFY(history->list()->hasFocus());
        // A double click prints the chosen response; closing the preview gives the keyboard back.
        history->printChosen();
        auto* preview = topLevel<ReportPreview>(QStringLiteral("Respon1"));
        QVERIFY(preview);
        QCOMPARE(preview->data().count(), 1);
        preview->close();
        // Closing the preview must give activation back to the history window, so the Escape below
        // goes to it.
        QTRY_COMPARE(QApplication::activeWindow(), history);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon")));
    }

    // Closing the history by the keyboard gives the keyboard back to the form, with the form on top
    // of the status panel; Enter on a response prints that response.
    void theHistoryGoesBackToTheFormAndPrintsByEnter_data()
    {
        // Two ways to close by the keyboard: Escape, and Alt+T for the Tutup button.
        QTest::addColumn<QString>("close");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Tutup") << "Alt+T";
    }

    void theHistoryGoesBackToTheFormAndPrintsByEnter()
    {
        QFETCH(QString, close);
        Fixture f;
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}});
        // Two responses for the same slip on successive days, so the list has a second row to move
        // to.
        for (const char* day : {"2026-03-02 10:00:00", "2026-03-03 10:00:00"})
            QVERIFY(f.t.db().exec(QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, JEN_RES) VALUES "
                                                 "(?, '008010100000720260301', '100')"),
                                  {QString::fromLatin1(day)}));
        QVERIFY(f.start());
        f.keys("Alt+H");
        ResponseHistoryWindow* history = nullptr;
        QTRY_VERIFY((history = topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon"))));
        QTRY_COMPARE(QApplication::activeWindow(), history);
        QTRY_VERIFY(history->list()->hasFocus());

        // Down then Return prints the chosen response; the history window stays open behind the
        // preview.
        QTest::keyClick(history->list(), Qt::Key_Down);
        QTest::keyClick(history->list(), Qt::Key_Return);
        auto* preview = topLevel<ReportPreview>(QStringLiteral("Respon1"));
        QVERIFY(preview);
        QCOMPARE(preview->data().count(), 1);
        QVERIFY(history->isVisible());
        preview->close();
        QTRY_COMPARE(QApplication::activeWindow(), history);

        // The close key is sent to whatever holds focus, as a clerk would press it.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(close));
        QTRY_VERIFY(!topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon")));
        // After closing, the main window is active again and focus lies within the form, not
        // elsewhere in the window.
        QTRY_COMPARE(QApplication::activeWindow(), f.w.get());
        const auto inForm = [&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == f.form() || f.form()->isAncestorOf(focus));
        };
        QTRY_VERIFY(inForm());
        // Tab keeps focus inside the form and off the form widget itself, so the keyboard really
        // works in it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inForm() && QApplication::focusWidget() != f.form());
        // The form's subwindow must be last in stacking order, that is on top of the other MDI
        // windows.
        const QList<QMdiSubWindow*> stacked = f.w->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.last()->widget(), f.form());
        // Alt+H reopens the history, which shows that the form took the keys back.
        f.keys("Alt+H");
        QTRY_VERIFY(topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon")));
        topLevel<ResponseHistoryWindow>(QStringLiteral("fhistory_respon"))->close();
    }

    // The document-number box takes its length from the slip it shows, whatever slip came before.
    void longDocumentNumbersShowWholeWhileBrowsing()
    {
        Fixture f;
        // A 13-digit document number on one slip and a 6-digit one on the other. 000002 is shown
        // first, so the box must grow when moving to 000001 and shrink again when moving back.
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")},
                     {QStringLiteral("KOD_P"), 7},
                     {QStringLiteral("N_SPKBM"), QStringLiteral("4825720267244")}});
        f.t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000002")},
                     {QStringLiteral("KOD_P"), 6},
                     {QStringLiteral("N_SPKBM"), QStringLiteral("654321")}});
        QVERIFY(f.start());
        QLineEdit* number = f.box(SlipControls::DocumentNumber);
        QCOMPARE(number->text(), QStringLiteral("654321"));
        f.keys("Ctrl+PgDown");
        QCOMPARE(f.text(SlipControls::Reference), QStringLiteral("000001"));
        QCOMPARE(number->text(), QStringLiteral("4825720267244"));
        f.keys("Ctrl+PgUp");
        QCOMPARE(number->text(), QStringLiteral("654321"));
    }

    // Browsing, the receipt date only shows its date: Tab and Shift+Tab pass through it. Editing,
    // its shown form is a valid entry and F3 saves from inside it without a false message.
    void receiptDateBoxNeverComplainsAboutItsOwnDate()
    {
        Fixture f;
        const QString car = f.t.addSlip({{QStringLiteral("TRA"), QStringLiteral("READY")},
                                         {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-03")}});
        QVERIFY(f.start());
        QLineEdit* date = f.box(SlipControls::ReceiptDate);
        // The stored date 2026-02-03 shows as day/month/year with slashes while browsing.
        QCOMPARE(date->text(), QStringLiteral("03/02/2026"));
        date->setFocus(Qt::TabFocusReason);
        // Tab leaves the box at once while browsing. Two Backtabs from the next box pass back over
        // it and on, so focus is not kept there.
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY(!date->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Handles pending events so any deferred focus check or message would show up before the
        // asserts.
        QCoreApplication::processEvents();
        QVERIFY(!date->hasFocus());
        QVERIFY2(f.t.prompter().messages().isEmpty(), qPrintable(f.t.prompter().texts().join(u'|')));

        // F11 edits. Saving with F3 while the date box has focus must accept the date as shown and
        // store it unchanged as 2026-02-03.
        f.keys("F11");
        date->setFocus(Qt::TabFocusReason);
        f.keys("F3");
        QCoreApplication::processEvents();
        QVERIFY2(f.t.prompter().messages().isEmpty(), qPrintable(f.t.prompter().texts().join(u'|')));
        QVERIFY(f.info());
        QCOMPARE(f.column(car, "TAN_RB"), QStringLiteral("2026-02-03"));
        f.info()->close();
        // A message raised only when the info window closes would still be caught by the last
        // check.
        QTRY_VERIFY(!f.info());
        QCoreApplication::processEvents();
        QVERIFY(f.t.prompter().messages().isEmpty());
    }

    void boxesLookAsTheyBehave()
    {
        Fixture f;
        f.t.addSlip();
        QVERIFY(f.start());
        // The colour a locked box gets, used as the expected background of the computed boxes.
        const QColor grey = FocusColours::lockColour(true);
        f.keys("F11");
        QVERIFY(f.w->isEditing());
        // Total, amount in words, bank code, bank location and status stay grey even while
        // editing, because they are filled by the program, not typed.
        for (const QString& shown : {SlipControls::Total, SlipControls::Words, SlipControls::BankCode,
                                     SlipControls::BankLocation, SlipControls::Status})
            QCOMPARE(f.box(shown)->palette().color(QPalette::Base), grey);
        QCOMPARE(f.box(QStringLiteral("txtNAM_IM"))->palette().color(QPalette::Base), QColor(Qt::white));
        auto* kind = f.form()->findChild<QComboBox*>(SlipControls::ReceiptKind);
        kind->setFocus();
        // The receipt-kind combo shows the focus colour in its Button role only while focused, and
        // returns to white when focus leaves.
        QCOMPARE(kind->palette().color(QPalette::Button), FocusColours::focusColour());
        f.box(QStringLiteral("txtNAM_IM"))->setFocus();
        QCOMPARE(kind->palette().color(QPalette::Button), QColor(Qt::white));
    }

    void enterGoesFromALevyAmountToItsDetail()
    {
        Fixture f;
        QVERIFY(f.start()); // a new slip on the empty table
        // Enter on levy 5 goes to its detail box, and Enter on levy 16 goes to the taxpayer number
        // that follows it, not simply to the next box in tab order.
        f.type(SlipControls::levy(5), QStringLiteral("5000"));
        QVERIFY(f.box(QStringLiteral("txtDET_P5"))->hasFocus());
        f.type(SlipControls::levy(16), QStringLiteral("1000"));
        QVERIFY(f.box(QStringLiteral("txtNPWP16"))->hasFocus());
    }

    void scrollKeysMoveThePanel()
    {
        Fixture f;
        QVERIFY(f.start());
        // The panel must be taller than the view, so the key steps below have room to move.
        QScrollBar* bar = f.form()->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QLineEdit* name = f.box(QStringLiteral("txtNAM_IM"));
        name->setFocus();
        const int from = bar->value();
        // PageDown scrolls by 133 and Up by 33 while a box has focus. Each step is clamped at the
        // maximum: from 0 with a maximum of 100, PageDown gives 100 and Up then 67.
        QTest::keyClick(name, Qt::Key_PageDown);
        QCOMPARE(bar->value(), qMin(bar->maximum(), from + 133));
        QTest::keyClick(name, Qt::Key_Up);
        QCOMPARE(bar->value(), qMin(bar->maximum(), from + 133) - 33);
    }

    void openingAndSavingStayQuickOnALargeTable()
    {
        // A form over the shared 100,000-slip database.
        Fixture f(QStringLiteral("Administrator"), true);
        // The next reference is taken from this counter, so the new slip is numbered from 900001.
        f.t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("900001"));
        QCOMPARE(f.slips(), 100000);

        QElapsedTimer opening;
        opening.start();
        QVERIFY(f.start());
        // start() includes the login; the form itself is timed by reopening it.
        f.button("exit");
        QTRY_VERIFY(!f.form());
        // The timer restarts just before the menu item, so only the form's opening is measured.
        opening.restart();
        f.w->menuItem(QStringLiteral("msspcp"))->trigger();
        const qint64 openMs = opening.elapsed();
        QCOMPARE(f.pageLabel(), QStringLiteral("Halaman 1 dari 100000"));

        f.keys("F2");
        f.typeCompleteSlip(QStringLiteral("NTB0001"));
        QElapsedTimer saving;
        saving.start();
        // Only the F3 save is timed, not the typing that precedes it.
        f.keys("F3");
        const qint64 saveMs = saving.elapsed();
        QVERIFY2(f.t.prompter().messages().isEmpty(), qPrintable(f.t.prompter().texts().join(u'|')));
        // The save adds exactly one row, and it is complete, so its status is READY.
        QCOMPARE(f.slips(), 100001);
        QCOMPARE(f.text(SlipControls::Status), QStringLiteral("READY"));
        f.info()->close();

        qDebug().noquote() << "100,000 slips: opening the entry form" << openMs << "ms, saving a new slip" << saveMs
                           << "ms";
        // Each bound is checked on its own, and the measured milliseconds are printed if it is
        // exceeded.
        QVERIFY2(openMs < 500, qPrintable(QString::number(openMs)));
        QVERIFY2(saveMs < 500, qPrintable(QString::number(saveMs)));
    }
};

// A full QApplication: these tests show real windows and send real keys.
QTEST_MAIN(TestEntryForm)
#include "tst_entryform.moc"
