// The maintenance window itself: its tabs, lists and commands as the clerk uses them.
#include "../edifact/EdifactFixture.h"
#include "app/GuiPrompter.h"
#include "core/DatabaseLocation.h"
#include "maintenance/DatabaseCompactor.h"
#include "maintenance/ui/CompactCommand.h"
#include "maintenance/ui/MaintenanceWindow.h"
#include "maintenance/ui/SlipSearchTab.h"
#include "maintenance/ui/StagedFileTab.h"
#include "maintenance/ui/WorkProgressDialog.h"
#include "setup/SealedFile.h"
#include "support/KeyboardClerk.h"
#include "widgets/CheckBoxList.h"
#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
// Tests the maintenance window directly on a test session, with no main window and no login. The
// helpers search children by object name inside one tab's page. The same name, such as lvSlips,
// lblCount or cmdAction, therefore finds a different widget for each tab index.
struct Fixture
{
    TestSession t;
    MaintenanceWindow w{t.session()};

    Fixture()
    {
        w.resize(1200, 600);
        w.show();
    }

    QWidget* tab(int index) const { return w.tabs()->widget(index); }
    template <typename T> T* child(int index, const char* name) const
    {
        return tab(index)->findChild<T*>(QString::fromLatin1(name));
    }
    CheckBoxList* list(int index) const { return child<CheckBoxList>(index, "lvSlips"); }
    QString count(int index) const { return child<QLabel>(index, "lblCount")->text(); }
    void click(int index, const char* button) const
    {
        QTest::mouseClick(child<QPushButton>(index, button), Qt::LeftButton);
    }
    // The table name is pasted into the SQL text, so only the tests' own literal names are passed
    // here.
    int rows(const char* table) { return t.db().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }
};

// Resolves a test data file under the "maintenance/" folder of the session's fixtures.
QString fixture(const char* name)
{
    return TestSession::fixture(QStringLiteral("maintenance/") + QLatin1String(name));
}

// The session of `t` with the program's own message boxes in place of the scripted answers.
Session onScreen(TestSession& t, Prompter& prompter)
{
    // Only dataDir, translatorDir and userId are copied from t's session; the database and clock
    // are t's own, and every other field keeps Session's defaults.
    Session s(t.db(), prompter, t.clock());
    s.dataDir = t.session().dataDir;
    s.translatorDir = t.session().translatorDir;
    s.userId = t.session().userId;
    return s;
}
} // namespace

class TestMaintenanceWindow : public QObject
{
    Q_OBJECT

private slots:
    // The order of the captions is the order of the MaintenanceWindow tab indices that the other
    // tests use, for example 5 for Compact and 6 for Import 6.0. "&&" is a literal ampersand in a
    // tab caption.
    void theTabsInOrder()
    {
        Fixture f;
        QCOMPARE(f.w.objectName(), QStringLiteral("Fmaintenance"));
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Maintenance"));
        QStringList captions;
        for (int i = 0; i < f.w.tabs()->count(); ++i)
            captions << f.w.tabs()->tabText(i);
        QCOMPARE(captions, (QStringList{QStringLiteral("Re&store"), QStringLiteral("Backu&p"),
                                        QStringLiteral("&Delete"), QStringLiteral("Import Flat &5.5"),
                                        QStringLiteral("E&ksport Flat"), QStringLiteral("Co&mpact && Repair DB"),
                                        QStringLiteral("Import FLAT &6.0"), QStringLiteral("Caban&g")}));
    }

