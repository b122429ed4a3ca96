/*
 * Drives the fDok_dasar document-code window through its child widgets, found by object name. The
 * window runs over a TestSession database seeded with group 50 and its two active codes, 501 and
 * 502. Each test builds a Fixture, clicks buttons and ticks rows in the window's CheckBoxList. It
 * then reads results from the list cells, the session prompter and direct SQL lookups. The tests
 * cover the Aktif and Non Aktif filter and which switch button shows, the add panel and its
 * refusals, deletion, and how the search box narrows what Select All and the commands reach. A
 * group is active when KODE_GROUP.PDE is 'E' and inactive when it is empty.
 */
#include "admin/ui/fDok_dasar.h"
#include "support/TestSession.h"
#include "widgets/CheckBoxList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
// The document-code window over a fresh database with one group of two active codes of its own.
struct Fixture
{
    TestSession t;
    std::unique_ptr<fDok_dasar> w;

    Fixture()
    {
        // The rows are inserted before the window is created, so the list it shows on opening
        // already holds them. Code 501 has only IMPOR set and 502 only EKSPOR.
        t.db().exec(QStringLiteral("insert into KODE_GROUP (ID, KDGROUP, NMGROUP, PDE) values (50, 50, 'Uji', 'E')"));
        t.db().exec(QStringLiteral("insert into kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, "
                                   "TERTENTU) values (501, 'Satu', '50', 'E', 1, 0, 0, 0), "
                                   "(502, 'Dua', '50', 'E', 0, 1, 0, 0)"));
        w = std::make_unique<fDok_dasar>(t.session());
        w->show();
        // The window is made active so that the focus checks in saveRefusals can pass. If it does
        // not become active, the fixture only warns and the test goes on.
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning() << "window not active";
    }

    template <typename T> T* child(const char* name) const
    {
        // Returns null with a warning when no child has that name. Callers use the result without
        // checking it.
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }
    void click(const char* name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    CheckBoxList* list() const { return w->list(); }
    // Keys begin with the code and a dash, for example "501-…". The dash stops "50" from matching
    // "501". The function returns -1 when the code is not in the current list, which the tests use
    // to show that a code has left the filter.
    int rowOf(const QString& code) const
    {
        for (int r = 0; r < list()->rowCount(); ++r) {
            if (list()->key(r).startsWith(code + QLatin1Char('-')))
                return r;
        }
        return -1;
    }
    void tick(const QString& code) const { list()->setChecked(rowOf(code), true); }
    QString groupActive()
    {
        // coalesce turns a NULL PDE into an empty string, so an inactive group compares equal to
        // QString().
        return t.db().lookup(QStringLiteral("select coalesce(PDE, '') from KODE_GROUP where KDGROUP = 50"));
    }
};
} // namespace

class TestDocumentCodeWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheActiveCodes()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Groups Dokumen Dasar"));
        QCOMPARE(f.child<QComboBox>("CbxGroup")->currentText(), QStringLiteral("Aktif"));
        QVERIFY(f.child<QPushButton>("CmdNoAktif")->isVisible());
        QVERIFY(!f.child<QPushButton>("Cmd_aktif")->isVisible());
        QVERIFY(!f.w->addPanelShown());
        const int row = f.rowOf(QStringLiteral("501"));
        QVERIFY(row >= 0);
        QCOMPARE(f.list()->cellText(row, 0), QStringLiteral("501-Satu"));
        QCOMPARE(f.list()->cellText(row, 1), QStringLiteral("50-Uji"));
        // Columns 2 to 5 are the four flag cells. For 501 only IMPOR is set, so together they read
        // "1000".
        QCOMPARE(f.list()->cellText(row, 2) + f.list()->cellText(row, 3) + f.list()->cellText(row, 4) +
                     f.list()->cellText(row, 5),
                 QStringLiteral("1000"));
        QCOMPARE(f.list()->cellText(row, 6), QStringLiteral("Ya"));
        // Rows must be in ascending numeric code order. CodeOf compares numbers, not text.
        for (int r = 1; r < f.list()->rowCount(); ++r)
            QVERIFY(CodeOf(f.list()->key(r - 1)) < CodeOf(f.list()->key(r)));
    }

    void switchingWithNothingTicked()
    {
        Fixture f;
        f.click("CmdNoAktif");
        // With nothing ticked, the only effect is a single prompt. The group stays active.
        QCOMPARE(f.t.prompter().texts(), QStringList{QStringLiteral("Harap check data terlebih dahulu")});
        QCOMPARE(f.t.prompter().last().title, QStringLiteral("Pabeka"));
        QCOMPARE(f.groupActive(), QStringLiteral("E"));
    }

    // The group follows its last active code out, and comes back with any of them; the inactive
    // list shows "Tidak".
    void deactivatingAndActivatingThroughTheWindow()
    {
        Fixture f;
        // Deactivating 501 leaves group 50 active, because 502 is still active. Deactivating 502
        // as well empties the group's PDE.
        f.tick(QStringLiteral("501"));
        f.click("CmdNoAktif");
        QCOMPARE(f.rowOf(QStringLiteral("501")), -1);
        QCOMPARE(f.groupActive(), QStringLiteral("E"));
        f.tick(QStringLiteral("502"));
        f.click("CmdNoAktif");
        QCOMPARE(f.groupActive(), QString());

        // Changing the filter swaps which of the two switch buttons is visible.
        f.child<QComboBox>("CbxGroup")->setCurrentText(QStringLiteral("Non Aktif"));
        QVERIFY(f.child<QPushButton>("Cmd_aktif")->isVisible());
        QVERIFY(!f.child<QPushButton>("CmdNoAktif")->isVisible());
        const int row = f.rowOf(QStringLiteral("502"));
        QVERIFY(row >= 0);
        QCOMPARE(f.list()->cellText(row, 6), QStringLiteral("Tidak"));
        f.tick(QStringLiteral("502"));
        // Activating 502 removes it from the inactive list and makes its group active again.
        f.click("Cmd_aktif");
        QCOMPARE(f.rowOf(QStringLiteral("502")), -1);
        QCOMPARE(f.groupActive(), QStringLiteral("E"));
    }

    void addPanel()
    {
        Fixture f;
        // Opening the add panel must make the window taller.
        const int heightBefore = f.w->height();
        f.click("CmdAdd");
        QVERIFY(f.w->addPanelShown());
        QVERIFY(f.w->height() > heightBefore);
        QComboBox* groups = f.child<QComboBox>("cmbGroup");
        QCOMPARE(groups->itemText(0), QStringLiteral("1- Dokumen Impor"));
        QVERIFY(groups->findText(QStringLiteral("9- Dokumen Lainnya")) < 0); // inactive groups are not offered
        QVERIFY(groups->isVisible());
        QVERIFY(!f.child<QLineEdit>("txtKode_Group")->isVisible());

        // Ticking ChkGroup replaces the group combo with boxes for a new group's number and name.
        // Unticking brings the combo back.
        f.child<QCheckBox>("ChkGroup")->setChecked(true);
        QVERIFY(!groups->isVisible());
        QVERIFY(f.child<QLineEdit>("txtKode_Group")->isVisible());
        QVERIFY(f.child<QLineEdit>("txtNama_Goup")->isVisible());
        f.child<QCheckBox>("ChkGroup")->setChecked(false);
        QVERIFY(groups->isVisible());
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // "501" is one of the fixture's codes, so it is already taken.
        QTest::newRow("no code") << ""
                                 << "Kode Dokumen Tidak Ada";
        QTest::newRow("code taken") << "501"
                                    << "Kode Dokumen sudah ada";
    }

    void saveRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        Fixture f;
        f.click("CmdAdd");
        QTest::keyClicks(f.child<QLineEdit>("txtKode"), code);
        f.click("cmdSave");
        QCOMPARE(f.t.prompter().texts(), QStringList{message});
        QCOMPARE(f.t.prompter().last().icon, Prompter::Icon::Critical);
        // After a refusal the focus returns to the code box and the panel stays open.
        QCOMPARE(QApplication::focusWidget(), f.child<QLineEdit>("txtKode"));
        QVERIFY(f.w->addPanelShown());
    }

    // A new group is ticked but its number is left empty, so the save is refused and no code row
    // is inserted.
    void newGroupWithoutItsNumber()
    {
        Fixture f;
        f.click("CmdAdd");
        f.child<QCheckBox>("ChkGroup")->setChecked(true);
        QTest::keyClicks(f.child<QLineEdit>("txtKode"), QStringLiteral("903"));
        f.click("cmdSave");
        QCOMPARE(f.t.prompter().texts(), QStringList{QStringLiteral("Group tidak ada")});
        QCOMPARE(f.t.db().lookup(QStringLiteral("select count(*) from kode_pembayaran where KDDOK = 903")),
                 QStringLiteral("0"));
    }

    // After "Save" (Enter in the panel) the panel closes and the active list shows the new code.
    void savedCodeShowsInTheActiveList()
    {
        Fixture f;
        // The test starts on Non Aktif to show that a successful save switches the list back to
        // Aktif.
        f.child<QComboBox>("CbxGroup")->setCurrentText(QStringLiteral("Non Aktif"));
        f.click("CmdAdd");
        QComboBox* groups = f.child<QComboBox>("cmbGroup");
        groups->setCurrentIndex(groups->findText(QStringLiteral("50- Uji")));
        // "9x03" is typed, yet the list later holds 903, so the letter never reaches the stored
        // code.
        QTest::keyClicks(f.child<QLineEdit>("txtKode"), QStringLiteral("9x03"));
        QTest::keyClicks(f.child<QLineEdit>("txtUraian"), QStringLiteral("Kode Uji"));
        // These two ticks end up as JENIS "IT" on the stored row.
        f.child<QCheckBox>("ChkJenPen0")->setChecked(true);
        f.child<QCheckBox>("ChkJenPen3")->setChecked(true);
        // Return in the description box saves, just as cmdSave does.
        QTest::keyClick(f.child<QLineEdit>("txtUraian"), Qt::Key_Return);
        QVERIFY(f.t.prompter().messages().isEmpty());
        QVERIFY(!f.w->addPanelShown());
        QCOMPARE(f.child<QComboBox>("CbxGroup")->currentText(), QStringLiteral("Aktif"));
        const int row = f.rowOf(QStringLiteral("903"));
        QVERIFY(row >= 0);
        QCOMPARE(f.list()->cellText(row, 0), QStringLiteral("903-Kode Uji"));
        QCOMPARE(f.list()->cellText(row, 1), QStringLiteral("50-Uji"));
        QCOMPARE(f.t.db().lookup(QStringLiteral("select JENIS from kode_pembayaran where KDDOK = 903")),
                 QStringLiteral("IT"));
    }

    // Deleting every code of group 50 leaves the group row and its 'E' in place.
    void deleteTheTickedCodes()
    {
        Fixture f;
        const int before = f.list()->rowCount();
        f.click("CmdDelete"); // nothing ticked: nothing goes
        QCOMPARE(f.list()->rowCount(), before);
        f.tick(QStringLiteral("501"));
        f.tick(QStringLiteral("502"));
        f.click("CmdDelete");
        QCOMPARE(f.list()->rowCount(), before - 2);
        QCOMPARE(f.t.db().lookup(QStringLiteral("select count(*) from kode_pembayaran where KDGROUP = '50'")),
                 QStringLiteral("0"));
        QCOMPARE(f.groupActive(), QStringLiteral("E"));
    }

    // The search hides the rows it does not match and takes their ticks away, so "Select All"
    // and the commands reach only what is shown.
    void searchLimitsWhatTheCommandsReach()
    {
        Fixture f;
        // Row 0 is ticked before the search, to show that hiding a row clears its tick.
        f.list()->setChecked(0, true);
        // "50-uji" matches the group cell "50-Uji" despite the different case, leaving the two
        // fixture rows.
        QTest::keyClicks(f.child<QLineEdit>("txtCari"), QStringLiteral("50-uji"));
        QCOMPARE(f.w->visibleRowCount(), 2);
        QVERIFY(!f.list()->isChecked(0));
        // Select All ticks only the two visible rows.
        f.click("Cmd_SelectAll");
        QCOMPARE(f.list()->checkedCount(), 2);
        f.click("CmdNoAktif");
        QCOMPARE(f.groupActive(), QString());
        // The two counts are equal only if no active code numbered 500 or above remains, so both
        // fixture codes were deactivated.
        QCOMPARE(
            f.t.db().lookup(QStringLiteral("select count(*) from kode_pembayaran where PDE = 'E' and KDDOK < 500")),
            f.t.db().lookup(QStringLiteral("select count(*) from kode_pembayaran where PDE = 'E'")));
        f.click("CmdUnselect");
        QCOMPARE(f.list()->checkedCount(), 0);
    }

private:
    // Takes the number before the first dash, for example "501-Satu" becomes 501. Comparing as
    // numbers keeps 99 before 501, where text comparison would not.
    static int CodeOf(const QString& key) { return key.section(QLatin1Char('-'), 0, 0).toInt(); }
};

// Needs a full QApplication, because the window and its widgets are shown.
QTEST_MAIN(TestDocumentCodeWindow)
#include "tst_documentcodewindow.moc"
