/*
 * Checks SlipBinding, which turns the entry form's box texts into slip columns on save and column
 * values back into box texts on show. It also checks LevyAmounts' per-line and total handling. The
 * pure conversions (saveValue, loadText, clearForm, kindOf, lockable) are called statically.
 * saveRecord and showRecord need a binding built from the session's database and clock, because
 * they look up offices and settings and fill today's date and time. Cases go form to record,
 * record to form, or both in turn, and compare single columns or boxes.
 */
#include "core/CodeText.h"
#include "db/Statement.h"
#include "slips/LevyAmounts.h"
#include "slips/SlipBinding.h"
#include "slips/SlipControls.h"
#include "slips/SlipFormValues.h"
#include "slips/SlipRecord.h"
#include "support/TestSession.h"

#include <QtTest>

// How boxes and columns turn into each other when a slip is shown and saved.
class TestSlipBinding : public QObject
{
    Q_OBJECT

private:
    // A fresh session per test, made in init, so rows and settings added by one test never reach
    // the next.
    std::unique_ptr<TestSession> m_t;

    // A new binding on each call, built on the session's database and fixed clock.
    SlipBinding binding() { return SlipBinding(m_t->db(), m_t->clock()); }

    SlipRecord stored(const QVariantMap& values)
    {
        // The slip is stored through the session and read back by its rowid. The record then holds
        // the columns as the table gives them, defaults included.
        const QString car = m_t->addSlip(values);
        const qint64 rowid =
            m_t->db().scalar(QStringLiteral("SELECT rowid FROM SSPCP WHERE CAR=?"), {car}).toLongLong();
        return SlipRecord::read(m_t->db(), rowid);
    }

    // A form as the window would hand it over for a slip of the given payment code entry.
    static SlipFormValues formFor(const QString& paymentEntry)
    {
        // ReceiptKind, Identity and PaymentCode take list entries of the form 'code- label'. The
        // code part is what the save stores, e.g. 5 from '5- NPWP'.
        SlipFormValues v;
        v.setText(SlipControls::ReceiptKind, QStringLiteral("01- IMPOR"));
        v.setText(SlipControls::Identity, QStringLiteral("5- NPWP"));
        v.setText(SlipControls::PaymentCode, paymentEntry);
        v.setText(SlipControls::TaxMonth, QStringLiteral("3-MARET"));
        v.setText(SlipControls::TaxYear, QStringLiteral("2025"));
        v.setText(SlipControls::DocumentNumber, QStringLiteral("123456"));
        v.setText(SlipControls::DocumentDate, QStringLiteral("01-02-2026"));
        // All approval boxes are filled, so a payment code that drops them shows up as null
        // columns rather than as empty input.
        for (const char* box : {"txtKOD_IM", "txtREG_IM", "txtNOM_AP"})
            v.setText(QString::fromLatin1(box), QStringLiteral("111111"));
        v.setText(QStringLiteral("txtTAN_AP"), QStringLiteral("20260101"));
        // The instalment is filled for every code; only code 9 keeps it.
        v.setText(SlipControls::Instalment, QStringLiteral("03"));
        return v;
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TestSession>();
        QVERIFY(m_t->ok());
    }

