/*
 * Drives SlipEntry, the logic behind the slip entry form, against a real database on each engine
 * BothEngines supplies. Each test calls OpenForm or FromList, then newRecord, the form values,
 * saveFields, Undo or copyField. It checks the SSPCP and log_sspcp rows, the No_sspcp counter
 * setting and the prompter's messages. A save takes its reference from the shared counter. A
 * refused, failed or undone save leaves the table, the log and the counter as they were.
 * SlipValidator, ResponseHistory and SlipEditRule are also checked directly on records and values.
 */
#include "core/ReferenceCounter.h"
#include "core/Settings.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "slips/ResponseHistory.h"
#include "slips/SlipControls.h"
#include "slips/SlipEditRule.h"
#include "slips/SlipEntry.h"
#include "slips/SlipNumbering.h"
#include "slips/SlipValidator.h"
#include "support/BothEngines.h"
#include "support/SecondWorkstation.h"

#include <QFile>
#include <QtTest>

// New, save, undo, validation and copy of the entry form's logic on a real database: the encrypted
// file, then a server (every test runs on both).
class TestSlipEntry : public QObject
{
    Q_OBJECT

private:
    // A fresh session per test, built in init for the current engine row.
    std::unique_ptr<TestSession> m_t;

    Database& db() { return m_t->db(); }
    // Reads through Settings on each call, so a value the entry has just written shows at once.
    QString setting(const QString& id) { return Settings(db()).value(id); }
    // The table name is put into the SQL as text, so only names written in the code are passed.
    int rows(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    // Fills what a complete import slip of payment code 1 needs, over what newRecord proposed.
    static void fillComplete(SlipFormValues& v)
    {
        // Office 040300 matches the KODK row that init inserts.
        v.setText(SlipControls::Office, QStringLiteral("040300"));
        v.setText(SlipControls::OfficeLabel, QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"));
        v.setText(SlipControls::PayerNpwp, QStringLiteral("01.234.567.8-901.000"));
        // Lower case on purpose: the save must store the name upper-cased.
        v.setText(QStringLiteral("txtNAM_IM"), QStringLiteral("pt contoh makmur"));
        v.setText(QStringLiteral("txtALA1_IM"), QStringLiteral("JL. ENGGANO 12"));
        v.setText(QStringLiteral("txtKOD_IM"), QStringLiteral("040300"));
        v.setText(QStringLiteral("txtREG_IM"), QStringLiteral("123456"));
        v.setText(QStringLiteral("txtTAN_AP"), QStringLiteral("20260215"));
        v.setText(QStringLiteral("txtNOM_AP"), QStringLiteral("654321"));
        v.setText(SlipControls::levy(1), QStringLiteral("1.500.000"));
        // An NTB is filled so that the slip validates as READY.
        v.setText(SlipControls::Ntb, QStringLiteral("NTB0001"));
    }

    // The rule of 50 dashes that closes every validation report before its status line.
    static QString dashes() { return QString(50, QLatin1Char('-')); }

private slots:
    void initTestCase_data() { BothEngines::addRows(); }

    void init()
    {
        PABEKA_REQUIRE_ENGINE();
        m_t = std::make_unique<TestSession>(BothEngines::current());
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        // Bank code, location and counter make up every reference and CAR below. For example, 008,
        // 0101 and 000041 on 1 March 2026 give CAR 008010100004101032026.
        m_t->setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        m_t->setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        m_t->setSetting(QStringLiteral("No_sspcp"), QStringLiteral("41"));
        m_t->setSetting(QStringLiteral("pnbp"), QStringLiteral("25000"));
        // The office row lets a save look up the office that fillComplete names.
        db().exec(QStringLiteral("INSERT INTO KODK VALUES ('2026-01-01', 1, '040300', 'TG PRIOK', 'KPU040300', "
                                 "'KPU BEA DAN CUKAI TANJUNG PRIOK')"));
        // A real user, so each log row can name the slip's creator.
        m_t->session().userId = m_t->addUser(QStringLiteral("maker"), QStringLiteral("x"), QStringLiteral("Maker"),
                                             QStringLiteral("Siti Maker"));
    }

    // Past 999999 the reference stays six digits: the counter starts again at 1, and a number a
    // slip already has on the receipt date is passed over.
    void referencesStaySixDigitsAndSkipNumbersInUse_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QStringList>("usedToday");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("counterAfterSave");
        // After 999999 the counter starts again at 1. A counter of 1000000 proposes 000001 and
        // leaves 2 after the save.
        QTest::newRow("ordinary") << "41" << QStringList{} << "000041"
                                  << "42";
        QTest::newRow("the last number") << "999999" << QStringList{} << "999999"
                                         << "1";
        QTest::newRow("past the last number") << "1000000" << QStringList{} << "000001"
                                              << "2";
        // An empty counter setting starts at 1.
        QTest::newRow("empty setting") << "" << QStringList{} << "000001"
                                       << "2";
        // From 999998, the numbers 999998, 999999 and 000001 are already used today. The proposal
        // wraps past them to 000002, and the counter ends at 3.
        QTest::newRow("numbers in use today") << "999998" << QStringList{"999998", "999999", "000001"} << "000002"
                                              << "3";
    }

    void referencesStaySixDigitsAndSkipNumbersInUse()
    {
        QFETCH(QString, counter);
        QFETCH(QStringList, usedToday);
        QFETCH(QString, proposed);
        QFETCH(QString, counterAfterSave);
        m_t->setSetting(QStringLiteral("No_sspcp"), counter);
        // Each used number is stored with today's receipt date, which is what makes it count as
        // taken.
        for (const QString& used : usedToday)
            QVERIFY(
                !m_t->addSlip({{QStringLiteral("REF_BANK"), used}, {QStringLiteral("TAN_RB"), m_t->clock().today()}})
                     .isEmpty());
        // The same numbers on another day do not count.
        QVERIFY(!m_t->addSlip({{QStringLiteral("REF_BANK"), proposed},
                               {QStringLiteral("TAN_RB"), m_t->clock().today().addDays(-1)}})
                     .isEmpty());
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        entry.newRecord();
        QCOMPARE(entry.values().text(SlipControls::Reference), proposed);
        fillComplete(entry.values());
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(setting(QStringLiteral("No_sspcp")), counterAfterSave);
        // SSPCP_COUNT counts every row: the numbers used today, the slip from yesterday and the
        // one just saved.
        QCOMPARE(db().lookup(QStringLiteral("SELECT n FROM SSPCP_COUNT")), QString::number(usedToday.size() + 2));
        // TopRs holds the same rows as the count.
        QCOMPARE(entry.TopRs().count(), int(usedToday.size()) + 2);
    }

    // A response names its slip by bank code, location, reference and receipt date; the slip is
    // found by that date, whatever the table holds besides.
    void responseReferenceFindsItsSlip_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("found");
        // The reference is bank code, location, six-digit number and receipt date as yyyyMMdd:
        // 008, 0101, 000041 and 20260301.
        QTest::newRow("its slip") << "008010100004120260301" << 1;
        QTest::newRow("same number, another day") << "008010100004120260302" << 0;
        QTest::newRow("another number") << "008010100004220260301" << 0;
        // Without the date part, or when empty, the reference matches no slip.
        QTest::newRow("no date") << "0080101000041" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void responseReferenceFindsItsSlip()
    {
        QFETCH(QString, reference);
        QFETCH(int, found);
        const QString car = m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                                          {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        // A second slip with the same number a day earlier must not be found for 1 March.
        m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                      {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-28")}});
        const QStringList cars = ResponseHistory(db()).slipsOf(reference);
        QCOMPARE(cars.size(), found);
        if (found)
            QCOMPARE(cars.first(), car);
    }

    void newSlipProposesTheNextNumberAndSavingAdvancesIt()
    {
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString()); // empty table: a new slip starts by itself
        QVERIFY(entry.IsNew());
        SlipFormValues& v = entry.values();
        // 000041 is init's counter, padded to six digits.
        QCOMPARE(v.text(SlipControls::Reference), QStringLiteral("000041"));
        QCOMPARE(v.text(SlipControls::BankCode), QStringLiteral("008"));
        // Receipt date and time come from the fixed clock. This box uses '-', while the document
        // date below uses '/'.
        QCOMPARE(v.text(SlipControls::ReceiptDate), QStringLiteral("01-03-2026"));
        QCOMPARE(v.text(SlipControls::ReceiptTime), QStringLiteral("09:05"));
        QCOMPARE(v.text(SlipControls::levy(15)), QStringLiteral("25.000"));
        QCOMPARE(v.text(SlipControls::levy(1)), QStringLiteral("0"));
        QCOMPARE(v.text(SlipControls::DocumentDate), QStringLiteral("01/03/2026"));
        QCOMPARE(v.text(SlipControls::ReceiptKind), QStringLiteral("01- IMPOR"));
        QCOMPARE(v.text(SlipControls::Group), QStringLiteral("1-  Dokumen Impor"));
        QCOMPARE(v.text(SlipControls::PaymentCode), QStringLiteral("1- PIB (Pemberitahuan Impor Barang)"));

        fillComplete(v);
        // Two minutes on the clock move the save time from 09:05 to 09:07, so WAK_C is taken at
        // the save, not at new.
        m_t->clock().advance(120);
        const SlipEntry::SaveResult saved = entry.saveFields();
        QVERIFY(saved.saved);
        // The counter moves only now, when the save succeeds.
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("42"));
        QVERIFY(!entry.IsNew());

        Statement row(db(), QStringLiteral("SELECT CAR, TAN_C, WAK_C, NAM_IM, JUM_P1, TOT, TERBILANG, NPWP_IM, TRA "
                                           "FROM SSPCP"));
        QVERIFY(row.next());
        // CAR is 008 + 0101 + 000041 + the receipt date as ddMMyyyy, 01032026.
        QCOMPARE(row.text(0), QStringLiteral("008010100004101032026"));
        QCOMPARE(row.text(1), QStringLiteral("2026-03-01"));
        QCOMPARE(row.text(2), QStringLiteral("09:07"));
        QCOMPARE(row.text(3), QStringLiteral("PT CONTOH MAKMUR"));
        QCOMPARE(row.value(4).toDouble(), 1500000.0);
        QCOMPARE(row.value(5).toDouble(), 1525000.0);
        QCOMPARE(row.text(6), QStringLiteral("SATU JUTA LIMA RATUS DUA PULUH LIMA RIBU RUPIAH"));
        QCOMPARE(row.text(7), QStringLiteral("012345678901000"));
        QCOMPARE(row.text(8), QStringLiteral("READY"));

        // Exactly one log row per save: the creation time, the user and the reference without its
        // date.
        Statement log(db(), QStringLiteral("SELECT Created_date, created_by, sspcp_number FROM log_sspcp"));
        QVERIFY(log.next());
        QCOMPARE(log.text(0), QStringLiteral("2026-03-01 09:07:07"));
        QCOMPARE(log.text(1), m_t->session().userId);
        // 0080101000041 is the CAR's first 13 characters.
        QCOMPARE(log.text(2), QStringLiteral("0080101000041"));
        QVERIFY(!log.next());

        QCOMPARE(entry.getCAR(), QStringLiteral("008010100004101032026"));
        // After the save the saved slip is the first and only page.
        QCOMPARE(entry.values().text(SlipControls::PageLabel), QStringLiteral("Halaman 1 dari 1"));
    }

    // Two workstations propose the same number; each save takes its number from the counter, so
    // the later save gets the next one instead of a refusal or a doubled reference.
    void twoWorkstationsNeverSaveTheSameReference()
    {
        // A second connection to the same database, with its own session and prompter.
        SecondWorkstation other(*m_t);
        QVERIFY2(other.ok(), qPrintable(other.error()));
        SlipEntry first(m_t->session());
        SlipEntry second(other.session());
        // Both forms propose 000041 before either of them saves.
        for (SlipEntry* entry : {&first, &second}) {
            entry->OpenForm(QString());
            QCOMPARE(entry->values().text(SlipControls::Reference), QStringLiteral("000041"));
            fillComplete(entry->values());
        }
        QVERIFY(first.saveFields().saved);
        // The second save does not fail on the duplicate. It takes the counter's next value and
        // shows it in its own form.
        QVERIFY(second.saveFields().saved);
        QCOMPARE(second.values().text(SlipControls::Reference), QStringLiteral("000042"));
        QCOMPARE(db().lookup(QStringLiteral("SELECT count(DISTINCT REF_BANK) FROM SSPCP WHERE REF_BANK IN "
                                            "('000041', '000042')")),
                 QStringLiteral("2"));
        // Two saves starting from 41 leave the counter at 43.
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("43"));
        QVERIFY(m_t->prompter().messages().isEmpty());
        QVERIFY(other.prompter().messages().isEmpty());
    }

