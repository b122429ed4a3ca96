// The office, payer and account-detail lookups, and the response history of a slip.
#include "db/Database.h"
#include "slips/ReferenceSearch.h"
#include "slips/ui/AccountDetailLookup.h"
#include "slips/ui/LookupTableModel.h"
#include "slips/ui/OfficeLookup.h"
#include "slips/ui/PayerLookup.h"
#include "slips/ui/ResponseHistoryWindow.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {
using Values = QMap<QString, QString>;

// Collects the cell in column c of every row, from row 0 to rowCount() - 1, through the model's
// row(r). A row shorter than c + 1 gives an empty string, and a window with no rows gives an empty
// list, so a comparison with QStringList() checks that nothing was found.
QStringList column(const LookupWindow& w, int c)
{
    QStringList cells;
    for (int r = 0; r < w.rowCount(); ++r)
        cells << w.model()->row(r).value(c);
    return cells;
}

// Inserts one KODK row from its code, local name, EDI name and description. The four values are
// bound as parameters, so a name such as "KPPBC D'ARC BELAWAN" is stored as it is and the
// apostrophe row of officeSearch can find it.
void addOffice(TestSession& t, const QString& code, const QString& local, const QString& edi, const QString& name)
{
    t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) values (?, ?, ?, ?)"),
                {code, local, edi, name});
}

// Inserts one IDI payer in which only the name, the identity kind (KOD_ID) and the number vary.
// The address and postal code are fixed so that payerSearchAndChoice can compare the chosen fields
// with known text.
void addPayer(TestSession& t, const QString& name, int kind, const QString& npwp)
{
    t.db().exec(QStringLiteral("insert into IDI (NAM_IM, KOD_IM, REG_IM, KOD_ID, NPWP_IM, ALA1_IM, ALA2_IM, KOD_POS) "
                               "values (?, '040300', '000123', ?, ?, 'JL. MERDEKA 1', 'JAKARTA', '10110')"),
                {name, kind, npwp});
}
} // namespace

