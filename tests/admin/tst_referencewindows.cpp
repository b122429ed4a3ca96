/*
 * Exercises the office window fdata_kpbc and the importer window fdata_importir on their own,
 * without the main window. Workplace gives each test a TestSession whose userId is an
 * Administrator named Siti Aminah, opens a window of a given type as the active top-level window,
 * and seeds offices and importers through CustomsOffices and Importers with fixed timestamps. The
 * free helpers find children by object name, click buttons, click a list row at its visual centre,
 * type the way a user does, and read one column of a list's model. The tests cover listing,
 * filling the boxes from a clicked row, save refusals and their messages, replacement and deletion
 * with confirmation, Enter-key focus moves, upper-casing and NPWP grouping, search, refill and
 * sorting.
 */
#include "admin/CustomsOffices.h"
#include "admin/Importers.h"
#include "admin/ui/CreatedStamp.h"
#include "admin/ui/ReferenceListView.h"
#include "admin/ui/fDok_dasar.h"
#include "admin/ui/fdata_importir.h"
#include "admin/ui/fdata_kpbc.h"
#include "support/TestSession.h"
#include "widgets/CheckBoxList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
using Icon = Prompter::Icon;

// A session logged in as an Administrator with a full name, as the windows expect it.
struct Workplace
{
    TestSession t;

    Workplace()
    {
        // addUser's returned id becomes the session's userId, so every save records this user; the
        // full name is what the maker column and stamp show.
        t.session().userId = t.addUser(QStringLiteral("siti"), QStringLiteral("x"), QStringLiteral("Administrator"),
                                       QStringLiteral("Siti Aminah"));
    }

    // Generic over the window type, each of which is constructed from the session; the focus
    // checks in the tests rely on the window really being active, but a failure only warns.
    template <typename Window> std::unique_ptr<Window> open()
    {
        auto w = std::make_unique<Window>(t.session());
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning() << "window not active";
        return w;
    }

    // The default moment shows in the list as "02-01-2026 08:00". The EDI number is derived as
    // "EDI" plus the code, so 050100 gives EDI050100.
    void addOffice(const QString& code, const QString& localName, const QString& name,
                   const QDateTime& when = QDateTime(QDate(2026, 1, 2), QTime(8, 0)))
    {
        CustomsOffice o;
        o.code = code;
        o.localName = localName;
        o.ediNumber = QStringLiteral("EDI") + code;
        o.name = name;
        CustomsOffices(t.db()).save(o, t.session().userId, when);
    }