    void boxTextSavesAs_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        // Amounts use '.' as the thousands separator, so '1.500.000' saves as 1500000.0. An empty
        // amount saves as 0.0, not as null.
        QTest::newRow("grouped amount") << "JUM_P1"
                                        << "1.500.000" << QVariant(1500000.0);
        QTest::newRow("empty amount") << "JUM_P2"
                                      << "" << QVariant(0.0);
        // A date that does not exist saves as null. Both '/' and '-' separators are read, and
        // 29-02-2024 is real because 2024 is a leap year.
        QTest::newRow("31 February") << "TAN_RB"
                                     << "31/02/2024" << QVariant();
        QTest::newRow("29 February of a leap year") << "TAN_RB"
                                                    << "29-02-2024" << QVariant(QDate(2024, 2, 29));
        QTest::newRow("no date") << "TAN_RB"
                                 << "abc" << QVariant();
        // Text is trimmed and upper-cased, then cut to the column's width: 60 letters become 50
        // for NAM_IM.
        QTest::newRow("lower case, blanks") << "NAM_IM"
                                            << "  pt maju jaya  " << QVariant(QStringLiteral("PT MAJU JAYA"));
        QTest::newRow("longer than the column")
            << "NAM_IM" << QString(60, QLatin1Char('a')) << QVariant(QString(50, QLatin1Char('A')));
        // The leading blanks are removed before the width applies, so '  000041' keeps all six
        // digits.
        QTest::newRow("blanks do not take the width") << "REF_BANK"
                                                      << "  000041" << QVariant(QStringLiteral("000041"));
        // A column with no width keeps all 80 characters, only upper-cased.
        QTest::newRow("text without width")
            << "NAM_KPBC" << QString(80, QLatin1Char('x')) << QVariant(QString(80, QLatin1Char('X')));
    }

    void boxTextSavesAs()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const QVariant saved = SlipBinding::saveValue(column, text);
        // Nullness is compared first; a value comparison follows only when a value is expected.
        QCOMPARE(saved.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(saved, expected);
    }

    void storedValueShowsAs_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Amounts show grouped with '.' and dates show as dd/MM/yyyy. A date with a time loses the
        // time: '2026-03-01 09:10:00' shows as 01/03/2026.
        QTest::newRow("amount") << "JUM_P16" << QVariant(1234567.0) << "1.234.567";
        QTest::newRow("date") << "TAN_RB" << QVariant(QStringLiteral("2026-03-01")) << "01/03/2026";
        QTest::newRow("date and time") << "TGL_EDIFACT" << QVariant(QStringLiteral("2026-03-01 09:10:00"))
                                       << "01/03/2026";
        // A null amount shows as an empty box, not as '0'.
        QTest::newRow("null amount") << "TOT" << QVariant() << "";
        QTest::newRow("text") << "NAM_IM" << QVariant(QStringLiteral("PT A")) << "PT A";
    }

    void storedValueShowsAs()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(SlipBinding::loadText(column, value), expected);
    }

    void basisDocumentFollowsThePaymentCode_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("documentNumber");
        QTest::addColumn<bool>("instalment");
        // Code 1 drops the document number and date and keeps the four approval columns. Codes 6
        // and 9 do the reverse, and only 9 keeps the instalment.
        QTest::newRow("importer code 1") << "1- PIB" << false << false;
        QTest::newRow("document code 6") << "6- SPTNP" << true << false;
        QTest::newRow("document and instalment code 9") << "9- Angsuran SPTNP" << true << true;
    }

    void basisDocumentFollowsThePaymentCode()
    {
        QFETCH(QString, payment);
        QFETCH(bool, documentNumber);
        QFETCH(bool, instalment);
        SlipRecord record;
        // saveRecord writes into the passed record, so an empty one shows exactly which columns
        // this save sets or nulls.
        binding().saveRecord(formFor(payment), record);
        QCOMPARE(record.value(QStringLiteral("N_SPKBM")).isNull(), !documentNumber);
        // The document date typed as 01-02-2026 saves as 1 February 2026.
        QCOMPARE(record.value(QStringLiteral("T_SPKBM")), documentNumber ? QVariant(QDate(2026, 2, 1)) : QVariant());
        for (const char* column : {"KOD_IM", "REG_IM", "TAN_AP", "NOM_AP"})
            QCOMPARE(record.value(QString::fromLatin1(column)).isNull(), documentNumber);
        QCOMPARE(record.value(QStringLiteral("UR_CICIL")), instalment ? QVariant(QStringLiteral("03")) : QVariant());
        // TAN_C comes from the session clock's today, 1 March 2026, not from any box.
        QCOMPARE(record.value(QStringLiteral("TAN_C")), QVariant(QDate(2026, 3, 1)));
        // KOD_P is the number before '- ' in the entry, e.g. 9 from '9- Angsuran SPTNP'.
        QCOMPARE(record.value(QStringLiteral("KOD_P")).toInt(), CodeText::codePart(payment).toInt());
    }

    void explicitFieldsOfASave()
    {
        SlipFormValues form = formFor(QStringLiteral("99- PNBP Lainnya"));
        form.setPeriodicChecked(true);
        form.setText(SlipControls::PeriodicMonth, QStringLiteral("02/2026"));
        form.setText(SlipControls::PayerNpwp, QStringLiteral("01.234.567.8-901.000"));
        form.setText(SlipControls::OfficeLabel, QStringLiteral("KPU TANJUNG PRIOK"));
        form.setText(SlipControls::Office, QStringLiteral("040300"));
        // Office 040300 gets this row. Its fifth value, KPU040300, is what NOM_KPBC is saved as
        // below.
        m_t->db().exec(
            QStringLiteral("INSERT INTO KODK VALUES ('2026-01-01', 1, '040300', 'TG PRIOK', 'KPU040300', 'X')"));
        SlipRecord record;
        // A record that is READY before the save must come back as EDIT.
        record.setValue(QStringLiteral("TRA"), QStringLiteral("READY"));
        binding().saveRecord(form, record);

        // The periodic month '02/2026' is saved without its slash, as '022026'.
        QCOMPARE(record.value(QStringLiteral("PNBP_Terutang")), QVariant(QStringLiteral("022026")));
        // formFor's tax month '3-MARET' and year 2025 give 1 March 2025.
        QCOMPARE(record.value(QStringLiteral("TMAS_PAJ")), QVariant(QDate(2025, 3, 1)));
        // With tax month 3, MAR holds -1 and the other month columns listed below hold 0.
        QCOMPARE(record.value(QStringLiteral("MAR")), QVariant(-1));
        for (const char* month : {"JAN", "PEB", "APR", "DES"})
            QCOMPARE(record.value(QString::fromLatin1(month)), QVariant(0));
        QCOMPARE(record.value(QStringLiteral("TRA")), QVariant(QStringLiteral("EDIT")));
        QCOMPARE(record.value(QStringLiteral("NPWP_IM")), QVariant(QStringLiteral("012345678901000")));
        QCOMPARE(record.value(QStringLiteral("KET_KPBC")), QVariant(QStringLiteral("KPU TANJUNG PRIOK")));
        QCOMPARE(record.value(QStringLiteral("NOM_KPBC")), QVariant(QStringLiteral("KPU040300")));
        // JENPENNEG and KOD_ID are the code parts of '01- IMPOR' and '5- NPWP'. KOD_ID is saved as
        // a 64-bit integer.
        QCOMPARE(record.value(QStringLiteral("JENPENNEG")), QVariant(QStringLiteral("01")));
        QCOMPARE(record.value(QStringLiteral("KOD_ID")), QVariant(qlonglong(5)));
        // WAK_C is the clock's current time, 09:05, as hh:mm.
        QCOMPARE(record.value(QStringLiteral("WAK_C")), QVariant(QStringLiteral("09:05")));

        // Unchecking the periodic box saves an empty string over the earlier month, not a null.
        form.setPeriodicChecked(false);
        binding().saveRecord(form, record);
        QCOMPARE(record.value(QStringLiteral("PNBP_Terutang")), QVariant(QString()));
    }

    void showRecordOfASparseRow()
    {
        // No identity kind, no tax period, no periodic month: the defaults show.
        const SlipRecord row = stored({{QStringLiteral("KOD_ID"), QVariant()},
                                       {QStringLiteral("TMAS_PAJ"), QVariant()},
                                       {QStringLiteral("NPWP16"), QStringLiteral("012345678901000")},
                                       {QStringLiteral("JUM_P1"), 1500000.0}});
        // The treasury name box is filled from this setting. The setting is written before
        // showRecord reads it.
        m_t->setSetting(QStringLiteral("kpkn_name"), QStringLiteral("KPPN JAKARTA II"));
        SlipFormValues form;
        // 3 and 7 are the position and the count that make the page label 'Halaman 3 dari 7'.
        binding().showRecord(row, form, 3, 7);
        QCOMPARE(form.text(SlipControls::Identity), QStringLiteral("5- NPWP"));
        // The identity list always holds six entries, and a null KOD_ID selects entry 5.
        QCOMPARE(form.entries(SlipControls::Identity).size(), 6);
        // With no tax period, month 3 and year 2026 are taken from the clock's today.
        QCOMPARE(form.text(SlipControls::TaxMonth), QStringLiteral("3-MARET"));
        QCOMPARE(form.text(SlipControls::TaxYear), QStringLiteral("2026"));
        // With no periodic month, the check is off and both the check and the month box are
        // hidden.
        QVERIFY(!form.periodicChecked());
        QVERIFY(!form.visibility.periodicCheck);
        QVERIFY(!form.visibility.periodicMonth);
        QCOMPARE(form.text(SlipControls::PageLabel), QStringLiteral("Halaman 3 dari 7"));
        // NPWP16 is stored as 15 digits and shown grouped with dots and a dash.
        QCOMPARE(form.text(QStringLiteral("txtNPWP16")), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(form.text(SlipControls::levy(1)), QStringLiteral("1.500.000"));
        QCOMPARE(form.text(SlipControls::TreasuryName), QStringLiteral("KPPN JAKARTA II"));
        // The row's default receipt date shows in the document date box in dd-MM-yyyy form.
        QCOMPARE(form.text(SlipControls::DocumentDate), QStringLiteral("01-03-2026"));
    }

    void aPeriodicPaymentShowsItsOwnMonth()
    {
        // Code 99 with JENPENNEG '01' and a stored month: this combination shows the periodic
        // check, ticked, and its month box.
        const SlipRecord row = stored({{QStringLiteral("KOD_P"), 99},
                                       {QStringLiteral("JENPENNEG"), QStringLiteral("01")},
                                       {QStringLiteral("PNBP_Terutang"), QStringLiteral("112025")},
                                       {QStringLiteral("Unt_KPPN"), QStringLiteral("KPPN MEDAN")}});
        SlipFormValues form;
        binding().showRecord(row, form, 1, 1);
        QVERIFY(form.periodicChecked());
        QVERIFY(form.visibility.periodicCheck);
        QVERIFY(form.visibility.periodicMonth);
        // The stored '112025' shows as stored, and the save below keeps it unchanged because it
        // has no slash to strip.
        QCOMPARE(form.text(SlipControls::PeriodicMonth), QStringLiteral("112025"));
        QCOMPARE(form.text(SlipControls::TreasuryName), QStringLiteral("KPPN MEDAN"));

        // Saved into a copy of the row, so the original stays available for comparison.
        SlipRecord saved = row;
        binding().saveRecord(form, saved);
        QCOMPARE(saved.value(QStringLiteral("PNBP_Terutang")), QVariant(QStringLiteral("112025")));
    }

    void showingAndSavingUnchangedKeepsTheSlip()
    {
        // A code-6 slip with dates, an amount, a date-time and an identity kind, so that every
        // kind of conversion runs both ways.
        const SlipRecord row = stored({{QStringLiteral("KOD_P"), 6},
                                       {QStringLiteral("JENPENNEG"), QStringLiteral("01")},
                                       {QStringLiteral("N_SPKBM"), QStringLiteral("654321")},
                                       {QStringLiteral("T_SPKBM"), QStringLiteral("2026-02-20")},
                                       {QStringLiteral("JUM_P16"), 1234567.0},
                                       {QStringLiteral("TMAS_PAJ"), QStringLiteral("2025-11-01")},
                                       {QStringLiteral("TGL_EDIFACT"), QStringLiteral("2026-03-01 09:10:00")},
                                       {QStringLiteral("KOD_ID"), 3},
                                       {QStringLiteral("KET_KPBC"), QStringLiteral("KPU A")}});
        SlipFormValues form;
        binding().showRecord(row, form, 1, 1);
        SlipRecord saved = row;
        binding().saveRecord(form, saved);
        // Text columns must come back byte for byte after a show and a save.
        for (const char* column : {"KOD_BANK", "LOK_BANK", "REF_BANK", "CAR", "NAM_IM", "NPWP_IM", "KOD_KPBC",
                                   "N_SPKBM", "KET_KPBC", "JENPENNEG", "TGL_EDIFACT"})
            QCOMPARE(saved.text(QString::fromLatin1(column)), row.text(QString::fromLatin1(column)));
        // The amount makes the trip 1234567.0 to '1.234.567' and back.
        QCOMPARE(saved.value(QStringLiteral("JUM_P16")).toDouble(), 1234567.0);
        QCOMPARE(saved.value(QStringLiteral("TAN_RB")), row.value(QStringLiteral("TAN_RB")));
        // Stored ISO text comes back as a QDate of the same day, e.g. '2026-02-20' becomes 20
        // February 2026.
        QCOMPARE(saved.value(QStringLiteral("T_SPKBM")), QVariant(QDate(2026, 2, 20)));
        QCOMPARE(saved.value(QStringLiteral("TMAS_PAJ")), QVariant(QDate(2025, 11, 1)));
        QCOMPARE(saved.value(QStringLiteral("NOP")), QVariant(-1));
        // The code columns survive through their list entries, so KOD_P 6 and KOD_ID 3 are the
        // same after the trip.
        QCOMPARE(saved.value(QStringLiteral("KOD_P")).toInt(), 6);
        QCOMPARE(saved.value(QStringLiteral("KOD_ID")).toInt(), 3);
    }

    void clearFormLeavesLevyAmountsAtZero()
    {
        SlipFormValues form;
        form.setText(SlipControls::levy(7), QStringLiteral("5.000"));
        form.setText(QStringLiteral("txtNAM_IM"), QStringLiteral("PT A"));
        form.setText(SlipControls::Total, QStringLiteral("5.000"));
        form.setText(SlipControls::TaxYear, QStringLiteral("2026"));
        // Levy boxes read '0' afterwards, whether they were typed in (7) or not (23). Other boxes
        // empty, but the tax year is kept.
        SlipBinding::clearForm(form);
        QCOMPARE(form.text(SlipControls::levy(7)), QStringLiteral("0"));
        QCOMPARE(form.text(SlipControls::levy(23)), QStringLiteral("0"));
        QCOMPARE(form.text(QStringLiteral("txtNAM_IM")), QString());
        QCOMPARE(form.text(SlipControls::Total), QString());
        QCOMPARE(form.text(SlipControls::TaxYear), QStringLiteral("2026"));
    }

    void bindingTableMatchesTheSchema()
    {
        // Every bound column is one the slip table really has, so no box is silently unbound.
        QStringList columns;
        // Names are upper-cased on both sides, so a bound column matches whatever case the table
        // reports.
        for (const QString& c : m_t->db().columns(QStringLiteral("SSPCP")))
            columns << c.toUpper();
        for (const SlipBinding::Control& c : SlipBinding::controls()) {
            // kindOf looked up by name must agree with each table entry's own kind.
            QCOMPARE(SlipBinding::kindOf(c.name), c.kind);
            // A control with an empty column is bound to nothing and is skipped.
            if (!c.column.isEmpty())
                QVERIFY2(columns.contains(c.column.toUpper()), qPrintable(c.name));
        }
        // lockable decides by the control's name: 'txxTHN_PAJ' can be locked, 'tstCabang' cannot.
        QVERIFY(SlipBinding::lockable(QStringLiteral("txxTHN_PAJ")));
        QVERIFY(!SlipBinding::lockable(QStringLiteral("tstCabang")));
    }

    void levyLinesFillTheTaxpayerNumber_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("npwp");
        // An amount above zero copies the payer NPWP into the line's own NPWP box. '0' or empty
        // clears that box, and a grouped '1.000' counts as paid.
        QTest::newRow("16 paid") << 16 << "5000"
                                 << "01.234.567.8-901.000";
        QTest::newRow("16 cleared") << 16 << "0"
                                    << "";
        QTest::newRow("18 empty") << 18 << ""
                                  << "";
        QTest::newRow("19 paid") << 19 << "1.000"
                                 << "01.234.567.8-901.000";
    }

    void levyLinesFillTheTaxpayerNumber()
    {
        QFETCH(int, line);
        QFETCH(QString, amount);
        QFETCH(QString, npwp);
        SlipFormValues form;
        form.setText(SlipControls::PayerNpwp, QStringLiteral("01.234.567.8-901.000"));
        // The line's NPWP box starts with '99', so both the overwrite and the clearing are
        // visible.
        form.setText(QStringLiteral("txtNPWP%1").arg(line), QStringLiteral("99"));
        form.setText(SlipControls::levy(line), amount);
        LevyAmounts::levyLeft(form, line);
        QCOMPARE(form.text(QStringLiteral("txtNPWP%1").arg(line)), npwp);
    }

    void totalAndWords()
    {
        SlipFormValues form;
        form.setText(SlipControls::levy(1), QStringLiteral("1500"));
        // levyLeft also regroups the typed '1500' as '1.500'.
        LevyAmounts::levyLeft(form, 1);
        QCOMPARE(form.text(SlipControls::levy(1)), QStringLiteral("1.500"));
        form.setText(SlipControls::levy(23), QStringLiteral("5.000"));
        // 1.500 plus 5.000 gives 6.500 in Total, and Words holds that total spelled out.
        LevyAmounts::recomputeTotal(form);
        QCOMPARE(form.text(SlipControls::Total), QStringLiteral("6.500"));
        QCOMPARE(form.text(SlipControls::Words), QStringLiteral("Enam Ribu Lima Ratus Rupiah"));
    }
};

QTEST_GUILESS_MAIN(TestSlipBinding)
#include "tst_slipbinding.moc"