// Each test builds its own TestSession and seeds its own rows, so no test depends on rows left by
// another or on the order in which they run.
class TestLookups : public QObject
{
    Q_OBJECT

private slots:
    // The expected codes are in ascending order although 050100 is inserted first, so the
    // comparison also checks the sort. "both" finds nothing because the PRIOK office is 040300,
    // which shows that a code part and a name part must both match.
    void officeSearch_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("both empty lists every office")
            << QString() << QString() << QStringList{"040300", "040400", "050100"};
        QTest::newRow("part of the code") << QStringLiteral("04") << QString() << QStringList{"040300", "040400"};
        QTest::newRow("part of the name") << QString() << QStringLiteral("PRIOK") << QStringList{"040300"};
        QTest::newRow("both") << QStringLiteral("05") << QStringLiteral("PRIOK") << QStringList();
        QTest::newRow("an apostrophe is only a character")
            << QString() << QStringLiteral("D'ARC") << QStringList{"050100"};
    }

    // The code goes to the constructor and the name into the second box. Then a click on cmdCari
    // runs the search, and the count label must agree with the number of rows listed.
    void officeSearch()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QStringList, codes);
        TestSession t;
        QVERIFY(t.ok());
        addOffice(t, "050100", "BELAWAN", "EDI050100", "KPPBC D'ARC BELAWAN");
        addOffice(t, "040300", "TANJUNG PRIOK", "EDI040300", "KPU TANJUNG PRIOK");
        addOffice(t, "040400", "MERAK", "EDI040400", "KPPBC MERAK");
        OfficeLookup w(t.session(), code, nullptr);
        w.secondBox()->setText(name);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCari")), Qt::LeftButton);
        // Column 0 holds the office code, and the compare checks order as well as content.
        QCOMPARE(column(w, 0), codes);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblDitemukan"))->text(),
                 QStringLiteral("Ditemukan : %1").arg(codes.size()));
    }

    void officeChoiceFillsTheEntryForm()
    {
        TestSession t;
        QVERIFY(t.ok());
        addOffice(t, "040300", "TANJUNG PRIOK", "EDI040300", "KPU TANJUNG PRIOK");
        addOffice(t, "040400", "MERAK", "EDI040400", "KPPBC MERAK");
        OfficeLookup w(t.session(), QString(), nullptr);
        // The title and the header of column 3 are fixed texts that the test compares exactly.
        QCOMPARE(w.windowTitle(), QStringLiteral("Hasil Pencarian"));
        QCOMPARE(w.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("K.P.B.C"));
        QSignalSpy spy(&w, &LookupWindow::chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeView* list = w.list();
        const QRect second = list->visualRect(w.model()->index(1, 0));
        // A single click first selects the second row, which is MERAK in code order. The spy must
        // then see exactly one emission, after the double click, so a single click alone never
        // chooses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(spy.size(), 1);
        // The chosen signal carries a map from entry-form box names to values. The description
        // goes into both lblKET_KPBC and txtKET_KPBC.
        const Values v = spy.first().first().value<Values>();
        QCOMPARE(v.value("txtKOD_KPBC"), QStringLiteral("040400"));
        QCOMPARE(v.value("txtNAM_KPBC"), QStringLiteral("MERAK"));
        QCOMPARE(v.value("lblKET_KPBC"), QStringLiteral("KPPBC MERAK"));
        QCOMPARE(v.value("txtKET_KPBC"), QStringLiteral("KPPBC MERAK"));
        // Choosing a row also hides the window.
        QVERIFY(!w.isVisible());
    }

    // Keyboard only: the list follows the box as it is typed, Enter in the box searches and never
    // chooses, Down goes to the list, Enter there takes the row the user sees selected.
    void officeChosenByKeyboard()
    {
        TestSession t;
        QVERIFY(t.ok());
        addOffice(t, "040100", "SUNDA KELAPA", "EDI040100", "KPPBC SUNDA KELAPA");
        addOffice(t, "040300", "TANJUNG PRIOK", "EDI040300", "KPU TANJUNG PRIOK");
        addOffice(t, "050100", "BELAWAN", "EDI050100", "KPPBC BELAWAN");
        OfficeLookup w(t.session(), QString(), nullptr);
        // The lookup window must be built without a maximize button.
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QSignalSpy spy(&w, &LookupWindow::chosen);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.firstBox()->setFocus();
        // A window opened with an empty code lists every seeded office before anything is typed.
        QCOMPARE(w.rowCount(), 3);

        // Typing alone narrows the list to 040300, with no Enter and no click on cmdCari.
        QTest::keyClicks(w.firstBox(), QStringLiteral("0403"));
        QCOMPARE(column(w, 0), QStringList{"040300"});
        // Enter in the box must emit nothing, leave the window open and keep the focus in the box.
        QTest::keyClick(w.firstBox(), Qt::Key_Return);
        QCOMPARE(spy.size(), 0);
        QVERIFY(w.isVisible());
        QVERIFY(w.firstBox()->hasFocus());

        // Down moves the focus into the list. Enter there then chooses the selected row, which is
        // 040300, the only row left.
        QTest::keyClick(w.firstBox(), Qt::Key_Down);
        QVERIFY(w.list()->hasFocus());
        QTest::keyClick(w.list(), Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<Values>().value("txtKOD_KPBC"), QStringLiteral("040300"));
        QVERIFY(!w.isVisible());
    }

    void nothingSelectedChoosesNothing()
    {
        TestSession t;
        QVERIFY(t.ok());
        addOffice(t, "040300", "TANJUNG PRIOK", "EDI040300", "KPU TANJUNG PRIOK");
        OfficeLookup w(t.session(), QString(), nullptr);
        QSignalSpy spy(&w, &LookupWindow::chosen);
        w.show();
        // With the selection cleared, selectedRow() reports -1. Then choose() emits nothing and
        // leaves the window open, unlike anEmptyListJustCloses, where the list has no rows at all.
        w.list()->clearSelection();
        QCOMPARE(w.selectedRow(), -1);
        w.choose();
        QCOMPARE(spy.size(), 0);
        QVERIFY(w.isVisible());
    }

    void anEmptyListJustCloses()
    {
        TestSession t;
        QVERIFY(t.ok());
        // "TIDAK ADA" matches no code, so the list opens empty. There, cmdPilih hides the window
        // without emitting chosen.
        OfficeLookup w(t.session(), QStringLiteral("TIDAK ADA"), nullptr);
        QSignalSpy spy(&w, &LookupWindow::chosen);
        w.show();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdPilih")), Qt::LeftButton);
        QCOMPARE(spy.size(), 0);
        QVERIFY(!w.isVisible());
    }

    // The payer lookup opened from the NPWP box keeps the keyboard on its list; what is typed there
    // goes on in the box the lookup was opened with (the identity box, from the NPWP box), and the
    // list follows it as it does in the office lookup's box.
    void typingInTheListFiltersIt_data()
    {
        QTest::addColumn<bool>("payer");
        QTest::addColumn<QString>("name");     // the first box's starting text
        QTest::addColumn<QString>("identity"); // the second's
        QTest::addColumn<QString>("typed");    // typed while the list has the focus
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("rows");
        // The identity box starts with "01" and the list takes "23". The box becomes "0123", and
        // only PT SINAR JAYA's number 012345678901000 contains it.
        QTest::newRow("payer from the NPWP box") << true << ""
                                                 << "01"
                                                 << "23"
                                                 << ""
                                                 << "0123" << QStringList{"PT SINAR JAYA"};
        // The box starts with "019", which alone would match PT SINAR TERANG. The backspace
        // removes the 9 and the 2 makes "012", which only PT SINAR JAYA's number contains.
        QTest::newRow("payer, a mistyped digit taken back") << true << ""
                                                            << "019"
                                                            << "\b2"
                                                            << ""
                                                            << "012" << QStringList{"PT SINAR JAYA"};
        // With both boxes empty, the typed "CV" goes into the name box, and only CV MAJU matches.
        QTest::newRow("payer opened empty") << true << ""
                                            << ""
                                            << "CV"
                                            << "CV"
                                            << "" << QStringList{"CV MAJU"};
        // For the office lookup, the typed "0501" goes into its first box and leaves only 050100.
        QTest::newRow("office") << false << ""
                                << ""
                                << "0501"
                                << "0501"
                                << "" << QStringList{"050100"};
    }

    void typingInTheListFiltersIt()
    {
        QFETCH(bool, payer);
        QFETCH(QString, name);
        QFETCH(QString, identity);
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, rows);
        TestSession t;
        QVERIFY(t.ok());
        // Both payers and offices are seeded, so each kind of lookup has rows that the typing must
        // remove.
        addPayer(t, "PT SINAR JAYA", 5, "012345678901000");
        addPayer(t, "CV MAJU", 3, "3171000000000001");
        addPayer(t, "PT SINAR TERANG", 5, "019999999999000");
        addOffice(t, "040300", "TANJUNG PRIOK", "EDI040300", "KPU TANJUNG PRIOK");
        addOffice(t, "050100", "BELAWAN", "EDI050100", "KPPBC BELAWAN");
        // Both lookups are held through the LookupWindow base, so the same checks run on either.
        // PayerLookup takes a name and an identity, while OfficeLookup takes only a name.
        std::unique_ptr<LookupWindow> w;
        if (payer)
            w = std::make_unique<PayerLookup>(t.session(), name, identity, nullptr);
        else
            w = std::make_unique<OfficeLookup>(t.session(), name, nullptr);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->list()->setFocus();
        QVERIFY(w->list()->hasFocus());

        // The first key reaches the list; the rest go where the focus is then, as a clerk's would.
        for (const QChar c : typed) {
            // A '\b' in the data stands for a backspace. Every other character is sent as its
            // Latin-1 key to whichever widget has the focus at that moment.
            if (c == QLatin1Char('\b'))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }

        QCOMPARE(w->firstBox()->text(), first);
        QCOMPARE(w->secondBox()->text(), second);
        QCOMPARE(column(*w, 0), rows);
    }

    void payerSearchAndChoice()
    {
        TestSession t;
        QVERIFY(t.ok());
        addPayer(t, "PT SINAR JAYA", 5, "012345678901000");
        addPayer(t, "CV MAJU", 3, "3171000000000001");
        addPayer(t, "PT SINAR TERANG", 5, "019999999999000");
        // The name "SINAR" given at construction already lists the two PT payers, in the order
        // JAYA then TERANG.
        PayerLookup w(t.session(), QStringLiteral("SINAR"), QString(), nullptr);
        QCOMPARE(column(w, 0), (QStringList{"PT SINAR JAYA", "PT SINAR TERANG"}));
        QCOMPARE(w.model()->row(0).value(1), QStringLiteral("NPWP"));
        QCOMPARE(w.model()->row(0).value(2), QStringLiteral("01.234.567.8-901.000"));

        // With the name box cleared and the identity box set to "3171", search() leaves only CV
        // MAJU, whose kind 3 is expected to show as "KTP".
        w.firstBox()->clear();
        w.secondBox()->setText(QStringLiteral("3171"));
        w.search();
        QCOMPARE(column(w, 0), QStringList{"CV MAJU"});
        QCOMPARE(w.model()->row(0).value(1), QStringLiteral("KTP"));

        QSignalSpy spy(&w, &LookupWindow::chosen);
        // choose() emits here without any click, so the search has left the single row selected.
        w.choose();
        QCOMPARE(spy.size(), 1);
        const Values v = spy.first().first().value<Values>();
        QCOMPARE(v.value("txtNAM_IM"), QStringLiteral("CV MAJU"));
        QCOMPARE(v.value("txtALA1_IM"), QStringLiteral("JL. MERDEKA 1"));
        QCOMPARE(v.value("txtALA2_IM"), QStringLiteral("JAKARTA"));
        QCOMPARE(v.value("txtKOD_POS"), QStringLiteral("10110"));
        // The NPWP box is only checked to be non-empty, not for its exact text.
        QVERIFY(!v.value("txtNPWP_IM").isEmpty());
    }

    // The account, kind, code and description filters run against the details that TestSession
    // seeds. Column 1 of the result holds the detail code.
    void detailSearch_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("codes");
        // Seeded: 412119 A, B, C (import and export), D (certain goods).
        QTest::newRow("no filter") << "412119"
                                   << "01-IMPOR"
                                   << ""
                                   << "" << QStringList{"A", "B", "C"};
        // A one-character description is ignored, so "L" still lists A, B and C.
        QTest::newRow("one character is no filter") << "412119"
                                                    << "01-IMPOR"
                                                    << ""
                                                    << "L" << QStringList{"A", "B", "C"};
        QTest::newRow("description") << "412119"
                                     << "02-EKSPOR"
                                     << ""
                                     << "bunga" << QStringList{"B"};
        // The spaces around " C " do not stop it from matching detail C.
        QTest::newRow("code") << "412119"
                              << "01-IMPOR"
                              << " C "
                              << "" << QStringList{"C"};
        QTest::newRow("code and description") << "412119"
                                              << "01-IMPOR"
                                              << "A"
                                              << "Bunga" << QStringList();
        // The kind selects which details are listed. The certain-goods kind gives only D, where
        // the import kind gives A, B and C.
        QTest::newRow("certain goods") << "412119"
                                       << "04-BARANG TERTENTU"
                                       << ""
                                       << "" << QStringList{"D"};
        // A kind whose text holds quotes and names no known kind must list nothing.
        QTest::newRow("a kind that is no column") << "412119"
                                                  << "09-IMPOR' OR '1'='1"
                                                  << ""
                                                  << "" << QStringList();
    }

    void detailSearch()
    {
        QFETCH(QString, account);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QStringList, codes);
        TestSession t;
        QVERIFY(t.ok());
        // Every row passes the amount "1.000", because these rows test only the filtering.
        AccountDetailLookup w(t.session(), code, account, kind, QStringLiteral("1.000"), nullptr);
        w.secondBox()->setText(description);
        w.search();
        QCOMPARE(column(w, 1), codes);
    }

    // The 412119 rows expect detail Z in txtDET_P5, with the box emptied when the amount is "0".
    // An empty account expects no emission and one prompted message.
    void detailChoice_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("412119") << "412119"
                                << "25.000" << Values{{"txtDET_P5", "Z"}} << QString();
        QTest::newRow("amount 0 empties the box") << "412119"
                                                  << "0" << Values{{"txtDET_P5", ""}} << QString();
        QTest::newRow("no account") << ""
                                    << "25.000" << Values() << QStringLiteral("Data tidak ada !");
    }

    void detailChoice()
    {
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(Values, values);
        QFETCH(QString, message);
        TestSession t;
        QVERIFY(t.ok());
        // A detail of its own, listed whatever the account, so that the choice is what is tested.
        t.db().exec(QStringLiteral("insert into KOD_DETAKUN (kode, Value, ref, IMPOR) values ('Z', 'Uji', ?, '1')"),
                    {account});
        // The code "Z" narrows the list to the one detail inserted above, which the rowCount check
        // confirms.
        AccountDetailLookup w(t.session(), QStringLiteral("Z"), account, QStringLiteral("01-IMPOR"), amount, nullptr);
        QCOMPARE(w.rowCount(), 1);
        QSignalSpy spy(&w, &LookupWindow::chosen);
        w.show();
        w.choose();
        // An emission is expected only when the row expects values. When it happens, the whole map
        // must match, with no extra boxes.
        QCOMPARE(spy.size(), values.isEmpty() ? 0 : 1);
        if (!values.isEmpty())
            QCOMPARE(spy.first().first().value<Values>(), values);
        // The prompter records the message texts shown during the test. None may appear unless the
        // row names one.
        QCOMPARE(t.prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The window is hidden after choose() in every row, including the one that only prompts.
        QVERIFY(!w.isVisible());
        // detailBox and amountBox map an account to the names of its entry-form boxes. For 411519
        // the detail box is txtDET_P13, and for 423216 the amount box is txtJUM_P15.
        QCOMPARE(ReferenceSearch::detailBox(QStringLiteral("411519")), QStringLiteral("txtDET_P13"));
        QCOMPARE(ReferenceSearch::amountBox(QStringLiteral("423216")), QStringLiteral("txtJUM_P15"));
    }

    void responseHistoryOfASlip()
    {
        TestSession t;
        QVERIFY(t.ok());
        // addSlip returns the slip's identifier, which the print request must carry as its first
        // value.
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                                       {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        const QString ref = QStringLiteral("008010100004120260301");
        const QString insert = QStringLiteral("insert into RESPON (created_date, NOM_REF, TAN_C, WAK_C, TAN_T, WAK_T, "
                                              "JEN_RES, UR_RES1, UR_RES6) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        t.db().exec(insert, {"2026-03-02 09:00:00", ref, "2026-03-02", "08:59", "2026-03-02", "09:00", "110",
                             "ALASAN PENOLAKAN", "X"});
        t.db().exec(insert, {"2026-03-03 10:00:00", ref, "2026-03-03", "09:58", "2026-03-03", "10:00", "100",
                             "SSPCP DITERIMA", ""});
        // This response has a different NOM_REF, so it must not appear in the history of ref. That
        // leaves 2 rows.
        t.db().exec(insert, {"2026-03-04 10:00:00", "00801010000422026030", "2026-03-04", "", "", "", "100", "", ""});

        ResponseHistoryWindow w(t.session(), ref, nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("History Respon"));
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Isi Respon 1"));
        // Row 0 is the response created on 03-03, so the newer response comes first. Row 0 is
        // numbered "1", and each time is TAN_x with WAK_x shown as dd/MM/yyyy HH:mm. JEN_RES 100
        // is expected to show as "Penerimaan".
        QCOMPARE(w.model()->row(0).mid(0, 6),
                 (QStringList{"1", ref, "03/03/2026 09:58", "03/03/2026 10:00", "Penerimaan", "SSPCP DITERIMA"}));
        // JEN_RES 110 is expected to show as "Reject Validasi", and column 10 carries UR_RES6.
        QCOMPARE(w.model()->row(1).value(4), QStringLiteral("Reject Validasi"));
        QCOMPARE(w.model()->row(1).value(10), QStringLiteral("X"));
        // The key of row 1 is expected to be its created_date text with a "2" appended.
        QCOMPARE(w.key(1), QStringLiteral("2026-03-02 09:00:002"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblJumlah"))->text(), QStringLiteral("Ditemukan : 2 Respon"));

        QSignalSpy spy(&w, &ResponseHistoryWindow::responseReportRequested);
        // printChosen works on the list's current index. Here that is row 1, so the request
        // carries that row's response text and its key.
        w.list()->setCurrentIndex(w.model()->index(1, 0));
        w.printChosen();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().value(0).toString(), car);
        QCOMPARE(spy.first().value(1).toString(), QStringLiteral("Reject Validasi"));
        QCOMPARE(spy.first().value(2).toString(), w.key(1));

        // A double click on the empty list says there is nothing to print.
        ResponseHistoryWindow empty(t.session(), QStringLiteral("TIDAK ADA"), nullptr);
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        // A double click on an empty list has no row to print and must prompt exactly once.
        QTest::mouseDClick(empty.list()->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(t.prompter().texts(), QStringList{QStringLiteral("Pilih data terlebihdahulu")});
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