    // Office code and register number are fixed for every importer; kind is the numeric kind code,
    // and address1 is empty unless given.
    void addImporter(const QString& name, const QString& npwp, int kind, const QString& address1 = {})
    {
        Importer i;
        i.name = name;
        i.npwp = npwp;
        i.kind = kind;
        i.officeCode = QStringLiteral("040300");
        i.registerNumber = QStringLiteral("000123");
        i.address1 = address1;
        Importers(t.db()).save(i, t.session().userId, QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    }
};

template <typename T> T* child(QWidget* w, const char* name)
{
    // Returns null after a warning; the callers dereference the result, so a wrong name fails the
    // test at that point.
    T* found = w->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

QLineEdit* box(QWidget* w, const char* name)
{
    return child<QLineEdit>(w, name);
}

void click(QWidget* w, const char* button)
{
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

void clickRow(ReferenceListView* list, int row)
{
    QTreeView* view = list->view();
    // The click lands in the viewport at the centre of the row's first cell, so selection goes
    // through the view's own mouse handling, as a user's would.
    const QRect rect = view->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types into a box as a user does: focus, select what is there, type.
void type(QLineEdit* b, const QString& text)
{
    b->setFocus();
    // Selecting first makes typed text replace what is there; an empty text types nothing, so a
    // box that was already empty stays empty.
    b->selectAll();
    QTest::keyClicks(b, text);
}

QStringList column(ReferenceListView* list, int c)
{
    QStringList cells;
    // Reads through the model, so the result follows the list's current order and search filter.
    for (int r = 0; r < list->model()->rowCount(); ++r)
        cells << list->model()->cellText(r, c);
    return cells;
}
} // namespace

class TestReferenceWindows : public QObject
{
    Q_OBJECT

private slots:
    void officeWindowListsOfficesAndAClickedRowFillsTheBoxes()
    {
        Workplace p;
        p.addOffice(QStringLiteral("050100"), QStringLiteral("SOEKARNO HATTA"), QStringLiteral("KPU SOEKARNO HATTA"));
        p.addOffice(QStringLiteral("040300"), QStringLiteral("PRIOK"), QStringLiteral("KPU TANJUNG PRIOK"));
        auto w = p.open<fdata_kpbc>();
        QCOMPARE(w->windowTitle(), QStringLiteral("KPBC"));
        // Opens ready for typing, with nothing chosen.
        QCOMPARE(QApplication::focusWidget(), box(w.get(), "tkodekantor"));
        QVERIFY(box(w.get(), "tkodekantor")->text().isEmpty());
        QCOMPARE(child<QLabel>(w.get(), "heading")->text(), QStringLiteral("KPBC"));
        // Expected order is by code, not by insertion, since 050100 was added first.
        QCOMPARE(column(w->list(), 0), (QStringList{QStringLiteral("040300"), QStringLiteral("050100")}));
        // The list shows the time to the minute, while the stamp below shows seconds.
        QCOMPARE(w->list()->model()->cellText(0, 4), QStringLiteral("02-01-2026 08:00"));
        QCOMPARE(w->list()->model()->cellText(0, 5), QStringLiteral("Siti Aminah"));

        // Row 1 is 050100 in the order checked above.
        clickRow(w->list(), 1);
        QCOMPARE(box(w.get(), "tkodekantor")->text(), QStringLiteral("050100"));
        QCOMPARE(box(w.get(), "tnamalokal")->text(), QStringLiteral("SOEKARNO HATTA"));
        QCOMPARE(box(w.get(), "tnomoredi")->text(), QStringLiteral("EDI050100"));
        QCOMPARE(box(w.get(), "tkpbc")->text(), QStringLiteral("KPU SOEKARNO HATTA"));
        QCOMPARE(w->stamp()->dateText(), QStringLiteral("02-01-2026 08:00:00"));
        QCOMPARE(w->stamp()->makerText(), QStringLiteral("Siti Aminah"));
    }

    void officeSavedWithABoxEmpty_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("message");
        // Each row leaves one of the four boxes empty, in box order; focused names the box that
        // should hold focus after the refusal.
        QTest::newRow("code") << QStringList{"", "PRIOK", "EDI1", "KPU"} << "tkodekantor"
                              << "Harap Melengkapi Kolom Kode Kantor Terlebih Dahulu";
        QTest::newRow("local name") << QStringList{"040300", "", "EDI1", "KPU"} << "tnamalokal"
                                    << "Harap Melengkapi Kolom Nama Lokal Terlebih Dahulu";
        QTest::newRow("EDI number") << QStringList{"040300", "PRIOK", "", "KPU"} << "tnomoredi"
                                    << "Harap Melengkapi Kolom EDI Number Terlebih Dahulu";
        QTest::newRow("office name") << QStringList{"040300", "PRIOK", "EDI1", ""} << "tkpbc"
                                     << "Harap Melengkapi Kolom KPBC Terlebih Dahulu";
    }

    // Nothing is saved, the message carries the error icon, and what was typed stays.
    void officeSavedWithABoxEmpty()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, focused);
        QFETCH(QString, message);
        Workplace p;
        auto w = p.open<fdata_kpbc>();
        const char* names[] = {"tkodekantor", "tnamalokal", "tnomoredi", "tkpbc"};
        for (int i = 0; i < 4; ++i)
            type(box(w.get(), names[i]), texts[i]);
        click(w.get(), "bsimpan");
        QCOMPARE(p.t.prompter().last().text, message);
        QCOMPARE(p.t.prompter().last().title, QStringLiteral("Pabeka"));
        QCOMPARE(p.t.prompter().last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box(w.get(), names[i])->text(), texts[i]);
        // KODK must still hold no rows after the refused save.
        QCOMPARE(p.t.db().lookup(QStringLiteral("select count(*) from KODK")), QStringLiteral("0"));
    }