    // While another workstation holds the counter, a save waits for it and, past the timeout,
    // stores nothing and says so; once the counter is free the same save goes through.
    void aSaveWaitsForTheCounterAnotherWorkstationHolds()
    {
        SecondWorkstation other(*m_t);
        QVERIFY2(other.ok(), qPrintable(other.error()));
        // A short busy timeout, so the wait runs out quickly instead of holding up the run.
        db().setBusyTimeout(200);
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        fillComplete(entry.values());
        {
            // An immediate-lock transaction on the other connection holds the counter until the
            // block ends.
            Transaction holding(other.db(), Transaction::Lock::Now);
            QVERIFY(holding.ok());
            // ReferenceCounter::locked reads 41 inside that transaction.
            QCOMPARE(ReferenceCounter::locked(other.db()), 41);
            // The save gives up with one message that mentions the lock, and the form stays new.
            QVERIFY(!entry.saveFields().saved);
            QCOMPARE(m_t->prompter().messages().size(), 1);
            QVERIFY(m_t->prompter().texts().constFirst().contains(QStringLiteral("terkunci")));
            QVERIFY(entry.IsNew());
        }
        QCOMPARE(db().lookup(QStringLiteral("SELECT count(*) FROM SSPCP")), QStringLiteral("0"));
        // Once the other transaction has ended with nothing written, the same form saves and still
        // gets 000041.
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(entry.values().text(SlipControls::Reference), QStringLiteral("000041"));
    }

