// The report queries: which slips and responses each report holds, in which order, and the value
// bound to every field of a fixture slip.
#include "ReportFixture.h"
#include "db/Transaction.h"
#include "reports/PreprintedReportQuery.h"
#include "reports/RecapReportQuery.h"
#include "reports/ResponseReportQuery.h"
#include "reports/SelectionKeys.h"
#include "reports/SspcpReportQuery.h"
#include "slips/ResponseHistory.h"

#include <QtTest>

using Fields = ReportQuery::Fields;

// Data-driven Qt tests of the four report queries, checked field by field as the formatted strings
// a report prints. Each test opens its own TestSession and adds slips and responses through it and
// ReportFixture. It then loads a report for a list of slip keys and an optional status or kind
// filter, and for recap and response reports also the session clock's today.
class TestReportQueries : public QObject
{
    Q_OBJECT

private:
    // Loads the SSPCP report for one key with an empty status, which keeps every slip, and returns
    // the record only when exactly one came back. Otherwise it returns an empty Fields, so a test
    // fails on the field lookup rather than on a bad index.
    Fields sspcpRecord(TestSession& t, const QString& car)
    {
        const auto report = SspcpReportQuery::LoadSspcpReport(t.db(), {car}, QString());
        return report->count() == 1 ? report->record(0) : Fields();
    }

private slots:
    void sspcpFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Each row is named after its field, so a failure reports which field differs.
        const auto row = [](const char* field, const QString& value) { QTest::newRow(field) << field << value; };
        row("status_doc", "READY");
        row("kod_ktr", "040300");
        row("nm_kpbc", "KPU BEA DAN CUKAI TANJUNG PRIOK");
        row("JenPenNeg1", "X");
        row("JenPenNeg2", "");
        row("JenPenNeg4", "");
        row("JenIden1", "X");
        row("JenIden2", "");
        row("NPWP1A", "0");
        row("NPWP1B", "1");
        row("NPWP1J", "9");
        row("NPWP1O", "0");
        row("nama_im", "PT CONTOH MAKMUR");
        row("alm1_im", "JL. MERDEKA 1");
        row("alm2_im", "JAKARTA");
        row("kd_pos1", "1");
        row("kd_pos5", "0");
        row("dokDasUr", "PIB (Pemberitahuan Impor Barang)");
        row("car", "040300-000123-20260215-000456");
        row("tan_p", "01-03-2026");
        row("ccl", "");
        // Amounts print with dots as thousand separators; jmTot is jm1 plus jm16, 1.500.000 +
        // 150.000 = 1.650.000.
        row("jm1", "1.500.000");
        row("jm2", ""); // an unused levy line prints empty
        row("jm16", "150.000");
        row("jm23", "");
        row("npwp1", "01.234.567.8-901.000");
        row("npwp2", "");
        // Only the March box is marked for this slip; the year boxes th1 to th4 hold the digits of
        // 2026 one by one.
        row("xmar", "X");
        row("xjan", "");
        row("xfeb", "");
        row("th1", "2");
        row("th4", "6");
        row("jmTot", "1.650.000");
        row("dg_huruf", "Satu Juta Enam Ratus Lima Puluh Ribu Rupiah");
        row("dit3", "");
        // Which of dit1 to dit5 is marked follows the jnbank setting; see bankKindMarks.
        row("dit4", "X");
        row("ditNama", "BANK UJI, CABANG PUSAT");
        row("ditKode", "008-0101");
        // ditKode followed by the slip's REF_BANK: 008-0101 and 000001 give 008-0101-000001.
        row("ditNoSSPCP", "008-0101-000001");
        row("ditTgl", "01-03-2026 09:15");
        row("ditKPPNUnit", "KPPN JAKARTA I");
        row("ditKPPNKode", "019");
        row("NTB", "1234567890123456");
        row("NTPN", "ABCDEF0123456789");
        row("nmPejabat", "SITI AMINAH");
    }
    void sspcpFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        TestSession t;
        ReportFixture::setBank(t);
        // The REF_BANK set here is the value that ditNoSSPCP ends with.
        QVariantMap slip = ReportFixture::importSlip();
        slip.insert(QStringLiteral("REF_BANK"), QStringLiteral("000001"));
        const Fields f = sspcpRecord(t, t.addSlip(slip));
        // Checked before the value because value() of a missing key is empty, and would then pass
        // every row whose expected text is "".
        QVERIFY2(f.contains(field), qPrintable(field));
        QCOMPARE(f.value(field), expected);
    }

    // A slip with a basis-document number, an instalment, and the branch and treasury office it
    // was taken for.
    void sspcpDocumentSlip()
    {
        TestSession t;
        ReportFixture::setBank(t);
        QVariantMap slip = ReportFixture::importSlip();
        // With payment code 11 and a basis document, car and tan_p come from N_SPKBM and T_SPKBM
        // instead of from the slip key and its date; the ISO date 2026-02-20 prints as 20-02-2026.
        slip.insert(QStringLiteral("KOD_P"), 11);
        slip.insert(QStringLiteral("N_SPKBM"), QStringLiteral("SPKTNP-0001"));
        slip.insert(QStringLiteral("T_SPKBM"), QStringLiteral("2026-02-20"));
        slip.insert(QStringLiteral("UR_CICIL"), QStringLiteral("03"));
        slip.insert(QStringLiteral("Cabang_bank"), QStringLiteral("KCP BEKASI"));
        slip.insert(QStringLiteral("Unt_KPPN"), QStringLiteral("KPPN BEKASI"));
        slip.insert(QStringLiteral("Kod_KPPN"), QStringLiteral("027"));
        const Fields f = sspcpRecord(t, t.addSlip(slip));
        QCOMPARE(f.value(QStringLiteral("car")), QStringLiteral("SPKTNP-0001"));
        QCOMPARE(f.value(QStringLiteral("tan_p")), QStringLiteral("20-02-2026"));
        // The instalment prints after a "Cicilan ke-" prefix, and the slip's own branch and
        // treasury office replace the ones from the bank settings seen in sspcpFields.
        QCOMPARE(f.value(QStringLiteral("ccl")), QStringLiteral("Cicilan ke-03"));
        QCOMPARE(f.value(QStringLiteral("ditNama")), QStringLiteral("BANK UJI, KCP BEKASI"));
        QCOMPARE(f.value(QStringLiteral("ditKPPNUnit")), QStringLiteral("KPPN BEKASI"));
        QCOMPARE(f.value(QStringLiteral("ditKPPNKode")), QStringLiteral("027"));
    }

    void bankKindMarks_data()
    {
        QTest::addColumn<QString>("jnbank");
        QTest::addColumn<QStringList>("marks");
        // A jnbank of 3 marks dit3 and 1 marks dit1; 7 lies beyond the five boxes and, like an
        // empty setting, marks none.
        QTest::newRow("3") << "3" << QStringList{"", "", "X", "", ""};
        QTest::newRow("1") << "1" << QStringList{"X", "", "", "", ""};
        QTest::newRow("7") << "7" << QStringList{"", "", "", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
    }
    void bankKindMarks()
    {
        QFETCH(QString, jnbank);
        QFETCH(QStringList, marks);
        TestSession t;
        // Only jnbank is set here, without ReportFixture::setBank, so the marks depend on that
        // setting alone; all five boxes are compared in every row.
        t.setSetting(QStringLiteral("jnbank"), jnbank);
        const Fields f = sspcpRecord(t, t.addSlip());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.value(QStringLiteral("dit%1").arg(i + 1)), marks.at(i));
    }

    // Records follow the selection's order; a key chosen twice prints once; keys are bound, so a
    // key that reads like SQL finds nothing; selections longer than one bound chunk are complete.
    void selectionOrder()
    {
        TestSession t;
        QStringList cars;
        {
            // All inserts go in one transaction, whose commit must succeed before the report reads
            // them.
            Transaction tx(t.db());
            // kChunk + 50 keys cannot go in one bound chunk, so the query has to split them and
            // still return every slip. Totals are 1000 + i, so the last slip added holds 1000 +
            // kChunk + 49.
            for (int i = 0; i < SelectionKeys::kChunk + 50; ++i)
                cars << t.addSlip({{QStringLiteral("TOT"), 1000.0 + i}});
            QVERIFY(tx.commit());
        }
        // The selection is reversed, so the last slip added comes first.
        QStringList selection(cars.crbegin(), cars.crend());
        // A second copy of the first selected key is placed at position 3, yet the report must
        // still hold one record per slip.
        selection.insert(3, cars.last());
        // A key written like an SQL condition; bound as a plain value, it matches no slip, adds no
        // record and leaves error() empty.
        selection << QStringLiteral("x') or ('1'='1");
        const auto report = RecapReportQuery::LoadRecapReport(t.db(), selection, QString(), t.clock().today());
        QVERIFY(report->error().isEmpty());
        QCOMPARE(report->count(), cars.size());
        // The first record is the last slip added, worth 1000 + kChunk + 49, so the expected 1.449
        // holds only while kChunk is 400.
        QCOMPARE(report->record(0).value(QStringLiteral("jml_tot")), QStringLiteral("1.449"));
        QCOMPARE(report->record(cars.size() - 1).value(QStringLiteral("jml_tot")), QStringLiteral("1.000"));
    }

    // The status filter keeps the slips of exactly that status; "" and "ALL" keep every slip.
    void statusFilter_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << "" << 3;
        QTest::newRow("ALL") << "ALL" << 3;
        QTest::newRow("READY") << "READY" << 1;
        // "edit" keeps both EDIT slips, so the status comparison ignores case.
        QTest::newRow("lower case") << "edit" << 2;
        // % is compared as a plain character, not as a pattern wildcard.
        QTest::newRow("wildcard is a character") << "RE%" << 0;
        QTest::newRow("part of a word") << "EDI" << 0;
        QTest::newRow("word no slip carries") << "TERBENTUK EDIFACT" << 0;
    }
    void statusFilter()
    {
        QFETCH(QString, status);
        QFETCH(int, count);
        TestSession t;
        const QStringList cars{t.addSlip({{QStringLiteral("TRA"), QStringLiteral("READY")}}),
                               t.addSlip({{QStringLiteral("TRA"), QStringLiteral("EDIT")}}),
                               t.addSlip({{QStringLiteral("TRA"), QStringLiteral("EDIT")}})};
        // The same filter must give the same count in the SSPCP, preprinted and recap queries.
        QCOMPARE(SspcpReportQuery::LoadSspcpReport(t.db(), cars, status)->count(), count);
        QCOMPARE(PreprintedReportQuery::LoadPreprintedReport(t.db(), cars, status)->count(), count);
        QCOMPARE(RecapReportQuery::LoadRecapReport(t.db(), cars, status, t.clock().today())->count(), count);
    }

    // Only the recap reads the slip table alone.
    void unknownPaymentCode()
    {
        TestSession t;
        // Payment code 999 is expected to drop the slip from every query except the recap.
        const QString car = t.addSlip({{QStringLiteral("KOD_P"), 999}, {QStringLiteral("REF_BANK"), "000007"}});
        // A response is added so that the response report's 0 comes from the slip's code, not from
        // a slip that has no responses.
        ReportFixture::addResponse(t, ReportFixture::reference(QStringLiteral("000007")), QStringLiteral("100"),
                                   QDateTime(QDate(2026, 3, 2), QTime(10, 0)), {QStringLiteral("DITERIMA")});
        QCOMPARE(SspcpReportQuery::LoadSspcpReport(t.db(), {car}, QString())->count(), 0);
        QCOMPARE(PreprintedReportQuery::LoadPreprintedReport(t.db(), {car}, QString())->count(), 0);
        QCOMPARE(
            ResponseReportQuery::LoadResponseReport(t.db(), {car}, QString(), QString(), t.clock().today())->count(),
            0);
        QCOMPARE(RecapReportQuery::LoadRecapReport(t.db(), {car}, QString(), t.clock().today())->count(), 1);
    }

    void preprintedDocumentNumber_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("instalment");
        QTest::addColumn<QStringList>("pieces"); // cr1 .. cr4
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("cover");
        QTest::addColumn<QString>("ccl1");
        QTest::addColumn<QString>("date");
        // Code 6: the seven-digit number 0001234 splits into 000123 in cr1 and 4 in cr2; cr3 is
        // the key's date piece 20260215, the strips hold a space, korden has 28 x and the date
        // comes from T_SPKBM.
        QTest::newRow("code 6") << 6 << "0001234"
                                << "" << QStringList{"000123", "4", "20260215", ""} << " " << 28 << ""
                                << "20 / 02 / 2026";
        // Code 9: the number fills cr1, and the instalment 789 fills both cr2 and ccl1; the cover
        // is 27.
        QTest::newRow("code 9") << 9 << "123456"
                                << "789" << QStringList{"123456", "789", "20260215", ""} << " " << 27 << "789"
                                << "20 / 02 / 2026";
        // Code 10: the date is 15 / 02 / 2026, which matches the key's date piece rather than
        // T_SPKBM.
        QTest::newRow("code 10") << 10 << "654321"
                                 << "" << QStringList{"654321", "", "20260215", ""} << " " << 27 << ""
                                 << "15 / 02 / 2026";
        // Code 1 has no document number: cr1 to cr4 are the four dash-separated pieces of the
        // fixture key 040300-000123-20260215-000456, the strips print "-" and there is no cover.
        QTest::newRow("code 1") << 1 << ""
                                << "" << QStringList{"040300", "000123", "20260215", "000456"} << "-" << 0 << ""
                                << "15 / 02 / 2026";
    }
    void preprintedDocumentNumber()
    {
        QFETCH(int, code);
        QFETCH(QString, number);
        QFETCH(QString, instalment);
        QFETCH(QStringList, pieces);
        QFETCH(QString, strip);
        QFETCH(int, cover);
        QFETCH(QString, ccl1);
        QFETCH(QString, date);
        TestSession t;
        QVariantMap slip = ReportFixture::importSlip();
        slip.insert(QStringLiteral("KOD_P"), code);
        // Empty test values go in as null QVariants, so the slip holds no number or instalment at
        // all.
        slip.insert(QStringLiteral("N_SPKBM"), number.isEmpty() ? QVariant() : QVariant(number));
        slip.insert(QStringLiteral("UR_CICIL"), instalment.isEmpty() ? QVariant() : QVariant(instalment));
        // T_SPKBM is always 20 February here, so the rows that expect 15 / 02 / 2026 show that
        // those codes take the date from the key.
        slip.insert(QStringLiteral("T_SPKBM"), QStringLiteral("2026-02-20"));
        const auto report = PreprintedReportQuery::LoadPreprintedReport(t.db(), {t.addSlip(slip)}, QString());
        QCOMPARE(report->count(), 1);
        const Fields f = report->record(0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.value(QStringLiteral("cr%1").arg(i + 1)), pieces.at(i));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(f.value(QStringLiteral("strip%1").arg(i)), strip);
        // korden is cover copies of 'x', or empty when cover is 0.
        QCOMPARE(f.value(QStringLiteral("korden")), QString(cover, QLatin1Char('x')));
        QCOMPARE(f.value(QStringLiteral("ccl1")), ccl1);
        QCOMPARE(f.value(QStringLiteral("tan_p")), date);
    }

    // The paper form's twelve levy lines: lines 4 to 6 together, then lines 7 to 14, the total,
    // and the taxpayer, NTPP and NTB boxes of lines 12 to 14.
    void preprintedLevies()
    {
        TestSession t;
        ReportFixture::setBank(t);
        QVariantMap slip = ReportFixture::importSlip();
        slip.insert(QStringLiteral("JUM_P4"), 100.0);
        slip.insert(QStringLiteral("JUM_P5"), 200.0);
        slip.insert(QStringLiteral("JUM_P6"), 300.0);
        slip.insert(QStringLiteral("JUM_P7"), 7000.0);
        slip.insert(QStringLiteral("JUM_P14"), 14000.0);
        slip.insert(QStringLiteral("NPWP12"), QStringLiteral("987654321098765"));
        slip.insert(QStringLiteral("NTPP13"), QStringLiteral("NTPP-13"));
        slip.insert(QStringLiteral("NTB14"), QStringLiteral("NTB-14"));
        const auto report = PreprintedReportQuery::LoadPreprintedReport(t.db(), {t.addSlip(slip)}, QString());
        const Fields f = report->record(0);
        QCOMPARE(f.value(QStringLiteral("jm1")), QStringLiteral("1.500.000"));
        QCOMPARE(f.value(QStringLiteral("jm4")), QStringLiteral("600"));
        QCOMPARE(f.value(QStringLiteral("jm5")), QStringLiteral("7.000"));
        QCOMPARE(f.value(QStringLiteral("jm12")), QStringLiteral("14.000"));
        // jm13 stays 1.650.000 even though 21.300 of levies were added above, so it shows the
        // stored total rather than a sum of the levy lines.
        QCOMPARE(f.value(QStringLiteral("jm13")), QStringLiteral("1.650.000"));
        // NPWP12's digits 987654321098765 fill the NPWP2 boxes, so A is 9 and O (the fifteenth) is
        // 5; NPWP3 stays empty because no NPWP13 was given.
        QCOMPARE(f.value(QStringLiteral("NPWP2A")), QStringLiteral("9"));
        QCOMPARE(f.value(QStringLiteral("NPWP2O")), QStringLiteral("5"));
        QCOMPARE(f.value(QStringLiteral("NPWP3A")), QString());
        // NTPP13 fills ntpp2 and NTB14 fills ntb3.
        QCOMPARE(f.value(QStringLiteral("ntpp2")), QStringLiteral("NTPP-13"));
        QCOMPARE(f.value(QStringLiteral("ntb3")), QStringLiteral("NTB-14"));
        // The preprinted form prints the short document name, where the SSPCP form prints it in
        // full.
        QCOMPARE(f.value(QStringLiteral("kd_p")), QStringLiteral("PIB"));
        QCOMPARE(f.value(QStringLiteral("tgl_footer")), QStringLiteral("01-03-2026"));
        QCOMPARE(f.value(QStringLiteral("dg_huruf")), QStringLiteral("Satu Juta Enam Ratus Lima Puluh Ribu Rupiah"));
        // Bank name, branch and treasury office come from the settings as report labels, not as
        // record fields.
        QCOMPARE(report->label(QStringLiteral("lnamabank")), QStringLiteral("BANK UJI"));
        QCOMPARE(report->label(QStringLiteral("lcabang")), QStringLiteral("CABANG PUSAT"));
        QCOMPARE(report->label(QStringLiteral("kpkn")), QStringLiteral("KPPN JAKARTA I"));
    }

    // The grand total adds the stored totals; an empty total counts as 0.
    void recapTotal()
    {
        TestSession t;
        // The first slip carries instalment 02, the second a plain total and the third a null
        // total; the grand total is 1000 + 2500 + 0 = 3500.
        QVariantMap first = ReportFixture::importSlip();
        first.insert(QStringLiteral("TOT"), 1000.0);
        first.insert(QStringLiteral("UR_CICIL"), QStringLiteral("02"));
        const QStringList cars{t.addSlip(first), t.addSlip({{QStringLiteral("TOT"), 2500.0}}),
                               t.addSlip({{QStringLiteral("TOT"), QVariant()}})};
        const auto report = RecapReportQuery::LoadRecapReport(t.db(), cars, QString(), t.clock().today());
        QCOMPARE(report->count(), 3);
        QCOMPARE(report->total(), 3500.0);
        QCOMPARE(report->label(QStringLiteral("jumlah_total")), QStringLiteral("3.500"));
        QCOMPARE(report->label(QStringLiteral("ltgl")), QStringLiteral("01/03/2026"));
        const Fields f = report->record(0);
        QCOMPARE(f.value(QStringLiteral("kd_kpbc")), QStringLiteral("040300"));
        QCOMPARE(f.value(QStringLiteral("kt_kpbc")), QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"));
        QCOMPARE(f.value(QStringLiteral("jml_tot")), QStringLiteral("1.000"));
        QCOMPARE(f.value(QStringLiteral("nama_im")), QStringLiteral("PT CONTOH MAKMUR"));
        QCOMPARE(f.value(QStringLiteral("npwp_importir")), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(f.value(QStringLiteral("nom_sspcp")), cars.at(0).left(13));
        QCOMPARE(f.value(QStringLiteral("car")), QStringLiteral("040300-000123-20260215-000456"));
        // The recap's instalment text has a leading space and an "=", unlike the SSPCP form's
        // "Cicilan ke-03".
        QCOMPARE(f.value(QStringLiteral("cicilan")), QStringLiteral(" Cicilan ke = 02"));
        QCOMPARE(f.value(QStringLiteral("tglDOk")), QStringLiteral("01-03-2026"));
        // A null total prints as 0.
        QCOMPARE(report->record(2).value(QStringLiteral("jml_tot")), QStringLiteral("0"));
    }

    void responseFields()
    {
        TestSession t;
        ReportFixture::setBank(t);
        QVariantMap slip = ReportFixture::importSlip();
        slip.insert(QStringLiteral("REF_BANK"), QStringLiteral("000001"));
        const QString car = t.addSlip(slip);
        // Twenty message lines, one for each ur_re field, so a dropped line at the end would show.
        QStringList lines;
        for (int k = 1; k <= 20; ++k)
            lines << QStringLiteral("BARIS %1").arg(k);
        ReportFixture::addResponse(t, ReportFixture::reference(QStringLiteral("000001")), QStringLiteral("110"),
                                   QDateTime(QDate(2026, 3, 2), QTime(10, 0)), lines);
        const auto report =
            ResponseReportQuery::LoadResponseReport(t.db(), {car}, QString(), QString(), t.clock().today());
        QCOMPARE(report->count(), 1);
        const Fields f = report->record(0);
        for (int k = 1; k <= 20; ++k)
            QCOMPARE(f.value(QStringLiteral("ur_re%1").arg(k)), lines.at(k - 1));
        QCOMPARE(f.value(QStringLiteral("jenis_respon")), QStringLiteral("Reject Validasi"));
        // The response report spaces the key's dashes, putting " - " between its four pieces.
        QCOMPARE(f.value(QStringLiteral("car")), QStringLiteral("040300 - 000123 - 20260215 - 000456"));
        QCOMPARE(f.value(QStringLiteral("tgl_c")), QStringLiteral("02-03-2026"));
        QCOMPARE(f.value(QStringLiteral("wkt_t")), QStringLiteral("10:05:00"));
        // Compared as one string: together the three parts must read 008, 0101, 000001, the parts
        // of ditNoSSPCP without its dashes.
        QCOMPARE(f.value(QStringLiteral("kd_bnk")) + f.value(QStringLiteral("lok_bnk")) +
                     f.value(QStringLiteral("rf_bnk")),
                 QStringLiteral("0080101000001"));
        QCOMPARE(f.value(QStringLiteral("total")), QStringLiteral("1.650.000"));
        QCOMPARE(f.value(QStringLiteral("npwp_imp")), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(f.value(QStringLiteral("nama_pejabat")), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(f.value(QStringLiteral("nip_pejabat")), QStringLiteral("197501012000031001"));
        QCOMPARE(f.value(QStringLiteral("tgl_rb")), QStringLiteral("01-03-2026"));
        QCOMPARE(f.value(QStringLiteral("tgl_spkbm")), QStringLiteral("01-03-2026"));
        QCOMPARE(f.value(QStringLiteral("no_kpbc")), QStringLiteral("040300"));
        QCOMPARE(f.value(QStringLiteral("kd_p")), QStringLiteral("PIB (Pemberitahuan Impor Barang)"));
        QCOMPARE(report->label(QStringLiteral("nama_bank")), QStringLiteral("BANK UJI"));
        QCOMPARE(report->label(QStringLiteral("lokasi_bank")), QStringLiteral("CABANG PUSAT"));
    }

    // A kind label filters only when it names a kind; the search list's status text names none.
    void responseKindLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("none") << "" << QStringList{"Penerimaan", "Reject Validasi", "Rekonsiliasi"};
        QTest::newRow("status of the search list")
            << "READY" << QStringList{"Penerimaan", "Reject Validasi", "Rekonsiliasi"};
        QTest::newRow("Reject Validasi") << "Reject Validasi" << QStringList{"Reject Validasi"};
        QTest::newRow("Rekonsiliasi") << "Rekonsiliasi" << QStringList{"Rekonsiliasi"};
        // Petugas yields no records at all.
        QTest::newRow("Petugas") << "Petugas" << QStringList{};
    }
    void responseKindLabel()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, kinds);
        TestSession t;
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")}});
        const QString ref = ReportFixture::reference(QStringLiteral("000001"));
        // Responses are added newest, oldest, then middle, so the expected list shows the order
        // follows response time, not insertion. Codes 100, 110 and 200 print as Penerimaan, Reject
        // Validasi and Rekonsiliasi.
        ReportFixture::addResponse(t, ref, QStringLiteral("200"), QDateTime(QDate(2026, 3, 4), QTime(9, 0)), {});
        ReportFixture::addResponse(t, ref, QStringLiteral("100"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)), {});
        ReportFixture::addResponse(t, ref, QStringLiteral("110"), QDateTime(QDate(2026, 3, 3), QTime(9, 0)), {});
        const auto report = ResponseReportQuery::LoadResponseReport(t.db(), {car}, label, QString(), t.clock().today());
        QStringList printed;
        for (int i = 0; i < report->count(); ++i)
            printed << report->record(i).value(QStringLiteral("jenis_respon"));
        QCOMPARE(printed, kinds); // oldest first
    }

    // A row of the response history prints that response only.
    void responseOfHistoryRow()
    {
        TestSession t;
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")}});
        const QString ref = ReportFixture::reference(QStringLiteral("000001"));
        // Twelve responses of one kind, a minute apart from 08:01 to 08:12, each with its own
        // text.
        for (int i = 1; i <= 12; ++i)
            ReportFixture::addResponse(t, ref, QStringLiteral("100"), QDateTime(QDate(2026, 3, 2), QTime(8, i)),
                                       {QStringLiteral("RESPON KE-%1").arg(i)});
        const QList<ResponseHistory::Row> rows = ResponseHistory(t.db()).rows(ref);
        QCOMPARE(rows.size(), 12);
        const ResponseHistory::Row& oldest = rows.last(); // the history lists newest first
        QCOMPARE(oldest.number, 12);
        const auto report =
            ResponseReportQuery::LoadResponseReport(t.db(), {car}, oldest.kind, oldest.key, t.clock().today());
        QCOMPARE(report->count(), 1);
        QCOMPARE(report->record(0).value(QStringLiteral("ur_re1")), QStringLiteral("RESPON KE-1"));
    }

    void noSlipNoResponses()
    {
        TestSession t;
        // A key with no slip gives an empty report and no error.
        const auto report = ResponseReportQuery::LoadResponseReport(t.db(), {QStringLiteral("TIDAKADA")}, QString(),
                                                                    QString(), t.clock().today());
        QVERIFY(report->error().isEmpty());
        QCOMPARE(report->count(), 0);
    }

    void historyCreatedDate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("created");
        // History keys are the created time with the row's number appended, and historyCreatedDate
        // removes that number. 08:01:07 followed by 1 and 08:01:07 followed by 12 both give
        // 08:01:07, and a date alone followed by 3 gives the date.
        QTest::newRow("row 1") << "2026-03-02 08:01:071"
                               << "2026-03-02 08:01:07";
        QTest::newRow("row 12") << "2026-03-02 08:01:0712"
                                << "2026-03-02 08:01:07";
        QTest::newRow("date only") << "2026-03-023"
                                   << "2026-03-02";
    }
    void historyCreatedDate()
    {
        QFETCH(QString, key);
        QFETCH(QString, created);
        QCOMPARE(ResponseReportQuery::historyCreatedDate(key), created);
    }
};

// The queries need no GUI, so a core application is enough here.
QTEST_GUILESS_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
