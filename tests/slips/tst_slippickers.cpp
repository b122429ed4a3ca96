/*
 * Qt Test suite for the payment-slip form logic: the receipt-kind, group and payment-code pickers,
 * the boxes each code shows, the office and payer lookups, the per-box input rules, and one pass
 * through SlipEntry. Each test fills a SlipFormValues, then calls SlipPickers, SlipLookups or
 * SlipFieldRules, and checks the form's texts, list entries and visibility flags. Rows are
 * inserted through the session's database before the code under test reads them. Data-driven tests
 * pair a _data slot that builds a table with a test slot that reads each row through QFETCH.
 */
#include "core/CodeText.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "slips/SlipFieldRules.h"
#include "slips/SlipFormValues.h"
#include "slips/SlipLookups.h"
#include "slips/SlipPickers.h"
#include "support/TestSession.h"

#include <QtTest>

// The receipt-kind, group and payment-code lists, the boxes a code calls for, the lookups and
// the per-box input rules.
class TestSlipPickers : public QObject
{
    Q_OBJECT

private:
    // init replaces this before every test function, so each test works on a new TestSession and
    // its db(), session() and prompter().
    std::unique_ptr<TestSession> m_t;
    // A fixed date keeps month-dependent results stable; for example, the periodic month box shows
    // "03/2026" because this date falls in March 2026.
    const QDate m_today{2026, 3, 1};

    // Reduces each picker entry to its code through CodeText::codePart, so the tests compare code
    // lists without the descriptions; for example, "13- CK-1 Pemesanan Pita Cukai" is expected to
    // give "13".
    static QStringList codes(const QStringList& entries)
    {
        QStringList c;
        for (const QString& e : entries)
            c << CodeText::codePart(e);
        return c;
    }

private slots:
    // QtTest runs this slot before each test function; if the session did not open, QVERIFY fails
    // and ends the test before any query runs.
    void init()
    {
        m_t = std::make_unique<TestSession>();
        QVERIFY(m_t->ok());
    }

    // Adds group 10 with the form flag off, fills the pickers with no kind or code, then switches
    // the kind to "03" and checks that the group and code lists are rebuilt.
    void exciseKindListsExciseGroupsAndCodes()
    {
        // A group without the form flag must not be offered even when it belongs to the kind.
        m_t->db().exec(QStringLiteral("INSERT INTO KODE_GROUP VALUES (10, 10, 'Cukai Lama', '', 0, 0, 1, 0)"));
        SlipFormValues form;
        SlipPickers pickers(m_t->db());
        // Empty kind and code strings make fillPickers choose defaults; the kind text is set and
        // receiptKindChosen is called afterwards, because setting the text alone does not reload
        // the dependent lists.
        pickers.fillPickers(form, QString(), QString(), m_today);
        form.setText(SlipControls::ReceiptKind, QStringLiteral("03- CUKAI"));
        pickers.receiptKindChosen(form, m_today);

        // The inserted 'Cukai Lama' group is missing from this list even though it was added for
        // the excise kind.
        QCOMPARE(form.entries(SlipControls::Group),
                 QStringList({QStringLiteral("4-  Dokumen Cukai"), QStringLiteral("5-  Penagihan"),
                              QStringLiteral("6-  Angsuran"), QStringLiteral("8-  PNBP")}));
        // After a kind change, the first group in the list is selected, and its first payment code
        // is selected too.
        QCOMPARE(form.text(SlipControls::Group), QStringLiteral("4-  Dokumen Cukai"));
        QCOMPARE(codes(form.entries(SlipControls::PaymentCode)),
                 QStringList({"13", "14", "15", "16", "35", "37", "38", "39", "54", "55", "56", "57", "58", "59"}));
        QCOMPARE(form.text(SlipControls::PaymentCode), QStringLiteral("13- CK-1 Pemesanan Pita Cukai"));

        // Group 5 holds codes of other kinds too; only the excise ones are listed.
        form.setText(SlipControls::Group, QStringLiteral("5-  Penagihan"));
        // groupChosen reloads only the code list, keeping the kind filter; group 5 lists ten
        // excise codes and leaves out the codes of other kinds.
        pickers.groupChosen(form, m_today);
        QCOMPARE(codes(form.entries(SlipControls::PaymentCode)),
                 QStringList({"10", "17", "18", "20", "28", "29", "30", "42", "53", "60"}));
    }