    // A new code under an old local name replaces the office; the boxes empty for the next one.
    void officeSavedUnderItsLocalNameReplacesIt()
    {
        Workplace p;
        p.addOffice(QStringLiteral("040300"), QStringLiteral("PRIOK"), QStringLiteral("KPU TANJUNG PRIOK"));
        auto w = p.open<fdata_kpbc>();
        // Set after opening, so only the save's timestamp takes 10:11:12.
        p.t.clock().set(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
        type(box(w.get(), "tkodekantor"), QStringLiteral("040399"));
        type(box(w.get(), "tnamalokal"), QStringLiteral("PRIOK"));
        type(box(w.get(), "tnomoredi"), QStringLiteral("EDI9"));
        type(box(w.get(), "tkpbc"), QStringLiteral("KPU PRIOK BARU"));
        click(w.get(), "bsimpan");

        QVERIFY(p.t.prompter().messages().isEmpty());
        // Only the new code remains: the old 040300 row shared the local name PRIOK and was
        // replaced.
        QCOMPARE(column(w->list(), 0), QStringList{QStringLiteral("040399")});
        QCOMPARE(w->list()->model()->cellText(0, 4), QStringLiteral("04-03-2026 10:11"));
        for (const char* name : {"tkodekantor", "tnamalokal", "tnomoredi", "tkpbc"})
            QVERIFY(box(w.get(), name)->text().isEmpty());
        QCOMPARE(w->stamp()->makerText(), QStringLiteral("Siti Aminah"));
        QCOMPARE(w->stamp()->dateText(), QStringLiteral("04-03-2026 10:11:12"));
        QCOMPARE(QApplication::focusWidget(), box(w.get(), "tkodekantor"));
    }

    void officeDeleted()
    {
        Workplace p;
        p.addOffice(QStringLiteral("040300"), QStringLiteral("PRIOK"), QStringLiteral("KPU TANJUNG PRIOK"));
        auto w = p.open<fdata_kpbc>();
        click(w.get(), "bhapus");
        QCOMPARE(p.t.prompter().last().text,
                 QStringLiteral("Harap Memilih Terlebih Dahulu Nama KPBC yang akan di hapus"));

        clickRow(w->list(), 0);
        // With no answer scripted the prompter replies No, so the row count must still be 1.
        click(w.get(), "bhapus"); // unscripted question: No
        QCOMPARE(p.t.prompter().last().text, QStringLiteral("Apakah Anda Yakin Untuk Menghapus PRIOK ?"));
        QCOMPARE(p.t.prompter().last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(w->list()->model()->rowCount(), 1);

        // The Yes answer is scripted before the click that asks.
        p.t.prompter().answer(Prompter::Answer::Yes);
        click(w.get(), "bhapus");
        QCOMPARE(w->list()->model()->rowCount(), 0);
        QVERIFY(box(w.get(), "tkodekantor")->text().isEmpty());
        QCOMPARE(p.t.db().lookup(QStringLiteral("select count(*) from KODK")), QStringLiteral("0"));
    }

    // A row from an older installation may hold more than the box takes when typed: it is shown
    // whole, so the delete reaches it by its real local name.
    void officeWithALongerLocalNameIsShownWhole()
    {
        Workplace p;
        const QString longName = QStringLiteral("KANTOR PELAYANAN TANJUNG PRIOK"); // 30 of 25
        p.addOffice(QStringLiteral("040300"), longName, QStringLiteral("KPU TANJUNG PRIOK"));
        auto w = p.open<fdata_kpbc>();
        clickRow(w->list(), 0);
        // The box shows all 30 characters even though its maxLength, checked at the end, stays at
        // CustomsOffices::LocalNameLength.
        QCOMPARE(box(w.get(), "tnamalokal")->text(), longName);
        p.t.prompter().answer(Prompter::Answer::Yes);
        click(w.get(), "bhapus");
        QCOMPARE(p.t.db().lookup(QStringLiteral("select count(*) from KODK")), QStringLiteral("0"));
        QCOMPARE(box(w.get(), "tnamalokal")->maxLength(), CustomsOffices::LocalNameLength);
    }

    // Enter in a box presses "Tam&pilkan", which reads the table again; the search box narrows
    // the list as it is typed, and a heading sorts (dates by the moment, not the text).
    void officeListRefillsNarrowsAndSorts()
    {
        Workplace p;
        p.addOffice(QStringLiteral("040300"), QStringLiteral("PRIOK"), QStringLiteral("KPU TANJUNG PRIOK"),
                    QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        auto w = p.open<fdata_kpbc>();
        // Added after the window opened, so the list still shows one row until it is read again.
        p.addOffice(QStringLiteral("060100"), QStringLiteral("MERAK"), QStringLiteral("KPPBC MERAK"),
                    QDateTime(QDate(2025, 12, 31), QTime(8, 0)));
        QCOMPARE(w->list()->model()->rowCount(), 1);
        box(w.get(), "tkpbc")->setFocus();
        // Return in tkpbc presses the show button, and the refill brings the count from 1 to 2.
        QTest::keyClick(box(w.get(), "tkpbc"), Qt::Key_Return);
        QCOMPARE(w->list()->model()->rowCount(), 2);

        // Clicks 5 pixels into the header section of column 4. Sorting by moment puts MERAK
        // (31-12-2025) before PRIOK (02-01-2026); sorting the text "02-01-2026" against
        // "31-12-2025" would put PRIOK first.
        QTest::mouseClick(w->list()->view()->header()->viewport(), Qt::LeftButton, {},
                          QPoint(w->list()->view()->header()->sectionViewportPosition(4) + 5, 5));
        QCOMPARE(column(w->list(), 1), (QStringList{QStringLiteral("MERAK"), QStringLiteral("PRIOK")}));

        // The lower-case "prio" still matches PRIOK, and the lblJumlah count follows the filtered
        // row count.
        QTest::keyClicks(w->list()->searchBox(), QStringLiteral("prio"));
        QCOMPARE(column(w->list(), 1), QStringList{QStringLiteral("PRIOK")});
        QCOMPARE(child<QLabel>(w.get(), "lblJumlah")->text(), QStringLiteral("Jumlah : 1"));
        // Row 0 of the filtered list is PRIOK, so the click fills its local name.
        clickRow(w->list(), 0);
        QCOMPARE(box(w.get(), "tnamalokal")->text(), QStringLiteral("PRIOK"));
    }

    void escapeClosesTheWindow()
    {
        Workplace p;
        auto w = p.open<fdata_kpbc>();
        QTest::keyClick(box(w.get(), "tkodekantor"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void importerWindowStartsOnTheThirdKind()
    {
        Workplace p;
        auto w = p.open<fdata_importir>();
        // The title is "Nomor EDI" while the heading label reads "Perusahaan".
        QCOMPARE(w->windowTitle(), QStringLiteral("Nomor EDI"));
        QCOMPARE(child<QLabel>(w.get(), "heading")->text(), QStringLiteral("Perusahaan"));
        QComboBox* kinds = child<QComboBox>(w.get(), "ckodeid");
        QCOMPARE(kinds->currentText(), QStringLiteral("NPWP"));
        QCOMPARE(QApplication::focusWidget(), box(w.get(), "tnama"));

        kinds->setCurrentIndex(0);
        // A new kind 20 is inserted while the window is open; bbaru reads the kinds again, so NIB
        // appears as the last entry and the selection returns to NPWP.
        p.t.db().exec(QStringLiteral("insert into kode_id (kode_id, value_id) values (20, 'NIB')"));
        click(w.get(), "bbaru");
        QCOMPARE(kinds->currentText(), QStringLiteral("NPWP"));
        QCOMPARE(kinds->findText(QStringLiteral("NIB")), kinds->count() - 1);
        QCOMPARE(w->stamp()->makerText(), QStringLiteral("Siti Aminah"));
        // No clock is set in this test, so this is the session clock's unchanged value.
        QCOMPARE(w->stamp()->dateText(), QStringLiteral("01-03-2026 09:05:07"));
        QCOMPARE(QApplication::focusWidget(), box(w.get(), "tnama"));
    }

    // Each row gives the box Return is pressed in, the text typed first, and the widget expected
    // to hold focus afterwards; a row whose from and to are the same is a refused entry.
    void importerEnterKeys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("to");
        QTest::newRow("name") << "tnama"
                              << "PT A"
                              << "tkodekantor";
        QTest::newRow("office code, digits") << "tkodekantor"
                                             << "040300"
                                             << "tnomorregister";
        QTest::newRow("office code, letters") << "tkodekantor"
                                              << "04A"
                                              << "tkodekantor";
        // An empty office code is refused just like letters.
        QTest::newRow("office code, empty") << "tkodekantor"
                                            << ""
                                            << "tkodekantor";
        QTest::newRow("register, digits") << "tnomorregister"
                                          << "123"
                                          << "tnpwp";
        QTest::newRow("register, letters") << "tnomorregister"
                                           << "X1"
                                           << "tnomorregister";
        QTest::newRow("NPWP, digits") << "tnpwp"
                                      << "012345678901000"
                                      << "talamat1";
        QTest::newRow("NPWP, letters") << "tnpwp"
                                       << "01234A"
                                       << "tnpwp";
        QTest::newRow("address 1") << "talamat1"
                                   << "JL A"
                                   << "talamat2";
        // An empty second address is accepted and focus moves on.
        QTest::newRow("address 2") << "talamat2"
                                   << ""
                                   << "tkodepos";
        // Return in the postcode box moves focus to the save button.
        QTest::newRow("postcode") << "tkodepos"
                                  << "12345"
                                  << "bsimpan";
    }

    void importerEnterKeys()
    {
        QFETCH(QString, from);
        QFETCH(QString, text);
        QFETCH(QString, to);
        Workplace p;
        auto w = p.open<fdata_importir>();
        // Column names are QStrings; toLatin1 gives the char pointer that box expects.
        QLineEdit* b = box(w.get(), from.toLatin1().constData());
        type(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // A refusal keeps focus in the box and shows "Pengisian Salah" with the information icon;
        // an accepted entry shows no message at all.
        if (from == to) {
            QCOMPARE(p.t.prompter().last().text, QStringLiteral("Pengisian Salah"));
            QCOMPARE(p.t.prompter().last().icon, Icon::Information);
        } else {
            QVERIFY(p.t.prompter().messages().isEmpty());
        }
    }

    // Name, addresses and postcode turn to upper case as typed; the NPWP box shows digits while
    // it is edited and the grouped form when it is left.
    void importerBoxesAsTyped()
    {
        Workplace p;
        auto w = p.open<fdata_importir>();
        type(box(w.get(), "tnama"), QStringLiteral("pt maju"));
        QCOMPARE(box(w.get(), "tnama")->text(), QStringLiteral("PT MAJU"));
        type(box(w.get(), "talamat2"), QStringLiteral("jl. a no 1"));
        QCOMPARE(box(w.get(), "talamat2")->text(), QStringLiteral("JL. A NO 1"));

        QLineEdit* npwp = box(w.get(), "tnpwp");
        // 19 digits are typed but only the first 15 are kept.
        type(npwp, QStringLiteral("0123456789012345678"));
        QCOMPARE(npwp->text(), QStringLiteral("012345678901234"));
        box(w.get(), "talamat1")->setFocus();
        QCOMPARE(npwp->text(), QStringLiteral("01.234.567.8-901.234"));
        npwp->setFocus();
        QCOMPARE(npwp->text(), QStringLiteral("012345678901234"));
    }

    void importerSaveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("npwp");
        // The kind is chosen by its combo box text, not by its code.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << ""
                                 << "012345678901000"
                                 << "NPWP"
                                 << "Harap Melengkapi Kolom Nama Importir Terlebih Dahulu";
        QTest::newRow("no NPWP") << "PT A"
                                 << ""
                                 << "NPWP"
                                 << "Harap Melengkapi Kolom NPWP Terlebih Dahulu";
        // A kind of "NPWP 15 DIGIT" needs 15 digits, so 14 are refused with the length message.
        QTest::newRow("kind 15, 14 digits") << "PT A"
                                            << "01234567890123"
                                            << "NPWP 15 DIGIT"
                                            << "Panjang NPWP kurang dari 15 digit, Harap dilengkapi";
        // With kind "NPWP 10 DIGIT" an empty NPWP gets the length message, not the "NPWP"
        // missing-field message that the plain NPWP kind gives.
        QTest::newRow("kind 10, no NPWP") << "PT A"
                                          << ""
                                          << "NPWP 10 DIGIT"
                                          << "Panjang NPWP kurang dari 10 digit, Harap dilengkapi";
    }

    void importerSaveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, npwp);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Workplace p;
        auto w = p.open<fdata_importir>();
        type(box(w.get(), "tnama"), name);
        type(box(w.get(), "tnpwp"), npwp);
        child<QComboBox>(w.get(), "ckodeid")->setCurrentText(kind);
        click(w.get(), "bsimpan");
        // Exactly one message, and IDI stays empty.
        QCOMPARE(p.t.prompter().texts(), QStringList{message});
        QCOMPARE(p.t.db().lookup(QStringLiteral("select count(*) from IDI")), QStringLiteral("0"));
    }

    // Saved twice under one name: one row with the newer values. A clicked row fills the boxes,
    // the kind by its name and the NPWP grouped.
    void importerSavedAndChosenAgain()
    {
        Workplace p;
        // A second importer makes the list two rows, ordered by name: PT LAIN before PT O'BRIEN.
        p.addImporter(QStringLiteral("PT LAIN"), QStringLiteral("099999999999000"), 5);
        auto w = p.open<fdata_importir>();
        // The apostrophe checks that a quote survives the save and the parameterised lookup; the
        // name is stored in upper case.
        type(box(w.get(), "tnama"), QStringLiteral("pt o'brien"));
        type(box(w.get(), "tkodekantor"), QStringLiteral("040300"));
        type(box(w.get(), "tnomorregister"), QStringLiteral("000777"));
        child<QComboBox>(w.get(), "ckodeid")->setCurrentText(QStringLiteral("NPWP 15 DIGIT"));
        type(box(w.get(), "tnpwp"), QStringLiteral("012345678901234"));
        type(box(w.get(), "talamat1"), QStringLiteral("jl lama"));
        click(w.get(), "bsimpan");
        // Only the first save is checked for its confirmation text; the second save is under the
        // same name.
        QCOMPARE(p.t.prompter().texts(), QStringList{QStringLiteral("Data Importir Telah Tersimpan")});
        type(box(w.get(), "talamat1"), QStringLiteral("jl baru"));
        click(w.get(), "bsimpan");

        // Still two rows, because the second save replaced the row instead of adding one.
        QCOMPARE(column(w->list(), 0), (QStringList{QStringLiteral("PT LAIN"), QStringLiteral("PT O'BRIEN")}));
        QCOMPARE(w->list()->model()->cellText(1, 3), QStringLiteral("NPWP 15 DIGIT"));
        QCOMPARE(w->list()->model()->cellText(1, 4), QStringLiteral("01.234.567.8-901.234"));
        QCOMPARE(w->list()->model()->cellText(1, 5), QStringLiteral("JL BARU"));
        // The database keeps the digits without grouping, and "NPWP 15 DIGIT" is stored as kind
        // code 15.
        QCOMPARE(p.t.db().lookup(QStringLiteral("select NPWP_IM || '/' || KOD_ID from IDI where NAM_IM = ?"),
                                 {QStringLiteral("PT O'BRIEN")}),
                 QStringLiteral("012345678901234/15"));

        // The boxes are emptied first, so the values checked next can only come from the clicked
        // row.
        click(w.get(), "bbaru");
        clickRow(w->list(), 1);
        QCOMPARE(box(w.get(), "tnama")->text(), QStringLiteral("PT O'BRIEN"));
        QCOMPARE(box(w.get(), "tnomorregister")->text(), QStringLiteral("000777"));
        QCOMPARE(child<QComboBox>(w.get(), "ckodeid")->currentText(), QStringLiteral("NPWP 15 DIGIT"));
        QCOMPARE(box(w.get(), "tnpwp")->text(), QStringLiteral("01.234.567.8-901.234"));
        QCOMPARE(box(w.get(), "talamat1")->text(), QStringLiteral("JL BARU"));
        // The stamp shows the unchanged session clock value, the same moment both saves were
        // stamped with.
        QCOMPARE(w->stamp()->dateText(), QStringLiteral("01-03-2026 09:05:07"));
    }

    void importerDeleted()
    {
        Workplace p;
        p.addImporter(QStringLiteral("PT HAPUS"), QStringLiteral("012345678901000"), 5);
        auto w = p.open<fdata_importir>();
        click(w.get(), "bhapus");
        // The expected text is exactly what the window shows, spelling included.
        QCOMPARE(p.t.prompter().last().text,
                 QStringLiteral("Hapak Memilih Terlebih Dahulu Nama Importir yang akan di hapus"));
        clickRow(w->list(), 0);
        p.t.prompter().answer(Prompter::Answer::Yes);
        click(w.get(), "bhapus");
        // The last prompt is the confirmation question, answered by the Yes scripted above.
        QCOMPARE(p.t.prompter().last().text, QStringLiteral("Apakah Anda Yakin Untuk Menghapus Importir PT HAPUS ?"));
        QCOMPARE(w->list()->model()->rowCount(), 0);
        QVERIFY(box(w.get(), "tnama")->text().isEmpty());
        QCOMPARE(p.t.db().lookup(QStringLiteral("select count(*) from IDI")), QStringLiteral("0"));
    }

    void importerSearchNarrowsByAnyColumn()
    {
        Workplace p;
        p.addImporter(QStringLiteral("PT SATU"), QStringLiteral("011111111111000"), 5, QStringLiteral("JL MERDEKA"));
        p.addImporter(QStringLiteral("PT DUA"), QStringLiteral("022222222222000"), 5, QStringLiteral("JL PEMUDA"));
        auto w = p.open<fdata_importir>();
        QTest::keyClicks(w->list()->searchBox(), QStringLiteral("merdeka"));
        QCOMPARE(column(w->list(), 0), QStringList{QStringLiteral("PT SATU")});
        w->list()->searchBox()->clear();
        QTest::keyClicks(w->list()->searchBox(), QStringLiteral("22.222"));
        QCOMPARE(column(w->list(), 0), QStringList{QStringLiteral("PT DUA")});
    }
};

QTEST_MAIN(TestReferenceWindows)
#include "tst_referencewindows.moc"
