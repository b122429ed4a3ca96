/*
 * Tests UsersWindow through mouse clicks and typing: listing and sorting users, filling the boxes
 * from a selection, saving, refusing bad input, deleting, and clearing passwords on close. The
 * Fixture seeds three users before the window is built: an active Administrator, an active Maker
 * and an inactive Checker. TestSession's prompter records every message and returns scripted
 * answers, so tests check the text, title and icon without real dialogs. Rows are found with
 * rowOfUser and clicked at the centre of their Username cell, the way a user would click them.
 */
#include "admin/ui/UsersWindow.h"
#include "login/LoginService.h"
#include "login/PasswordHash.h"
#include "support/TestSession.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
// The users window over a branch with an Administrator, a Maker and a deleted Checker.
struct Fixture
{
    // Members are initialised in declaration order, so the session exists before the addUser calls
    // and all three users exist before the window is constructed.
    TestSession t;
    qint64 adminId = t.addUser(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("kunci")),
                               QStringLiteral("Administrator"), QStringLiteral("Kepala Cabang"))
                         .toLongLong();
    qint64 makerId = t.addUser(QStringLiteral("budi"), PasswordHash::hash(QStringLiteral("rahasia")),
                               QStringLiteral("Maker"), QStringLiteral("Budi Santoso"))
                         .toLongLong();
    // This user is inactive and must never appear in the list.
    qint64 goneId =
        t.addUser(QStringLiteral("lama"), PasswordHash::hash(QStringLiteral("x")), QStringLiteral("Checker"), {}, false)
            .toLongLong();
    // Declared last so the window reads the users seeded above.
    UsersWindow w{t.session()};

    Fixture()
    {
        w.resize(900, 600);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    QLineEdit* box(const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* division() { return w.findChild<QComboBox*>(QStringLiteral("tdiv")); }
    void press(const char* name) { QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton); }
    QAbstractItemModel* model() { return w.list()->model(); }

    // rowOfUser gives the user's current row in the view, or a negative value, which fails the
    // test. The click lands on the Username column of that row.
    void clickUser(qint64 id)
    {
        const int row = w.rowOfUser(id);
        QVERIFY(row >= 0);
        const QRect cell = w.list()->visualRect(model()->index(row, 1));
        QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Focusing the box and selecting all makes the typed text replace the old contents instead of
    // being appended. The key events pass through the box as real typing would.
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = box(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Reads column 1 (Username) in the view's current order, so it reflects any sorting.
    QStringList listedNames()
    {
        QStringList names;
        for (int r = 0; r < model()->rowCount(); ++r)
            names << model()->index(r, 1).data().toString();
        return names;
    }
};
} // namespace

class TestUsersWindow : public QObject
{
    Q_OBJECT

private slots:
    // Makes the hashes in the fixture and in saves cheap to compute.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void listsActiveUsersWithoutTheirPasswords()
    {
        Fixture f;
        QCOMPARE(f.w.objectName(), QStringLiteral("Fuser_list"));
        QStringList headings;
        for (int c = 0; c < f.model()->columnCount(); ++c)
            headings << f.model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, QStringList({"ID User", "Username", "Password", "Nama Lengkap", "Bagian", "Tgl Pembuatan"}));
        QCOMPARE(f.listedNames(), QStringList({"admin", "budi"}));
        const int row = f.w.rowOfUser(f.makerId);
        // The password column always shows the same mask, and no cell in any row or column may
        // contain the text "argon".
        QCOMPARE(f.model()->index(row, 2).data().toString(), QStringLiteral("********"));
        // The creation time is shown as day/month/year with the time.
        QCOMPARE(f.model()->index(row, 5).data().toString(), QStringLiteral("01/03/2026 09:05:07"));
        for (int r = 0; r < f.model()->rowCount(); ++r)
            for (int c = 0; c < f.model()->columnCount(); ++c)
                QVERIFY(!f.model()->index(r, c).data().toString().contains(QLatin1String("argon")));

        // A heading click sorts, a second one the other way; reading the list again keeps the order.
        QHeaderView* header = f.w.list()->header();
        // A point five pixels into the Nama Lengkap heading. The first click sorts by full name
        // ascending, which puts "Budi Santoso" before "Kepala Cabang". The second click reverses
        // the order, the third restores ascending, and reloading with cmdTampilkan keeps that
        // order.
        const QPoint fullNameHeading(header->sectionViewportPosition(3) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, fullNameHeading);
        QCOMPARE(f.listedNames(), QStringList({"budi", "admin"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, fullNameHeading);
        QCOMPARE(f.listedNames(), QStringList({"admin", "budi"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, fullNameHeading);
        f.press("cmdTampilkan");
        QCOMPARE(f.listedNames(), QStringList({"budi", "admin"}));
    }

    void clickingAUserFillsTheBoxesButNeverThePassword()
    {
        Fixture f;
        f.clickUser(f.makerId);
        // editedId holds the picked user's id as text.
        QCOMPARE(f.w.editedId(), QString::number(f.makerId));
        QCOMPARE(f.box("tuser")->text(), QStringLiteral("budi"));
        QCOMPARE(f.box("tf_name")->text(), QStringLiteral("Budi Santoso"));
        QCOMPARE(f.division()->currentText(), QStringLiteral("Maker"));
        // The password box is left empty and shows a placeholder. Saving with it empty keeps the
        // stored password.
        QCOMPARE(f.box("tpassw")->text(), QString());
        QCOMPARE(f.box("tpassw")->echoMode(), QLineEdit::Password);
        QCOMPARE(f.box("tpassw")->placeholderText(), QStringLiteral("(tidak diubah)"));

        // Baru clears the edited id and the boxes and puts focus in the Username box, ready for a
        // new user.
        f.press("cmdBaru");
        QCOMPARE(f.w.editedId(), QString());
        QCOMPARE(f.box("tuser")->text() + f.box("tf_name")->text() + f.division()->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), f.box("tuser"));
    }

    void aNewUserTypedInTheBoxesIsSavedAndCanLogIn()
    {
        Fixture f;
        f.press("cmdBaru");
        f.type("tuser", QStringLiteral("siti"));
        f.type("tpassw", QStringLiteral("Sandi-Siti-9"));
        f.type("tpassw2", QStringLiteral("Sandi-Siti-9"));
        f.type("tf_name", QStringLiteral("Siti Aminah"));
        f.division()->setFocus();
        // The division is typed in lower case. After saving, the box reads "Checker".
        QTest::keyClicks(f.division(), QStringLiteral("checker"));
        f.press("cmdSimpan");

        const auto message = f.t.prompter().last();
        QCOMPARE(message.text, QStringLiteral("Data User Telah Tersimpan"));
        QCOMPARE(message.title, QStringLiteral("Pabeka"));
        QCOMPARE(message.icon, Prompter::Icon::Information);
        QCOMPARE(f.listedNames(), QStringList({"admin", "budi", "siti"}));
        // Both password boxes are cleared after a successful save.
        QCOMPARE(f.box("tpassw")->text() + f.box("tpassw2")->text(), QString());
        QCOMPARE(f.division()->currentText(), QStringLiteral("Checker"));
        QVERIFY(LoginService(f.t.session()).login(QStringLiteral("siti"), QStringLiteral("Sandi-Siti-9")).ok);

        // A second save changes the user just made instead of adding another.
        f.type("tf_name", QStringLiteral("Siti A."));
        // editedId now refers to the new user, so this save updates that user. The password boxes
        // are empty, so the password is kept.
        f.press("cmdSimpan");
        QCOMPARE(f.listedNames(), QStringList({"admin", "budi", "siti"}));
        QVERIFY(LoginService(f.t.session()).login(QStringLiteral("siti"), QStringLiteral("Sandi-Siti-9")).ok);
    }

    void refusedSavesSayWhyAndKeepTheList_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("message");
        // With both the username and the division empty, the division message is the one shown.
        // The next row's one-character passwords report the mismatch rather than the length rule.
        QTest::newRow("empty user and division") << ""
                                                 << "a"
                                                 << "a"
                                                 << ""
                                                 << "Harap Pilih Divisi Terlebih Dahulu";
        QTest::newRow("typed differently") << "siti"
                                           << "a"
                                           << "b"
                                           << "Maker"
                                           << "Password Dan Ulangi Password Tidak Sama";
        QTest::newRow("unknown division") << "siti"
                                          << "Sandi-Siti-1"
                                          << "Sandi-Siti-1"
                                          << "Kasir"
                                          << "Divisi Harus Administrator, Checker Atau Maker";
        QTest::newRow("too short") << "siti"
                                   << "pendek"
                                   << "pendek"
                                   << "Maker"
                                   << "Password Paling Sedikit 8 Karakter";
    }

    void refusedSavesSayWhyAndKeepTheList()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, division);
        QFETCH(QString, message);
        Fixture f;
        f.press("cmdBaru");
        f.type("tuser", user);
        f.type("tpassw", password);
        f.type("tpassw2", again);
        f.type("tf_name", QStringLiteral("Siti"));
        // setEditText puts text no list entry offers, such as "Kasir", straight into the division
        // box.
        f.division()->setEditText(division);
        f.press("cmdSimpan");
        QCOMPARE(f.t.prompter().last().text, message);
        // Refusals use the information icon, and the list keeps its two users.
        QCOMPARE(f.t.prompter().last().icon, Prompter::Icon::Information);
        QCOMPARE(f.listedNames(), QStringList({"admin", "budi"}));
        // The password box is cleared even when the save is refused.
        QCOMPARE(f.box("tpassw")->text(), QString());
    }

    void deleting_data()
    {
        QTest::addColumn<QString>("pick");  // "", "admin", "admin as Maker", "budi"
        QTest::addColumn<bool>("startNew"); // "&Baru" pressed after the pick
        QTest::addColumn<QString>("typed"); // then typed into "Username"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("listed");
        const QStringList both{"admin", "budi"};
        const QString notChosen = QStringLiteral("Harap Memilih User Yang Akan Dihapus Terlebih Dahulu");
        const QString askBudi = QStringLiteral("Apakah Anda Yakin Untuk Menghapus User budi ?");
        QTest::newRow("nothing selected")
            << "" << false << "" << int(Prompter::Answer::Yes) << QStringList{notChosen} << both;
        QTest::newRow("an administrator") << "admin" << false << "" << int(Prompter::Answer::Yes)
                                          << QStringList{"User admin Tidak Dapat Dihapus"} << both;
        // Changing the division box to Maker does not get the administrator deleted.
        QTest::newRow("an administrator with Maker typed in the box")
            << "admin as Maker" << false << "" << int(Prompter::Answer::Yes)
            << QStringList{"User admin Tidak Dapat Dihapus"} << both;
        QTest::newRow("answered No") << "budi" << false << "" << int(Prompter::Answer::No) << QStringList{askBudi}
                                     << both;
        QTest::newRow("answered Yes") << "budi" << false << "" << int(Prompter::Answer::Yes) << QStringList{askBudi}
                                      << QStringList{"admin"};
        // "&Baru" lets go of the user picked before: nobody is chosen for deleting any more.
        QTest::newRow("after Baru, another name typed")
            << "budi" << true << "siti" << int(Prompter::Answer::Yes) << QStringList{notChosen} << both;
        // The question names the user who goes, whatever the box holds by now.
        QTest::newRow("picked, then another name typed")
            << "budi" << false << "siti" << int(Prompter::Answer::Yes) << QStringList{askBudi} << QStringList{"admin"};
    }

    void deleting()
    {
        QFETCH(QString, pick);
        QFETCH(bool, startNew);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, listed);
        Fixture f;
        // Both "admin" picks click the administrator. The Maker variant then changes only the box.
        if (pick.startsWith(QLatin1String("admin")))
            f.clickUser(f.adminId);
        else if (pick == QLatin1String("budi"))
            f.clickUser(f.makerId);
        if (pick.endsWith(QLatin1String("Maker")))
            f.division()->setEditText(QStringLiteral("Maker"));
        if (startNew) {
            f.press("cmdBaru");
            QVERIFY(f.w.list()->selectionModel()->selectedRows().isEmpty());
        }
        if (!typed.isEmpty())
            f.type("tuser", typed);
        // The answer is scripted before the press. It is used only if a confirmation question is
        // asked.
        f.t.prompter().answer(Prompter::Answer(answer));

        f.press("cmdHapus");
        // texts() returns every message shown, in order. Each row expects exactly one.
        QCOMPARE(f.t.prompter().texts(), messages);
        QCOMPARE(f.listedNames(), listed);
        // After a successful delete the Username box is cleared and the deleted user can no longer
        // log in.
        if (listed.size() == 1) {
            QCOMPARE(f.box("tuser")->text(), QString());
            QVERIFY(!LoginService(f.t.session()).login(QStringLiteral("budi"), QStringLiteral("rahasia")).ok);
        }
    }

    void passwordsDoNotOutliveTheWindow()
    {
        Fixture f;
        f.clickUser(f.makerId);
        f.type("tpassw", QStringLiteral("baru-1"));
        f.type("tpassw2", QStringLiteral("baru-1"));
        // Closing clears both password boxes and their undo history, shows no prompt and leaves
        // the stored password unchanged, since nothing was saved.
        f.press("cmdTutup");
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.box("tpassw")->text(), QString());
        QCOMPARE(f.box("tpassw2")->text(), QString());
        QVERIFY(!f.box("tpassw")->isUndoAvailable());
        QVERIFY(f.t.prompter().messages().isEmpty());
        QVERIFY(LoginService(f.t.session()).login(QStringLiteral("budi"), QStringLiteral("rahasia")).ok);
    }
};

QTEST_MAIN(TestUsersWindow)
#include "tst_userswindow.moc"