    // Giving fillPickers a kind and a code selects all three pickers at once; the group "4-
    // Dokumen Cukai" is reached from code 54, not passed in.
    void shownSlipSelectsItsKindGroupAndCode()
    {
        SlipFormValues form;
        SlipPickers(m_t->db()).fillPickers(form, QStringLiteral("03"), QStringLiteral("54"), m_today);
        QCOMPARE(form.text(SlipControls::ReceiptKind), QStringLiteral("03- CUKAI"));
        // All four receipt kinds stay in the list, even though one is preselected.
        QCOMPARE(form.entries(SlipControls::ReceiptKind).size(), 4);
        QCOMPARE(form.text(SlipControls::Group), QStringLiteral("4-  Dokumen Cukai"));
        QCOMPARE(form.text(SlipControls::PaymentCode), QStringLiteral("54- CK-1 Nomor Pemesanan Panjang"));
        // fillPickers also sets the visibility flags for the selected code, so the document-number
        // box is configured without a separate paymentCodeChosen call.
        QVERIFY(form.visibility.documentNumber);
        QCOMPARE(form.visibility.documentNumberLength, 30);
        // The caption is "Nomor " followed by the group's description; boxesForAPaymentCode checks
        // the same pattern with a different group.
        QCOMPARE(form.visibility.documentNumberCaption, QStringLiteral("Nomor Dokumen Cukai"));
    }

    // With no kind or code, the first group "1-  Dokumen Impor" is shown, and a query checks that
    // each listed code has that group in kode_pembayaran.
    void slipWithoutCodesListsTheCodesOfTheGroupShown()
    {
        SlipFormValues form;
        SlipPickers(m_t->db()).fillPickers(form, QString(), QString(), m_today);
        const QString group = CodeText::codePart(form.text(SlipControls::Group));
        QCOMPARE(form.text(SlipControls::Group), QStringLiteral("1-  Dokumen Impor"));
        const QStringList shown = codes(form.entries(SlipControls::PaymentCode));
        QVERIFY(!shown.isEmpty());
        for (const QString& code : shown)
            QCOMPARE(m_t->db().lookup(QStringLiteral("select KDGROUP from kode_pembayaran where KDDOK=?"), {code}),
                     group);
        // The selected code is the first entry of the list.
        QCOMPARE(form.text(SlipControls::PaymentCode), form.entries(SlipControls::PaymentCode).first());
    }