    void undoingANewSlipUsesUpNoNumber()
    {
        // An existing slip, so Undo has a row to return to.
        const QString car = m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000007")}});
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        entry.newRecord();
        QCOMPARE(entry.values().text(SlipControls::Reference), QStringLiteral("000041"));
        // Undo of a new slip goes back to the stored slip without touching the counter or the log.
        entry.Undo();
        QVERIFY(!entry.IsNew());
        QVERIFY(!entry.IsEdit());
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        QCOMPARE(rows("SSPCP"), 1);
        QCOMPARE(rows("log_sspcp"), 0);
        QCOMPARE(entry.getCAR(), car);
        QCOMPARE(entry.values().text(SlipControls::Reference), QStringLiteral("000007"));
    }

    void emptyReferenceIsRefusedAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("reference");
        // '000000', empty and blanks all count as no reference.
        QTest::newRow("all zeros") << QStringLiteral("000000");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }

    void emptyReferenceIsRefusedAndNothingIsWritten()
    {
        QFETCH(QString, reference);
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        fillComplete(entry.values());
        entry.values().setText(SlipControls::Reference, reference);
        const SlipEntry::SaveResult result = entry.saveFields();
        QVERIFY(!result.saved);
        // The refusal names the reference box as the one to focus.
        QCOMPARE(result.focus, SlipControls::Reference);
        QCOMPARE(m_t->prompter().last().text, QStringLiteral("Nomor SSPCP Kosong,Periksa Kembali"));
        QCOMPARE(m_t->prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rows("SSPCP"), 0);
        QCOMPARE(rows("log_sspcp"), 0);
        // A refused save leaves the counter at 41.
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        QVERIFY(entry.IsNew());
        // LastInfo.txt is only written by a save that gets through, so it does not exist here.
        QVERIFY(!QFile::exists(SlipValidator::lastInfoPath(m_t->dataDir())));
    }

    void aNumberAndDateInUseIsRefused()
    {
        m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000041")},
                      {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")}});
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        entry.newRecord();
        fillComplete(entry.values());
        // The proposal passes over the number in use; typed in again, it is refused.
        QCOMPARE(entry.values().text(SlipControls::Reference), QStringLiteral("000042"));
        entry.values().setText(SlipControls::Reference, QStringLiteral("000041"));
        const SlipEntry::SaveResult result = entry.saveFields();
        QVERIFY(!result.saved);
        QCOMPARE(m_t->prompter().last().text,
                 QStringLiteral("Nomor dan Tanggal SSPCP sudah pernah digunakan, Periksa kembali!"));
        QCOMPARE(m_t->prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rows("SSPCP"), 1);
        QCOMPARE(rows("log_sspcp"), 0);
        // The refused save did not advance the counter either.
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        QVERIFY(entry.IsNew());

        // Another receipt date makes the same number free again.
        entry.values().setText(SlipControls::ReceiptDate, QStringLiteral("02-03-2026"));
        // The same 000041 on 2 March saves as a second slip.
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(rows("SSPCP"), 2);
    }

    void aFailingStepWritesNothingAtAll()
    {
        // Without the log table the save's last write fails; the row and the counter must not stay.
        QVERIFY(db().exec(QStringLiteral("DROP TABLE log_sspcp")));
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        fillComplete(entry.values());
        // The save reports failure with a critical message. Neither the slip row nor the counter
        // step survives, so all the writes go back together.
        QVERIFY(!entry.saveFields().saved);
        QCOMPARE(m_t->prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rows("SSPCP"), 0);
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        QVERIFY(entry.IsNew());
    }

    void completeSlipIsReadyAndReportSaysSo()
    {
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        fillComplete(entry.values());
        const SlipEntry::SaveResult result = entry.saveFields();
        QVERIFY(result.saved);
        QCOMPARE(result.status, QStringLiteral("READY"));
        // Report: a header with the 13-character number, a blank line, no numbered faults, the
        // dash rule and the status line.
        const QString report = QStringLiteral("Hasil validasi SSPCP Nomor : 0080101000041\n\n") + dashes() +
                               QStringLiteral("\nDokumen Status READY");
        QCOMPARE(result.report, report);
        QCOMPARE(db().lookup(QStringLiteral("SELECT TRA FROM SSPCP")), QStringLiteral("READY"));
        QCOMPARE(entry.values().text(SlipControls::Status), QStringLiteral("READY"));

        QFile info(SlipValidator::lastInfoPath(m_t->dataDir()));
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The file holds the report plus a final newline, with every '\n' written as CRLF.
        QString expected = report + QLatin1Char('\n');
        expected.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QCOMPARE(QString::fromUtf8(info.readAll()), expected);
    }

    void incompleteSlipStaysEditWithNumberedReport()
    {
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        fillComplete(entry.values());
        // Three faults: no NTB, a 15-digit NTPN and no approval number. They are reported in this
        // order, numbered 1 to 3, and the slip is still saved, as EDIT.
        entry.values().setText(SlipControls::Ntb, QString());
        entry.values().setText(QStringLiteral("txtNTPN"), QStringLiteral("123456789012345"));
        entry.values().setText(QStringLiteral("txtNOM_AP"), QString());
        const SlipEntry::SaveResult result = entry.saveFields();
        QVERIFY(result.saved);
        QCOMPARE(result.status, QStringLiteral("EDIT"));
        QCOMPARE(result.report, QStringLiteral("Hasil validasi SSPCP Nomor : 0080101000041\n\n"
                                               "1. NTB belum diisi Harus diisi\n"
                                               "2. NTPN Harus Kosong atau diisi 16 Digit \n"
                                               "3. Nomor Dokumen Belum Lengkap\n") +
                                    dashes() + QStringLiteral("\nDokumen Status EDIT"));
        QCOMPARE(db().lookup(QStringLiteral("SELECT TRA FROM SSPCP")), QStringLiteral("EDIT"));

        // The next save that passes replaces both the status and LastInfo.txt.
        entry.EditRecord();
        entry.values().setText(SlipControls::Ntb, QStringLiteral("NTB0001"));
        entry.values().setText(QStringLiteral("txtNTPN"), QStringLiteral("1234567890123456"));
        entry.values().setText(QStringLiteral("txtNOM_AP"), QStringLiteral("000001"));
        QCOMPARE(entry.saveFields().status, QStringLiteral("READY"));
        QCOMPARE(db().lookup(QStringLiteral("SELECT TRA FROM SSPCP")), QStringLiteral("READY"));
        QFile info(SlipValidator::lastInfoPath(m_t->dataDir()));
        QVERIFY(info.open(QIODevice::ReadOnly));
        QVERIFY(info.readAll().endsWith("Dokumen Status READY\r\n"));
        QCOMPARE(rows("SSPCP"), 1);
        // Editing updates the same row and adds a second log row, while the counter stays at 42.
        QCOMPARE(rows("log_sspcp"), 2);
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("42"));
    }

    void validationRulesAreData_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fails");
        // A required column fails on an amount of 0 or on text of blanks. A column the record does
        // not have raises no failure.
        QTest::newRow("amount 0") << QStringLiteral("JUM_P2") << QVariant(0.0) << true;
        QTest::newRow("amount 1") << QStringLiteral("JUM_P2") << QVariant(1.0) << false;
        QTest::newRow("text of blanks") << QStringLiteral("NAM_IM") << QVariant(QStringLiteral("   ")) << true;
        QTest::newRow("text") << QStringLiteral("NAM_IM") << QVariant(QStringLiteral("PT A")) << false;
        QTest::newRow("no such column") << QStringLiteral("NO_SUCH") << QVariant() << false;
    }

    void validationRulesAreData()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, fails);
        // Only the rules inserted here apply to the check.
        QVERIFY(db().exec(QStringLiteral("DELETE FROM tblValidasi")));
        QVERIFY(db().exec(QStringLiteral("INSERT INTO tblValidasi VALUES ('SSPCP', ?, 'Isian', 1)"), {column}));
        // The NTB rule, whose last value is 0, raises no failure even though the record has no
        // NTB.
        QVERIFY(db().exec(QStringLiteral("INSERT INTO tblValidasi VALUES ('SSPCP', 'NTB', 'NTB', 0)")));
        SlipRecord row;
        row.setValue(QStringLiteral("KOD_P"), 6);
        row.setValue(QStringLiteral("N_SPKBM"), QStringLiteral("123456"));
        row.setValue(QStringLiteral("NAM_IM"), QString());
        row.setValue(QStringLiteral("JUM_P1"), 1.0);
        row.setValue(QStringLiteral("JUM_P2"), 0.0);
        // The 'no such column' row has an invalid value, so nothing is set for it.
        if (value.isValid())
            row.setValue(column, value);
        const SlipValidator::Result result = SlipValidator(db()).check(row);
        QCOMPARE(result.failures, fails ? 1 : 0);
        QCOMPARE(result.report.contains(QStringLiteral("1. Isian Harus diisi")), fails);
    }

    void basisDocumentCheck_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("approval");
        QTest::addColumn<int>("failures");
        // Code 6 needs a six-digit N_SPKBM. Other codes need the approval columns, NOM_AP
        // included. A number of zeros only counts as missing.
        QTest::newRow("document code, short number") << 6 << QStringLiteral("12345") << QString() << 1;
        QTest::newRow("document code, number") << 6 << QStringLiteral("123456") << QString() << 0;
        QTest::newRow("other code, all four short") << 1 << QString() << QString() << 1;
        QTest::newRow("other code, complete") << 1 << QString() << QStringLiteral("000001") << 0;
        // Leaving an empty box pads it to six zeros: that is still no reference.
        QTest::newRow("document code, zeros only") << 6 << QStringLiteral("000000") << QString() << 1;
        QTest::newRow("other code, approval of zeros") << 1 << QString() << QStringLiteral("000000") << 1;
    }

    void basisDocumentCheck()
    {
        QFETCH(int, code);
        QFETCH(QString, number);
        QFETCH(QString, approval);
        QFETCH(int, failures);
        QVERIFY(db().exec(QStringLiteral("DELETE FROM tblValidasi")));
        SlipRecord row;
        row.setValue(QStringLiteral("KOD_P"), code);
        row.setValue(QStringLiteral("N_SPKBM"), number);
        // The approval columns are all filled or all empty together with NOM_AP.
        row.setValue(QStringLiteral("KOD_IM"), approval.isEmpty() ? QString() : QStringLiteral("040300"));
        row.setValue(QStringLiteral("REG_IM"), approval.isEmpty() ? QString() : QStringLiteral("123456"));
        row.setValue(QStringLiteral("TAN_AP"), approval.isEmpty() ? QString() : QStringLiteral("20260101"));
        row.setValue(QStringLiteral("NOM_AP"), approval);
        row.setValue(QStringLiteral("JUM_P1"), 1.0);
        const SlipValidator::Result result = SlipValidator(db()).check(row);
        QCOMPARE(result.failures, failures);
        // The message appears once for each failure.
        QCOMPARE(result.report.count(QStringLiteral("Nomor Dokumen Belum Lengkap")), failures);
    }

    void nothingPaidIsRefused_data()
    {
        QTest::addColumn<QVariantMap>("amounts");
        QTest::addColumn<bool>("fails");
        // With no entries every line is 0. Any positive line passes; a negative line does not
        // count as paid.
        QTest::newRow("every line 0") << QVariantMap{} << true;
        QTest::newRow("line 1 paid") << QVariantMap{{QStringLiteral("JUM_P1"), 1500000.0}} << false;
        QTest::newRow("only line 23 paid") << QVariantMap{{QStringLiteral("JUM_P23"), 10.0}} << false;
        QTest::newRow("a negative line does not pay")
            << QVariantMap{{QStringLiteral("JUM_P2"), -5.0}, {QStringLiteral("JUM_P3"), 0.0}} << true;
    }

    void nothingPaidIsRefused()
    {
        QFETCH(QVariantMap, amounts);
        QFETCH(bool, fails);
        QVERIFY(db().exec(QStringLiteral("DELETE FROM tblValidasi")));
        SlipRecord row;
        row.setValue(QStringLiteral("KOD_P"), 6);
        row.setValue(QStringLiteral("N_SPKBM"), QStringLiteral("123456"));
        // All 23 lines are set, missing ones as 0.0, so every line has a value.
        for (int line = 1; line <= 23; ++line)
            row.setValue(QStringLiteral("JUM_P%1").arg(line), amounts.value(QStringLiteral("JUM_P%1").arg(line), 0.0));
        const SlipValidator::Result result = SlipValidator(db()).check(row);
        QCOMPARE(result.failures, fails ? 1 : 0);
        QCOMPARE(result.report.contains(QStringLiteral("1. ") + SlipValidator::zeroAmountMessage()), fails);
        // A failure leaves the status at EDIT; none gives READY.
        QCOMPARE(result.status, fails ? QStringLiteral("EDIT") : QStringLiteral("READY"));
    }

    void copyIsANewSlipWrittenOnlyWhenSaved()
    {
        // A COMPLETED slip with a response, send dates and answer numbers, which the copy must
        // drop.
        const QString car = m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000100")},
                                          {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-10")},
                                          {QStringLiteral("WAK_RB"), QStringLiteral("10:30")},
                                          {QStringLiteral("TRA"), QStringLiteral("COMPLETED")},
                                          {QStringLiteral("JEN_RES"), QStringLiteral("100")},
                                          {QStringLiteral("SNRF"), QStringLiteral("01000221021030")},
                                          {QStringLiteral("NTPN"), QStringLiteral("0123456789ABCDEF")},
                                          {QStringLiteral("NTB"), QStringLiteral("NTB77")},
                                          {QStringLiteral("TAN_C"), QStringLiteral("2026-02-10")},
                                          {QStringLiteral("WAK_C"), QStringLiteral("10:00")},
                                          {QStringLiteral("JUM_P1"), 2500000.0},
                                          {QStringLiteral("Unt_KPPN"), QStringLiteral("KPPN JAKARTA VI")},
                                          {QStringLiteral("TGL_EDIFACT"), QStringLiteral("2026-02-10 10:31:00")},
                                          {QStringLiteral("TGL_KIRIM"), QStringLiteral("2026-02-11")},
                                          {QStringLiteral("DATE"), QStringLiteral("2026-02-12")},
                                          {QStringLiteral("TIME"), QStringLiteral("08:00:00")}});
        // Reads a whole row by CAR as a map from column name to value. It is empty when no row
        // matches.
        const auto wholeRow = [&](const QString& whereCar) {
            Statement st(db(), QStringLiteral("SELECT * FROM SSPCP WHERE CAR=?"));
            st.bind(1, whereCar);
            QVariantMap values;
            if (st.next())
                for (int i = 0; i < st.columnCount(); ++i)
                    values.insert(st.columnName(i), st.value(i));
            return values;
        };
        const QVariantMap source = wholeRow(car);

        SlipEntry entry(m_t->session());
        entry.OpenForm(car);
        // copyField fills the form from the shown slip as a new slip, confirms it and writes
        // nothing.
        QVERIFY(entry.copyField());
        QCOMPARE(m_t->prompter().last().text, QStringLiteral("Data berhasil Di Copy"));
        QCOMPARE(m_t->prompter().last().icon, Prompter::Icon::Information);
        QVERIFY(entry.IsNew());
        QCOMPARE(rows("SSPCP"), 1); // nothing is written before the save
        const SlipFormValues& v = entry.values();
        QCOMPARE(v.text(SlipControls::Status), QStringLiteral("EDIT"));
        QCOMPARE(v.text(SlipControls::Response), QStringLiteral("Belum Ada Respon"));
        // The copy has no reference and, unlike newRecord, does not take one from the counter.
        QCOMPARE(v.text(SlipControls::Reference), QString());
        // Receipt date and time become the clock's today, 01/03/2026 09:05.
        QCOMPARE(v.text(SlipControls::ReceiptDate), QStringLiteral("01/03/2026"));
        QCOMPARE(v.text(SlipControls::ReceiptTime), QStringLiteral("09:05"));
        QCOMPARE(v.text(QStringLiteral("txtTGL_EDIFACT")), QString());
        QCOMPARE(v.text(QStringLiteral("txtTGL_KIRIM")), QString());
        QCOMPARE(v.text(QStringLiteral("txtNAM_IM")), QStringLiteral("PT CONTOH MAKMUR"));
        // The unsaved copy counts as a second page.
        QCOMPARE(v.text(SlipControls::PageLabel), QStringLiteral("Halaman 2 dari 2"));
        QVERIFY(!entry.hasResponse());

        entry.values().setText(SlipControls::Reference, QStringLiteral("000200"));
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(rows("SSPCP"), 2);
        // The source row is unchanged in every column.
        QCOMPARE(wholeRow(car), source);
        // A reference typed by hand leaves the counter at 41.
        QCOMPARE(setting(QStringLiteral("No_sspcp")), QStringLiteral("41"));
        // 008 + 0101 + the typed 000200 + 01032026.
        const QString copyCar = QStringLiteral("008010100020001032026");
        QCOMPARE(entry.getCAR(), copyCar);
        const QVariantMap copy = wholeRow(copyCar);
        // Status, response, sending and time fields are reset, with JEN_RES going to '000'. The
        // content columns, such as name, amount and treasury name, are copied.
        const QVariantMap expected{{QStringLiteral("REF_BANK"), QStringLiteral("000200")},
                                   {QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("WAK_RB"), QStringLiteral("09:05")},
                                   {QStringLiteral("JEN_RES"), QStringLiteral("000")},
                                   {QStringLiteral("SNRF"), QVariant()},
                                   {QStringLiteral("NTPN"), QString()},
                                   {QStringLiteral("NTB"), QString()},
                                   {QStringLiteral("TGL_EDIFACT"), QVariant()},
                                   {QStringLiteral("TGL_KIRIM"), QVariant()},
                                   {QStringLiteral("DATE"), QVariant()},
                                   {QStringLiteral("TIME"), QVariant()},
                                   {QStringLiteral("NAM_IM"), source.value(QStringLiteral("NAM_IM"))},
                                   {QStringLiteral("JUM_P1"), source.value(QStringLiteral("JUM_P1"))},
                                   {QStringLiteral("Unt_KPPN"), source.value(QStringLiteral("Unt_KPPN"))}};
        // Compared as text, so a null and an empty string both read as empty here.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(copy.value(it.key()).toString(), it.value().toString());
    }

    void undoneCopyLeavesNothingBehind()
    {
        const QString car = m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000100")}});
        SlipEntry entry(m_t->session());
        entry.OpenForm(car);
        // Two rounds show that an undone copy leaves nothing behind that could block the next one.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(entry.copyField());
            entry.Undo();
            QVERIFY(!entry.IsNew());
            QCOMPARE(entry.getCAR(), car);
            QCOMPARE(rows("SSPCP"), 1);
        }
        // Nothing blocks the next copy of the day either.
        QVERIFY(entry.copyField());
        entry.values().setText(SlipControls::Reference, QStringLiteral("000101"));
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(rows("SSPCP"), 2);
    }

    void undoOnAnEmptyTableLeavesAnEmptyForm()
    {
        SlipEntry entry(m_t->session());
        entry.OpenForm(QString());
        QVERIFY(entry.IsNew());
        fillComplete(entry.values());
        // Undo of the automatic new slip on an empty table leaves an empty form, page 0 of 0.
        entry.Undo();
        QVERIFY(!entry.IsNew());
        QCOMPARE(entry.getCAR(), QString());
        QCOMPARE(entry.values().text(SlipControls::PageLabel), QStringLiteral("Halaman 0 dari 0"));
        QCOMPARE(entry.values().text(QStringLiteral("txtNAM_IM")), QString());
        QCOMPARE(entry.values().text(SlipControls::Reference), QString());
        QCOMPARE(rows("SSPCP"), 0);
    }

    void openFormWithUnknownCarShowsTheNewestSlip()
    {
        m_t->addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-01-05")}});
        // Added later and with the later receipt date, so it is the newest.
        const QString newest = m_t->addSlip({{QStringLiteral("TAN_RB"), QStringLiteral("2026-02-05")}});
        SlipEntry entry(m_t->session());
        // An unknown CAR falls back to the newest slip, shown as page 1 of 2, so the list runs
        // newest first.
        entry.FromList(QStringLiteral("NOSUCHCAR"));
        QVERIFY(!entry.IsNew());
        QCOMPARE(entry.getCAR(), newest);
        QCOMPARE(entry.values().text(SlipControls::PageLabel), QStringLiteral("Halaman 1 dari 2"));
        QCOMPARE(entry.values().text(SlipControls::ReceiptDate), QStringLiteral("05/02/2026"));
    }

    void responseHistoryOfTheShownSlip()
    {
        const QString car = m_t->addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000009")},
                                          {QStringLiteral("TAN_RB"), QStringLiteral("2026-02-10")}});
        // Responses name the slip by bank code, location, number and receipt date as yyyyMMdd.
        const QString reference = QStringLiteral("0080101000009") + QStringLiteral("20260210");
        const auto respond = [&](const char* created, const char* kind, const char* line) {
            QVERIFY(db().exec(
                QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, TAN_C, WAK_C, TAN_T, WAK_T, "
                               "JEN_RES, UR_RES1) VALUES (?, ?, '2026-02-11', '10:00:00', "
                               "'2026-02-11', '10:05:00', ?, ?)"),
                {QString::fromLatin1(created), reference, QString::fromLatin1(kind), QString::fromLatin1(line)}));
        };
        respond("2026-02-11 10:05:00", "110", "NPWP SALAH");
        respond("2026-02-12 08:00:00", "100", "DITERIMA");
        // A response for another reference, which must not be listed.
        db().exec(QStringLiteral(
            "INSERT INTO RESPON (created_date, NOM_REF, JEN_RES) VALUES ('2026-02-12', 'OTHER', '100')"));

        SlipEntry entry(m_t->session());
        entry.FromList(car);
        const QList<ResponseHistory::Row> rows = entry.responseHistory();
        QCOMPARE(rows.size(), 2);
        // Newest first: the response created on 12 February is number 1.
        QCOMPARE(rows[0].number, 1);
        // The key is the creation time followed by the row's number.
        QCOMPARE(rows[0].key, QStringLiteral("2026-02-12 08:00:001"));
        QCOMPARE(rows[0].kind, QStringLiteral("Penerimaan"));
        QCOMPARE(rows[0].reference, reference);
        // The response time joins TAN_C and WAK_C as dd/MM/yyyy hh:mm:ss.
        QCOMPARE(rows[0].responseTime, QStringLiteral("11/02/2026 10:00:00"));
        QCOMPARE(rows[1].kind, QStringLiteral("Reject Validasi"));
        QCOMPARE(rows[1].lines.value(0), QStringLiteral("NPWP SALAH"));
        // Each row has six description lines, the first from UR_RES1.
        QCOMPARE(rows[1].lines.size(), 6);
        QCOMPARE(ResponseHistory::countLabel(rows.size()), QStringLiteral("Ditemukan : 2 Respon"));
        // Reading the history does not fill the form's response box.
        QCOMPARE(entry.values().text(SlipControls::Response), QString());
    }

    void editRuleByStatusAndResponse_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("response");
        QTest::addColumn<int>("verdict");
        using V = SlipEditRule::Verdict;
        // Statuses match case-sensitively: 'READY' is editable, while 'ready' and the empty status
        // are refused.
        for (const char* s : {"UNKNOWN", "EDIT", "READY", "ERRORS", "REJECT"})
            QTest::newRow(s) << QString::fromLatin1(s) << QString() << int(V::Editable);
        for (const char* s : {"QUEUED", "DELIVERED", "", "ready"})
            QTest::newRow(qPrintable(QStringLiteral("refused ") + QString::fromLatin1(s)))
                << QString::fromLatin1(s) << QString() << int(V::Refused);
        // COMPLETED depends on the response: an accepted 100 is refused, and a rejected 110 gives
        // CancelFirst.
        QTest::newRow("completed, accepted") << "COMPLETED"
                                             << "100 - Diterima" << int(V::Refused);
        QTest::newRow("completed, rejected") << "COMPLETED"
                                             << "110 - Reject NTB" << int(V::CancelFirst);
    }

    void editRuleByStatusAndResponse()
    {
        QFETCH(QString, status);
        QFETCH(QString, response);
        QFETCH(int, verdict);
        QCOMPARE(int(SlipEditRule::judge(status, response)), verdict);
    }
};

QTEST_GUILESS_MAIN(TestSlipEntry)
#include "tst_slipentry.moc"