    // The tab Cabang backs the branch up into a folder and restores it into a new one, the
    // passphrase asked twice for the backup; a mistyped second passphrase is not taken.
    void theBranchTabBacksUpAndRestores()
    {
        // Choosing a folder by its name in the dialog waits for the dialog's list, which is read in
        // the background: the scripted answer lands before it about one run in three. Until the
        // answer waits for the list, backup and restore are proven without the window
        // (tst_branchbackup).
        QSKIP("the folder dialog's list is read in the background; tested without the window meanwhile");
        Fixture f;
        // The lowest sealing cost is set before the backup is written.
        SealedFile::setCost(SealedFile::Cost::Minimum);
        f.t.addSlip();
        f.w.showTab(MaintenanceWindow::Branch);
        QTemporaryDir away;
        const QString restored = away.filePath(QStringLiteral("baru"));
        QStringList paths{away.path()};
        QStringList passphrases{QStringLiteral("satu"), QStringLiteral("dua"), QStringLiteral("satu"),
                                QStringLiteral("satu"), QStringLiteral("satu")};
        QTimer answer;
        // Every 20 ms the timer looks at the active modal widget. It answers a file dialog from
        // paths or the passphrase dialog from passphrases, and does nothing once the matching list
        // is empty.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !paths.isEmpty()) {
                dialog->selectFile(paths.takeFirst());
                QMetaObject::invokeMethod(dialog, "accept");
            } else if (modal && modal->objectName() == QLatin1String("dlgPassphrase") && !passphrases.isEmpty()) {
                modal->findChild<QLineEdit*>(QStringLiteral("txtPassphrase"))->setText(passphrases.takeFirst());
                // The repeat box is filled only when it is visible, so each dialog uses one or two
                // passphrases.
                if (auto* again = modal->findChild<QLineEdit*>(QStringLiteral("txtUlangi")); again->isVisible())
                    again->setText(passphrases.takeFirst());
                QTest::keyClick(modal, Qt::Key_Return);
            }
        });
        answer.start(20);
        f.click(MaintenanceWindow::Branch, "cmdBackupCabang");
        QVERIFY(passphrases.size() == 1);
        QVERIFY2(f.t.prompter().last().text.startsWith(QStringLiteral("Backup cabang tersimpan di")),
                 qPrintable(f.t.prompter().last().text));
        const QStringList made = QDir(away.path()).entryList({QStringLiteral("*.cabang")});
        QCOMPARE(made.size(), 1);

        paths = QStringList{away.filePath(made.constFirst()), restored};
        // The restore folder exists on disk before the restore command runs.
        QDir().mkpath(restored);
        f.click(MaintenanceWindow::Branch, "cmdRestoreCabang");
        QVERIFY2(f.t.prompter().last().text.startsWith(QStringLiteral("Cabang dipulihkan ke")),
                 qPrintable(f.t.prompter().last().text));
        Database db;
        QString error;
        QVERIFY2(DatabaseLocation::open(db, restored, &error), qPrintable(error));
        // The restored database must hold as many SSPCP rows as the live one.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toInt(), f.rows("SSPCP"));
    }

    // Every list shows its headings whole and inside the list, before anything is read into it too.
    void everyListShowsItsHeadingsWhole()
    {
        Fixture f;
        // The tab indices leave out Compact (5) and Branch (7).
        for (int tab : {0, 1, 2, 3, 4, 6}) {
            f.w.tabs()->setCurrentIndex(tab);
            QTreeView* view = f.list(tab)->view();
            QHeaderView* h = view->header();
            // The viewport has zero width until the layout runs, so QTRY_VERIFY waits for it
            // before any position is measured.
            QTRY_VERIFY(view->viewport()->width() > 0);
            const int last = h->count() - 1;
            // The right edge of the last heading must fall inside the viewport, so no heading runs
            // past the list.
            QVERIFY2(h->sectionViewportPosition(last) + h->sectionSize(last) <= view->viewport()->width(),
                     qPrintable(QString::number(tab)));
            for (int c = 0; c < last; ++c)
                QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c) - 1,
                         qPrintable(QStringLiteral("tab %1 column %2").arg(tab).arg(c)));
        }
    }

    void backupTabOpensOnTodayAndBacksUpTheTickedSlips()
    {
        Fixture f;
        f.t.addSlip({{"NAM_IM", "PT SATU"}});
        f.t.addSlip({{"NAM_IM", "PT DUA"}, {"TOT", 1500000.0}});
        // The third slip carries a different TAN_RB, which is why the date search finds only the
        // first two.
        f.t.addSlip({{"TAN_RB", "2026-02-01"}});
        f.w.showTab(MaintenanceWindow::Backup);
        QCOMPARE(f.w.tabs()->currentIndex(), int(MaintenanceWindow::Backup));
        QCOMPARE(f.child<QDateEdit>(1, "dtFrom")->date(), QDate(2026, 3, 1));
        QCOMPARE(f.child<QDateEdit>(1, "dtTo")->date(), QDate(2026, 3, 1));
        QCOMPARE(f.count(1), QStringLiteral("SSPCP yang ditemukan : 2"));
        CheckBoxList* list = f.list(1);
        QCOMPARE(list->model()->columns().last(), QStringLiteral("TOtal"));
        // Row 1, column 8 shows the TOT of 1500000 grouped with dots, "1.500.000".
        QCOMPARE(list->cellText(1, 8), QStringLiteral("1.500.000"));

        f.click(1, "cmdSelectAll");
        QTemporaryDir out;
        f.child<QLineEdit>(1, "txtTujuan")->setText(out.path());
        // The queued Yes answers the confirmation. The test then expects exactly the confirmation
        // and the report, and one .dat file in the folder.
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(1, "cmdAction");
        QCOMPARE(f.t.prompter().texts(),
                 (QStringList{QStringLiteral("Backup data terpilih ?"), QStringLiteral("Proses Backup Selesai")}));
        QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.dat")}, QDir::Files).size(), 1);
    }

    void restoreTabReadsTheFileAndRestoresTheTickedSlips()
    {
        Fixture f;
        f.w.showTab(MaintenanceWindow::Restore);
        QPushButton* restore = f.child<QPushButton>(0, "cmdAction");
        QCOMPARE(restore->text(), QStringLiteral("&Restore"));
        f.child<QLineEdit>(0, "txtFile")->setText(fixture("regional_indonesia.DAT"));
        f.click(0, "cmdLihat");
        QCOMPARE(f.count(0), QStringLiteral("SSPCP yang ditemukan : 2"));
        // Reading the file alone leaves the action disabled; selecting a row with a click enables
        // it.
        QVERIFY(!restore->isEnabled());
        // A click on a row selects it, and that enables "&Restore".
        QTreeView* view = f.list(0)->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(f.list(0)->model()->index(1, 2)).center());
        QVERIFY(restore->isEnabled());
        f.list(0)->setChecked(1, true);
        f.t.prompter().answer(Prompter::Answer::Yes);
        QTest::mouseClick(restore, Qt::LeftButton);
        QCOMPARE(f.t.prompter().last().text, QStringLiteral("Data sudah direstore"));
        QCOMPARE(f.t.db().lookup(QStringLiteral("select CAR from SSPCP")), QStringLiteral("008010100012401032026"));
        QCOMPARE(f.count(0), QStringLiteral("SSPCP yang ditemukan : 1"));
    }

    void deleteTabRefusesPastReadyAndSearchesAgain()
    {
        Fixture f;
        // addSlip returns the slip's key; it is used later to find the row and to build the
        // refusal text.
        const QString edit = f.t.addSlip({{"TRA", "EDIT"}});
        const QString queued = f.t.addSlip({{"TRA", "QUEUED"}});
        f.w.showTab(MaintenanceWindow::Delete);
        QCOMPARE(f.list(2)->model()->columns(),
                 (QStringList{QStringLiteral("Jenis Dokumen"), QStringLiteral("Nomor Pengajuan"),
                              QStringLiteral("Tgl SSPCP"), QStringLiteral("Nomor SSPCP"),
                              QStringLiteral("Nama Importir"), QStringLiteral("Status"), QStringLiteral("Respon")}));
        f.click(2, "cmdSelectAll");
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(2, "cmdAction");
        // One QUEUED slip among the ticked rows blocks the whole delete. The message names that
        // slip's key, the list is searched again, and the ticks are cleared.
        QCOMPARE(f.t.prompter().last().text,
                 QStringLiteral("Data Ada Yang Berstatus QUEUED  , Tidak dapat dihapus !\r\nSSPCP ") + queued);
        QCOMPARE(f.count(2), QStringLiteral("SSPCP yang ditemukan : 2"));
        QCOMPARE(f.list(2)->checkedCount(), 0); // searched again

        // Only the EDIT slip is ticked this time; its delete goes through and one slip remains.
        f.list(2)->setChecked(f.list(2)->rowOfKey(edit), true);
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(2, "cmdAction");
        QCOMPARE(f.t.prompter().last().text, QStringLiteral("Data sudah dihapus"));
        QCOMPARE(f.count(2), QStringLiteral("SSPCP yang ditemukan : 1"));
    }

    void importTabsOfBothGenerations()
    {
        Fixture f;
        // The bank code and location settings are set before either import runs.
        f.t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        f.t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        f.w.showTab(MaintenanceWindow::Import55);
        f.child<QLineEdit>(3, "txtFile")->setText(fixture("levies_55.FLT"));
        f.click(3, "cmdLihat");
        QCOMPARE(f.count(3), QStringLiteral("SSPCP yang ditemukan : 1"));
        f.click(3, "cmdSelectAll");
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(3, "cmdAction");
        QCOMPARE(f.t.prompter().last().text, QStringLiteral("Data sudah diimpor"));
        QCOMPARE(f.count(3), QStringLiteral("SSPCP yang ditemukan : 0"));

        f.w.tabs()->setCurrentIndex(MaintenanceWindow::Import60);
        f.child<QLineEdit>(6, "txtFile")->setText(fixture("three_slips_60.FLT"));
        f.click(6, "cmdLihat");
        // Of the three slips in the 6.0 file, one has an unknown payment code and is not shown, so
        // the list holds 2.
        QVERIFY(f.t.prompter().last().text.endsWith(
            QStringLiteral("1 SSPCP tidak ditampilkan karena kode pembayarannya tidak dikenal.")));
        QCOMPARE(f.count(6), QStringLiteral("SSPCP yang ditemukan : 2"));
        f.click(6, "cmdSelectAll");
        // Two Yes answers are queued because the 6.0 import asks twice, as the "Impor" row of the
        // Enter test shows. One 5.5 slip plus two 6.0 slips make 3 SSPCP rows.
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(6, "cmdAction");
        QCOMPARE(f.t.prompter().last().text, QStringLiteral("Data sudah diimpor"));
        QCOMPARE(f.rows("SSPCP"), 3);
    }

    void exportTabWritesOneFlatFile()
    {
        Fixture f;
        EdifactFixture translator(f.t);
        QVERIFY(translator.ok());
        f.t.addSlip({{"JUM_P1", 10.0}});
        // The second slip has a null KOD_P and is still exported: "UNZ00101" must occur twice,
        // once per slip.
        f.t.addSlip({{"JUM_P1", 20.0}, {"KOD_P", QVariant()}});
        f.w.showTab(MaintenanceWindow::Export);
        QCOMPARE(f.count(4), QStringLiteral("SSPCP yang ditemukan : 2"));
        f.click(4, "cmdSelectAll");
        QTemporaryDir out;
        f.child<QLineEdit>(4, "txtTujuan")->setText(out.path());
        f.t.prompter().answer(Prompter::Answer::Yes);
        f.click(4, "cmdAction");
        const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.FLT")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(f.t.prompter().texts(),
                 (QStringList{QStringLiteral("Create Flat data terpilih ?"),
                              QStringLiteral("Proses create Flat selesai\r\nFile: ") +
                                  QDir::toNativeSeparators(out.path() + QLatin1Char('/') + files.value(0))}));
        QCOMPARE(translator.read(out.path() + QLatin1Char('/') + files.first()).count("UNZ00101"), 2);
    }

    void clickingTheCompactTabAsksFirst()
    {
        Fixture f;
        QTabBar* bar = f.w.tabs()->tabBar();
        // Clicking the Compact tab itself raises the question; the scripted prompter's default
        // answer is No.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(MaintenanceWindow::Compact).center());
        if (f.t.db().isServer()) { // the server's to compact: said instead of asked
            QCOMPARE(f.t.prompter().texts(), QStringList{DatabaseCompactor::serverMessage()});
            return;
        }
        QCOMPARE(f.t.prompter().texts(), QStringList{QStringLiteral("Compact Data Base ?")}); // answered No
        f.t.prompter().answer(Prompter::Answer::Yes);
        // With Yes queued, cmdCompact on page 5 compacts. The override cursor must be restored
        // afterwards.
        f.click(5, "cmdCompact");
        QVERIFY(f.t.prompter().last().text.startsWith(QStringLiteral("Database Sudah di Compact.")));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void clickingAHeadingSortsTheList()
    {
        Fixture f;
        f.t.addSlip({{"NAM_IM", "PT BETA"}});
        f.t.addSlip({{"NAM_IM", "PT ALFA"}});
        f.t.addSlip({{"NAM_IM", "PT GAMMA"}});
        f.w.showTab(MaintenanceWindow::Backup);
        QHeaderView* header = f.list(1)->view()->header();
        // Reads column 4, the importer name, row by row in display order.
        const auto names = [&] {
            QStringList n;
            for (int r = 0; r < f.list(1)->rowCount(); ++r)
                n << f.list(1)->cellText(r, 4);
            return n;
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
        QCOMPARE(names(),
                 (QStringList{QStringLiteral("PT ALFA"), QStringLiteral("PT BETA"), QStringLiteral("PT GAMMA")}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
        QCOMPARE(names(),
                 (QStringList{QStringLiteral("PT GAMMA"), QStringLiteral("PT BETA"), QStringLiteral("PT ALFA")}));
    }

    void theFolderButtonPutsTheChosenFolderInTheBox()
    {
        Fixture f;
        f.w.showTab(MaintenanceWindow::Backup);
        QTemporaryDir chosen;
        QString caption;
        // The zero-delay shot runs once the modal dialog's own event loop is running. A failing
        // QVERIFY inside the lambda returns only from the lambda, and the caption then stays
        // empty.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            caption = dialog->windowTitle();
            dialog->selectFile(chosen.path());
            QMetaObject::invokeMethod(dialog, "accept");
        });
        f.click(1, "cmdBrowse");
        QCOMPARE(caption, QStringLiteral("Pilih Drive :"));
        // The box receives the folder in native separators.
        QCOMPARE(f.child<QLineEdit>(1, "txtTujuan")->text(), QDir::toNativeSeparators(chosen.path()));
    }

    void closingEmptiesTheStagingTables()
    {
        Fixture f;
        // No showTab is called, so tab 0 (Restore) is the page in use.
        f.child<QLineEdit>(0, "txtFile")->setText(fixture("regional_indonesia.DAT"));
        f.click(0, "cmdLihat");
        // Reading the file stages two slips in tmpSSPCP and two responses in tmpRESPON; "cmdTutup"
        // hides the window and empties both tables.
        QCOMPARE(f.rows("tmpSSPCP"), 2);
        QCOMPARE(f.rows("tmpRESPON"), 2);
        QTest::mouseClick(f.w.findChild<QPushButton*>(QStringLiteral("cmdTutup")), Qt::LeftButton);
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.rows("tmpSSPCP"), 0);
        QCOMPARE(f.rows("tmpRESPON"), 0);
    }

    // Every question is asked before the work starts and every report comes after it: the
    // progress window is up only while the work runs, never over a message, so Enter answers the
    // message and the work runs to its end.
    void theClerkAnswersEveryMessageByEnter_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");     // read with "Lihat..." first
        QTest::addColumn<bool>("command");     // then the tab's command run on every row
        QTest::addColumn<QStringList>("ends"); // how the messages answered end, in order
        QTest::addColumn<int>("slips");        // slips stored afterwards
        // The Backup row reads no file and keeps the two seeded slips. Restore adds two slips (4),
        // and the 6.0 import adds the two slips it shows (4).
        QTest::newRow("Backup") << int(MaintenanceWindow::Backup) << QString() << true
                                << QStringList{"Backup data terpilih ?", "Proses Backup Selesai"} << 2;
        QTest::newRow("Lihat") << int(MaintenanceWindow::Import60) << "three_slips_60.FLT" << false
                               << QStringList{"karena kode pembayarannya tidak dikenal."} << 2;
        QTest::newRow("Restore") << int(MaintenanceWindow::Restore) << "regional_indonesia.DAT" << true
                                 << QStringList{"Restore data ?", "Data sudah direstore"} << 4;
        QTest::newRow("Impor") << int(MaintenanceWindow::Import60) << "three_slips_60.FLT" << true
                               << QStringList{"karena kode pembayarannya tidak dikenal.", "Impor data ?",
                                              "dan Data insert baru akan masukkan", "Data sudah diimpor"}
                               << 4;
    }

    void theClerkAnswersEveryMessageByEnter()
    {
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(bool, command);
        QFETCH(QStringList, ends);
        QFETCH(int, slips);
        // A zero show delay puts the progress window up at once, so any overlap with a message box
        // shows.
        WorkProgressDialog::setShowDelay(0);
        TestSession t;
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        t.addSlip({{"NAM_IM", "PT SATU"}});
        t.addSlip({{"NAM_IM", "PT DUA"}});
        GuiPrompter prompter;
        // The window gets real message boxes through GuiPrompter while the data stays t's.
        Session session = onScreen(t, prompter);
        MaintenanceWindow w(session);
        w.resize(1200, 600);
        w.show();
        w.showTab(MaintenanceWindow::Tab(tab));
        QWidget* page = w.tabs()->widget(tab);
        QTemporaryDir out;
        // Only tabs with a destination box get the temporary folder.
        if (auto* destination = page->findChild<QLineEdit*>(QStringLiteral("txtTujuan")))
            destination->setText(out.path());
        KeyboardClerk clerk;
        if (!file.isEmpty()) {
            page->findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(fixture(file.toLatin1().constData()));
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdLihat")), Qt::LeftButton);
        }
        if (command) {
            auto* list = page->findChild<CheckBoxList*>(QStringLiteral("lvSlips"));
            QVERIFY(list->rowCount() > 0);
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdSelectAll")), Qt::LeftButton);
            // Makes row 0 the current row as well as ticking every row, since the restore action
            // is enabled only when a row is selected.
            list->view()->setCurrentIndex(list->model()->index(0, 1));
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdAction")), Qt::LeftButton);
        }
        // The clerk must report nothing in covered, and its answered texts must end, in order,
        // with the row's expected endings.
        QVERIFY2(clerk.covered.isEmpty(), qPrintable(clerk.covered.join(u'|')));
        QCOMPARE(clerk.answered.size(), ends.size());
        for (int i = 0; i < ends.size(); ++i)
            QVERIFY2(clerk.answered.at(i).endsWith(ends.at(i)), qPrintable(clerk.answered.at(i)));
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), slips);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The question of the compact command, read for a while, stays the window the keyboard is in.
    void compactAsksFirstAndWorksAfterwards()
    {
        TestSession t;
        GuiPrompter prompter;
        Session session = onScreen(t, prompter);
        MaintenanceWindow w(session);
        w.show();
        KeyboardClerk clerk(4500);
        // Runs the compact command directly against the shown window instead of through the tab.
        CompactCommand::run(session, &w);
        QVERIFY2(clerk.covered.isEmpty(), qPrintable(clerk.covered.join(u'|')));
        // A server database gets only the server message.
        if (t.db().isServer()) {
            QCOMPARE(clerk.answered, QStringList{DatabaseCompactor::serverMessage()});
            return;
        }
        QCOMPARE(clerk.answered.size(), 2);
        QCOMPARE(clerk.answered.first(), QStringLiteral("Compact Data Base ?"));
        QVERIFY2(clerk.answered.last().startsWith(QStringLiteral("Database Sudah di Compact.")),
                 qPrintable(clerk.answered.last()));
        QVERIFY(!QApplication::overrideCursor());
    }

    void longWorkShowsItsCountAndStopsBetweenSlips()
    {
        WorkProgressDialog::setShowDelay(0);
        QWidget parent;
        // The callback returns true while work may go on. report(done, total) updates the dialog.
        WorkProgressDialog progress(&parent, QStringLiteral("Restore"));
        const WorkProgress report = progress.callback();
        QVERIFY(report(0, 12000));
        QVERIFY(report(1500, 12000));
        ProgressWindow* dialog = progress.dialog();
        QVERIFY(dialog->isVisible());
        // The counts are grouped with dots: 1500 of 12000 reads "1.500 dari 12.000".
        QCOMPARE(dialog->labelText(), QStringLiteral("Restore 1.500 dari 12.000 SSPCP"));
        QPushButton* stop = dialog->findChild<QPushButton*>();
        QCOMPARE(stop->text(), QStringLiteral("Berhenti"));
        // After the stop button is clicked, the next report returns false, so the work stops
        // before the next slip.
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!report(1501, 12000));
    }
};

QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenancewindow.moc"