    // A numberLength of 0 means both the document-number and document-date boxes are hidden, and
    // the number length is then not checked. The same code can give different boxes under
    // different kinds: 54 gets a wide 30-character box under kind 03 but a 6-character box under
    // kind 01.
    void boxesForAPaymentCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("importer");
        QTest::addColumn<int>("numberLength"); // 0: no document-number box
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("periodicCheck");
        QTest::addColumn<bool>("periodicMonth");
        QTest::addColumn<bool>("instalment");
        QTest::newRow("54, excise") << "54"
                                    << "03" << false << false << 30 << true << false << false << false;
        QTest::newRow("55, excise") << "55"
                                    << "03" << false << false << 30 << true << false << false << false;
        QTest::newRow("54, import") << "54"
                                    << "01" << false << false << 6 << false << false << false << false;
        QTest::newRow("6, import") << "6"
                                   << "01" << false << false << 6 << false << false << false << false;
        QTest::newRow("9, instalment") << "9"
                                       << "01" << false << false << 6 << false << false << false << true;
        QTest::newRow("40, long instalment") << "40"
                                             << "03" << false << false << 30 << true << false << false << true;
        QTest::newRow("99") << "99"
                            << "01" << false << false << 30 << true << true << false << false;
        QTest::newRow("99, periodic") << "99"
                                      << "04" << true << false << 30 << true << true << true << false;
        QTest::newRow("1, importer document") << "1"
                                              << "01" << false << true << 0 << false << false << false << false;
        // Code 5 must behave like code 1 (importer boxes, no number box) and not like 55, so the
        // code is matched whole rather than by prefix.
        QTest::newRow("5 is not 55") << "5"
                                     << "01" << false << true << 0 << false << false << false << false;
    }

    // fieldVisibility is static and needs no database; it works from the code, the kind, the group
    // text and whether the periodic box is checked.
    void boxesForAPaymentCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QFETCH(bool, checked);
        QFETCH(bool, importer);
        QFETCH(int, numberLength);
        QFETCH(bool, wide);
        QFETCH(bool, periodicCheck);
        QFETCH(bool, periodicMonth);
        QFETCH(bool, instalment);
        const FieldVisibility v =
            SlipPickers::fieldVisibility(code, kind, QStringLiteral("2-  Penetapan Pabean"), checked);
        QCOMPARE(v.importerBoxes, importer);
        QCOMPARE(v.documentNumber, numberLength > 0);
        QCOMPARE(v.documentDate, numberLength > 0);
        // Only shown boxes have a meaningful length, so the length is compared only when the row
        // expects a box.
        if (numberLength > 0)
            QCOMPARE(v.documentNumberLength, numberLength);
        QCOMPARE(v.documentNumberWide, wide);
        QCOMPARE(v.periodicCheck, periodicCheck);
        QCOMPARE(v.periodicMonth, periodicMonth);
        QCOMPARE(v.instalment, instalment);
        QCOMPARE(v.documentNumberCaption, QStringLiteral("Nomor Penetapan Pabean"));
    }

    // Code 99 shows the periodic check box but keeps the month box hidden until the box is
    // checked.
    void periodicBoxShowsTheCurrentMonth()
    {
        SlipFormValues form;
        form.setText(SlipControls::PaymentCode, QStringLiteral("99- PNBP Lainnya"));
        SlipPickers::paymentCodeChosen(form, m_today);
        QVERIFY(form.visibility.periodicCheck);
        QVERIFY(!form.visibility.periodicMonth);
        // Checking the box shows the month box and fills it from m_today as MM/yyyy: 2026-03-01
        // gives "03/2026".
        SlipPickers::periodicClicked(form, true, m_today);
        QVERIFY(form.visibility.periodicMonth);
        QCOMPARE(form.text(SlipControls::PeriodicMonth), QStringLiteral("03/2026"));

        // Another code hides and empties the month, whatever the check box says.
        form.setText(SlipControls::PaymentCode, QStringLiteral("6- SPTNP"));
        SlipPickers::paymentCodeChosen(form, m_today);
        QVERIFY(!form.visibility.periodicCheck);
        QVERIFY(!form.visibility.periodicMonth);
        QCOMPARE(form.text(SlipControls::PeriodicMonth), QString());
        // With the check box hidden, a click does not bring the month box back.
        SlipPickers::periodicClicked(form, true, m_today);
        QVERIFY(!form.visibility.periodicMonth);
    }

    // Two rows share office code 050100, so that code matches more than one office.
    void officeLookupNeedsExactlyOneOffice()
    {
        Database& db = m_t->db();
        db.exec(QStringLiteral(
            "INSERT INTO KODK VALUES ('2026-01-01', 1, '040300', 'TG PRIOK', 'KPU040300', 'KPU PRIOK')"));
        db.exec(
            QStringLiteral("INSERT INTO KODK VALUES ('2026-01-01', 1, '050100', 'SOETTA', 'KPU050100', 'KPU SOETTA')"));
        db.exec(QStringLiteral(
            "INSERT INTO KODK VALUES ('2026-01-01', 1, '050100', 'SOETTA2', 'KPU050101', 'KPU SOETTA 2')"));
        SlipFormValues form;
        SlipLookups lookups(db);
        form.setText(SlipControls::Office, QStringLiteral("040300"));
        // A single match fills both the visible label and the hidden local name.
        lookups.officeLookup(form);
        QCOMPARE(form.text(SlipControls::OfficeLabel), QStringLiteral("KPU PRIOK"));
        QCOMPARE(form.text(SlipControls::OfficeLocalName), QStringLiteral("TG PRIOK"));

        // An ambiguous or unknown code empties the hidden local name with the label, so the slip
        // never keeps the previous office's name.
        for (const char* code : {"050100", "0403'", "999999"}) {
            // Each pass first loads a valid office so both fields are non-empty, then looks up an
            // ambiguous code, a code containing a quote, and an unknown code. Each of these must
            // blank both fields.
            form.setText(SlipControls::Office, QStringLiteral("040300"));
            lookups.officeLookup(form);
            form.setText(SlipControls::Office, QString::fromLatin1(code));
            lookups.officeLookup(form);
            QCOMPARE(form.text(SlipControls::OfficeLabel), QString());
            QCOMPARE(form.text(SlipControls::OfficeLocalName), QString());
        }
    }

    void payerLookupByNpwp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "013456789012000"
                                << "PT SINAR"
                                << "01.345.678.9-012.000";
        QTest::newRow("display") << "01.345.678.9-012.000"
                                 << "PT SINAR"
                                 << "01.345.678.9-012.000";
        QTest::newRow("unknown") << "099999999999999"
                                 << ""
                                 << "09.999.999.9-999.999";
        QTest::newRow("pattern is no wildcard") << "01%"
                                                << ""
                                                << "";
    }

    void payerLookupByNpwp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // Stores the payer with its NPWP as bare digits, so the "display" row only matches if
        // payerLookup removes the punctuation before searching.
        m_t->db().exec(QStringLiteral("INSERT INTO IDI VALUES ('2026-01-01', 1, 'PT SINAR', '040300', '123456', '', 5, "
                                      "'013456789012000', 'JL. ENGGANO 12', 'JAKARTA UTARA', '14310')"));
        SlipFormValues form;
        form.setText(SlipControls::PayerNpwp, typed);
        SlipLookups(m_t->db()).payerLookup(form);
        QCOMPARE(form.text(QStringLiteral("txtNAM_IM")), name);
        // The registration number is filled only when a payer was found; otherwise it is left
        // empty, like the name.
        QCOMPARE(form.text(QStringLiteral("txtREG_IM")), name.isEmpty() ? QString() : QStringLiteral("123456"));
        if (!shown.isEmpty())
            QCOMPARE(form.text(SlipControls::PayerNpwp), shown);
    }

    // Each row names the event (change, enter or leave), the box, the typed text, the expected
    // text, and whether the value is accepted with which message. Examples: "12a34567" typed in
    // the bank reference keeps digits cut to six, "123456"; leaving it with "41" pads to "000041";
    // the approval number keeps its last six digits; the postal code stops at five digits; times
    // lose their colon on enter and get it back on leave.
    void boxRules_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("reference typed") << "change"
                                         << "txtREF_BANK"
                                         << "12a34567"
                                         << "123456" << true << "";
        QTest::newRow("reference left") << "leave"
                                        << "txtREF_BANK"
                                        << "41"
                                        << "000041" << true << "";
        QTest::newRow("approval number left") << "leave"
                                              << "txtNOM_AP"
                                              << "1234567"
                                              << "234567" << true << "";
        QTest::newRow("postal code") << "change"
                                     << "txtKOD_POS"
                                     << "12345x6"
                                     << "12345" << true << "";
        // Detail box 5 refuses a digit, but detail box 13 keeps a letter, so the rule depends on
        // the line number.
        QTest::newRow("account detail digit") << "change"
                                              << "txtDET_P5"
                                              << "1"
                                              << "" << true << "";
        QTest::newRow("account detail letter") << "change"
                                               << "txtDET_P13"
                                               << "b"
                                               << "b" << true << "";
        QTest::newRow("office code") << "change"
                                     << "txtKOD_KPBC"
                                     << "04a03.00"
                                     << "0403.00" << true << "";
        QTest::newRow("time entered") << "enter"
                                      << "txtWAK_RB"
                                      << "09:05"
                                      << "0905" << true << "";
        QTest::newRow("time left") << "leave"
                                   << "txtWAK_RB"
                                   << "0905"
                                   << "09:05" << true << "";
        QTest::newRow("npwp entered") << "enter"
                                      << "txtNPWP_IM"
                                      << "01.234.567.8-901.000"
                                      << "012345678901000" << true << "";
        // A six-digit date is expanded on leave: "010203" becomes "01-02-2003". Four digits are
        // refused and keep the typed text.
        QTest::newRow("date left") << "leave"
                                   << "txtTAN_RB"
                                   << "010203"
                                   << "01-02-2003" << true << "";
        QTest::newRow("date too short") << "leave"
                                        << "txtTAN_RB"
                                        << "3102"
                                        << "3102" << false << "Invalid date";
        // Month 13 is refused with a message of its own, which includes the surrounding spaces.
        QTest::newRow("document date month") << "leave"
                                             << "txxT_SPKBM"
                                             << "01132020"
                                             << "01132020" << false << " Format Data dd/MM/yyyy ";
        // Levy amounts drop stray characters while typing and are grouped in thousands with dots
        // on leave: "1500000" becomes "1.500.000".
        QTest::newRow("levy typed") << "change"
                                    << "txtJUM_P3"
                                    << "1.5x00"
                                    << "1.500" << true << "";
        QTest::newRow("levy left") << "leave"
                                   << "txtJUM_P3"
                                   << "1500000"
                                   << "1.500.000" << true << "";
    }

    // The event string picks one of the three static rule functions. This table passes 0 as the
    // third argument of changed; the other tests pass the text's length.
    void boxRules()
    {
        QFETCH(QString, event);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        const SlipFieldRules::Outcome o = event == QLatin1String("change")  ? SlipFieldRules::changed(control, text, 0)
                                          : event == QLatin1String("enter") ? SlipFieldRules::entered(control, text)
                                                                            : SlipFieldRules::left(control, text);
        QCOMPARE(o.text, result);
        QCOMPARE(o.accepted, accepted);
        QCOMPARE(o.message, message);
    }

    // Levy boxes report a maxLength of 15 for "5", -1 for "1.500" and 19 after leaving. Leaving
    // txtNTB sends the focus to the office box.
    void levyBoxLengthAndLookupWindows()
    {
        QCOMPARE(SlipFieldRules::changed(QStringLiteral("txtJUM_P1"), QStringLiteral("5"), 1).maxLength, 15);
        QCOMPARE(SlipFieldRules::changed(QStringLiteral("txtJUM_P1"), QStringLiteral("1.500"), 5).maxLength, -1);
        QCOMPARE(SlipFieldRules::left(QStringLiteral("txtJUM_P1"), QStringLiteral("1500")).maxLength, 19);
        QCOMPARE(SlipFieldRules::left(QStringLiteral("txtNTB"), QStringLiteral("X")).focus, SlipControls::Office);
    }

    // F1 opens the box's lookup with the box's text in the search box it belongs to.
    void lookupWindowsOnF1_data()
    {
        // The window is stored as an int so that 0 can stand for a box without a lookup. Office
        // text goes to the first search field. A taxpayer number goes to the second field,
        // stripped of the leading space, dots and dash. Detail box 13 also carries the account
        // number of its line.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const int offices = int(SlipFieldRules::LookupWindow::Offices);
        const int importers = int(SlipFieldRules::LookupWindow::Importers);
        const int details = int(SlipFieldRules::LookupWindow::AccountDetails);
        QTest::newRow("office code") << "txtKOD_KPBC"
                                     << "0403" << offices << ""
                                     << "0403"
                                     << "";
        QTest::newRow("taxpayer number as typed") << "txtNPWP_IM"
                                                  << "0123456789" << importers << ""
                                                  << ""
                                                  << "0123456789";
        QTest::newRow("taxpayer number with points") << "txtNPWP_IM"
                                                     << " 01.234.567.8-901.000" << importers << ""
                                                     << ""
                                                     << "012345678901000";
        QTest::newRow("empty taxpayer box lists everyone") << "txtNPWP_IM"
                                                           << "" << importers << ""
                                                           << ""
                                                           << "";
        QTest::newRow("detail of line 13") << "txtDET_P13"
                                           << "B" << details << "411519"
                                           << "B"
                                           << "";
        QTest::newRow("box without a lookup") << "txtNAM_IM"
                                              << "PT X" << 0 << ""
                                              << ""
                                              << "";
    }
    // lookupOnF1 only works out which window opens and what it is seeded with; no database is
    // involved.
    void lookupWindowsOnF1()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, window);
        QFETCH(QString, account);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const SlipFieldRules::Lookup lookup = SlipFieldRules::lookupOnF1(control, text);
        QCOMPARE(int(lookup.window), window);
        QCOMPARE(lookup.account, account);
        QCOMPARE(lookup.first, first);
        QCOMPARE(lookup.second, second);
    }

    // Runs the same rules through SlipEntry. fieldChanged on the office runs the office lookup.
    // fieldLeft on levy 16 copies the payer's NPWP into txtNPWP16, sets the total to "5.000" and
    // writes it in words.
    void leavingBoxesRunsTheirLookups()
    {
        m_t->db().exec(QStringLiteral(
            "INSERT INTO KODK VALUES ('2026-01-01', 1, '040300', 'TG PRIOK', 'KPU040300', 'KPU PRIOK')"));
        SlipEntry entry(m_t->session());
        entry.values().setText(SlipControls::PayerNpwp, QStringLiteral("01.234.567.8-901.000"));
        entry.fieldChanged(SlipControls::Office, QStringLiteral("040300"), 6);
        QCOMPARE(entry.values().text(SlipControls::OfficeLabel), QStringLiteral("KPU PRIOK"));
        entry.fieldLeft(SlipControls::levy(16), QStringLiteral("5000"));
        QCOMPARE(entry.values().text(QStringLiteral("txtNPWP16")), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(entry.values().text(SlipControls::Total), QStringLiteral("5.000"));
        QCOMPARE(entry.values().text(SlipControls::Words), QStringLiteral("Lima Ribu Rupiah"));

        // A refused value is returned to the caller and its message is also passed to the
        // session's prompter, so the last prompt shows "Invalid date".
        const SlipFieldRules::Outcome refused = entry.fieldLeft(SlipControls::ReceiptDate, QStringLiteral("3102"));
        QVERIFY(!refused.accepted);
        QCOMPARE(m_t->prompter().last().text, QStringLiteral("Invalid date"));
    }
};

// QTEST_GUILESS_MAIN runs the suite without a GUI application; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSlipPickers)
#include "tst_slippickers.moc"
