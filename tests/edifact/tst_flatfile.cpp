// The SSPCP flat file as the two writers leave it on disk, compared byte for byte with golden
// files, and the writers' failure roads.
#include "EdifactFixture.h"
#include "db/Statement.h"
#include "edifact/FlatFields.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {
// Document number of the document_number row.
const QString kDocument = QStringLiteral("SPKBM-0042/WBC.09/2026");

// A payer's slip with an import approval, levies with details and an NPWP line.
QVariantMap importerDocument()
{
    // Amounts are given as doubles; bankNpwpStoredAsShownIsWrittenAsDigits reuses this slip and
    // compares against its golden file.
    return {{"REF_BANK", "000101"}, {"TAN_C", "2026-03-01"},       {"WAK_C", "08:30"},
            {"KOD_IM", "040300"},   {"REG_IM", "123456"},          {"TAN_AP", "20260215"},
            {"NOM_AP", "000777"},   {"NTB", "NTB20260301A"},       {"NTPN", "0A1B2C3D4E5F6G7H"},
            {"JUM_P1", 1500000.0},  {"JUM_P5", 20000.0},           {"DET_P5", "B"},
            {"JUM_P16", 150000.0},  {"NPWP16", "012345678901000"}, {"ALA1_IM", "JL. MERDEKA NO. 1"},
            {"ALA2_IM", "JAKARTA"}};
}
} // namespace

// Each test builds its own session and fixture, so slips, settings and translator files never
// carry over between tests or rows.
class TestFlatFile : public QObject
{
    Q_OBJECT

private:
    // runner is declared first so it is built before writer, which is handed it at construction;
    // swapping the two members would hand writer a runner not yet built.
    struct Writer
    {
        explicit Writer(TestSession& t) : runner(t.session()), writer(t.session(), runner) {}
        TranslatorRunner runner;
        FlatFileWriter writer;
    };

    // Where the single writer leaves its file, SSPCP.FLT in the data folder; the batch writer
    // writes into the folder it is given instead.
    static QString flatOf(const TestSession& t) { return t.dataDir() + QStringLiteral("/SSPCP.FLT"); }

private slots:
    // L pads on the right and keeps the leftmost width characters, R pads on the left and keeps
    // the rightmost, Z trims blanks, fills with zeros and keeps the rightmost; for example R fits
    // "ABCDEFG" into 5 as "CDEFG".
    void fixedWidth_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left short") << "L"
                                    << "AB" << 5 << "AB   ";
        QTest::newRow("left long") << "L"
                                   << "ABCDEFG" << 5 << "ABCDE";
        QTest::newRow("right short") << "R"
                                     << "AB" << 5 << "   AB";
        QTest::newRow("right long") << "R"
                                    << "ABCDEFG" << 5 << "CDEFG";
        QTest::newRow("fit left") << "L"
                                  << "XY" << 4 << "XY  ";
        QTest::newRow("fit right long") << "R"
                                        << "123456" << 4 << "3456";
        QTest::newRow("zero-fill trims") << "Z"
                                         << " 250000 " << 15 << "000000000250000";
        // Sixteen digits in 15 positions lose the first one, so zero-fill alone does not stop an
        // amount that is too long; the writers refuse such amounts, as
        // slipThatCannotBeWrittenAsStoredIsRefused shows.
        QTest::newRow("zero-fill long") << "Z"
                                        << "1234567890123456" << 15 << "234567890123456";
        // Parts joined into one field (split at "|").
        QTest::newRow("parts cut") << "L"
                                   << "AB|CD|EF" << 5 << "ABCDE";
        // The parts are joined before fitting: "AB", "" and "EF" give "ABEF", padded to 7 as "ABEF
        // ", and in the row above "ABCDEF" is cut to "ABCDE".
        QTest::newRow("parts short") << "L"
                                     << "AB||EF" << 7 << "ABEF   ";
    }

    void fixedWidth()
    {
        QFETCH(QString, helper);
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // Exactly three parts select the L overload that takes a list; any other count, and every
        // R or Z row, uses only the first part.
        const QList<QByteArray> parts = value.toLatin1().split('|');
        QByteArray line;
        // The line already holds "<" before the field, so the comparison also proves nothing is
        // written ahead of the field or left behind it.
        FlatFields::Line fields(line, "<");
        if (helper == QLatin1String("L") && parts.size() == 3)
            fields.L({parts[0], parts[1], parts[2]}, width);
        else if (helper == QLatin1String("L"))
            fields.L(parts[0], width);
        else if (helper == QLatin1String("R"))
            fields.R(parts[0], width);
        else
            fields.Z(parts[0], width);
        // Between the fields before and after it.
        fields.put(">");
        QCOMPARE(line, '<' + expected.toLatin1() + '>');
    }

    // Only text of the form YYYY-MM-DD, with anything after the day ignored and "/" read like "-",
    // gives a day; an impossible day, year zero, unpadded parts, letters, empty text, null and a
    // number all give an invalid QDate.
    void storedDate_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("expected");
        const QDate day(2026, 3, 1);
        QTest::newRow("date") << QVariant("2026-03-01") << day;
        QTest::newRow("with time") << QVariant("2026-03-01 10:15:00") << day;
        QTest::newRow("other separator") << QVariant("2026/03/01") << day;
        QTest::newRow("no such day") << QVariant("2026-02-30") << QDate();
        QTest::newRow("year zero") << QVariant("0000-01-01") << QDate();
        QTest::newRow("short") << QVariant("2026-3-1") << QDate();
        QTest::newRow("letters") << QVariant("2026-0x-01") << QDate();
        QTest::newRow("empty") << QVariant("") << QDate();
        QTest::newRow("null") << QVariant() << QDate();
        QTest::newRow("number") << QVariant(20260301) << QDate();
    }

    void storedDate()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, expected);
        TestSession t;
        // The value reaches storedDate through a real result column, so it is read the way the
        // engine hands back what was bound.
        Statement row(t.db(), QStringLiteral("select ?"));
        row.bind(1, stored);
        QVERIFY(row.next());
        QCOMPARE(FlatFields::storedDate(row, 0), expected);
    }

    // Each row's data tag names its golden file under the edifact fixtures, so renaming a row
    // means renaming that file.
    void goldenGroups_data()
    {
        // Batch rows go through WriteBatchFlat into a temporary folder, the others through
        // WriteSingleFlat into SSPCP.FLT.
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("bankKind");
        QTest::addColumn<QVariantMap>("slip");
        QTest::addColumn<QString>("message"); // of a single write; "" when it queues the slip

        using M = QVariantMap;
        const QString ok;
        QTest::newRow("importer_document") << false << 1 << importerDocument() << ok;
        QTest::newRow("document_number") << false << 3 << M{{"REF_BANK", "000102"},  {"KOD_P", 7},
                                                            {"N_SPKBM", kDocument},  {"T_SPKBM", "2026-02-20"},
                                                            {"TAN_C", "2026-03-01"}, {"WAK_C", "13:45"},
                                                            {"NTB", "NTB0002"},      {"JUM_P6", 75000.0},
                                                            {"Kod_KPPN", ""},        {"Unt_KPPN", ""},
                                                            {"Cabang_bank", "   "}}
                                         << ok;
        QTest::newRow("instalment") << false << 2
                                    << M{{"REF_BANK", "000103"},
                                         {"KOD_P", 9},
                                         {"N_SPKBM", "SPKBM-9"},
                                         {"T_SPKBM", "2026-01-31"},
                                         {"UR_CICIL", " 2"},
                                         {"TAN_C", "2026-03-01"},
                                         {"WAK_C", "10:00"},
                                         {"JUM_P17", 250000.0},
                                         {"JUM_P3", 0.0},
                                         {"Kod_KPPN", "020"},
                                         {"Unt_KPPN", "KPPN Bogor"},
                                         {"Cabang_bank", "cabang bogor"}}
                                    << ok;
        QTest::newRow("code99_pnbp") << true << 1
                                     << M{{"REF_BANK", "000104"},
                                          {"KOD_P", 99},
                                          {"PNBP_Terutang", "0320261"},
                                          {"N_SPKBM", "PNBP-1"},
                                          {"T_SPKBM", "2026-03-01"},
                                          {"JUM_P15", 50000.0},
                                          {"DET_P15", "C"},
                                          {"TAN_C", "2026-03-01"},
                                          {"WAK_C", "07:15"}}
                                     << ok;
        QTest::newRow("code99_no_pnbp") << true << 4
                                        << M{{"REF_BANK", "000105"}, {"KOD_P", 99},       {"PNBP_Terutang", ""},
                                             {"N_SPKBM", "PNBP-2"},  {"JUM_P20", 1000.0}, {"WAK_C", "16:20"}}
                                        << ok;
        QTest::newRow("large_amount_code_page")
            << false << 5
            << M{{"REF_BANK", "000106"},
                 {"JUM_P1", 123456789012345.0}, // the largest that fits its 15 positions
                 {"JUM_P4", QVariant()},
                 {"NAM_IM", QStringLiteral("PT \u00C7AHAYA \u20ACURO \u4E2D\u56FD")},
                 {"ALA1_IM", "JL. SUDIRMAN\r\nLANTAI 2"},
                 {"TAN_C", "2026-03-01"},
                 {"WAK_C", "09:05"},
                 {"NTB", "NTB6"}}
            << ok;
        // KOD_KPBC 999999 is not in KODK, where the fixture registers only 040300, so the single
        // write returns the refusal; the file it leaves is still compared with its golden copy and
        // the slip stays READY without SNRF.
        QTest::newRow("kpbc_not_registered") << false << 1
                                             << M{{"REF_BANK", "000107"},
                                                  {"KOD_KPBC", "999999"},
                                                  {"TAN_C", "2026-03-01"},
                                                  {"WAK_C", "11:11"},
                                                  {"JUM_P2", 5000.0}}
                                             << QStringLiteral("Kantor KPBC Belum Terdaftar di Pabeka");
        QTest::newRow("short_car") << true << 1 << M{{"KOD_BANK", "7"}, {"LOK_BANK", ""},        {"REF_BANK", ""},
                                                     {"JUM_P1", 100.0}, {"TAN_C", "2026-03-01"}, {"WAK_C", "12:00"}}
                                   << ok;
    }

    void goldenGroups()
    {
        QFETCH(bool, batch);
        QFETCH(int, bankKind);
        QFETCH(QVariantMap, slip);
        QFETCH(QString, message);
        TestSession t;
        // The row's bank kind reaches the jnbank setting through the fixture.
        EdifactFixture fx(t, bankKind);
        QVERIFY(t.ok() && fx.ok());
        const QString car = t.addSlip(slip);
        QVERIFY(!car.isEmpty());
        const QByteArray golden =
            fx.read(TestSession::fixture(QStringLiteral("edifact/%1.FLT").arg(QTest::currentDataTag())));
        // A missing golden file would read as empty and make the comparison meaningless, so it
        // fails here at once.
        QVERIFY(!golden.isEmpty());
        Writer w(t);

        if (batch) {
            QTemporaryDir out;
            // The batch file name takes four digits from one clock draw: 0.25 gives the trailing
            // 2500 of "2603012500.FLT".
            t.clock().queueDraws({0.25});
            QString file;
            QVERIFY(w.writer.WriteBatchFlat({car}, out.path(), &file));
            QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("2603012500.FLT"));
            QCOMPARE(fx.read(file), golden);
            // The batch writer does not queue the slip, so it stays READY.
            QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
            return;
        }

        QString returned;
        // The single writer returns true exactly when no message comes back; with quiet set the
        // message is returned instead of shown.
        QCOMPARE(w.writer.WriteSingleFlat(car, true, returned), message.isEmpty());
        QCOMPARE(returned, message);
        const QByteArray written = fx.read(flatOf(t));
        QCOMPARE(written, golden);
        if (message.isEmpty()) {
            QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
            // The stored reference is the one the translator queued the message under.
            QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), QString::fromLatin1(written.mid(38, 14)));
            QCOMPARE(fx.slipValue(car, QStringLiteral("TGL_EDIFACT")), QStringLiteral("2026-03-01"));
        } else {
            // A refused single write leaves TRA READY and SNRF empty although its file was
            // written.
            QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
            QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), QString());
        }
    }

    // A bank NPWP saved as shown (by an older version, or typed into the database) goes into the
    // message as the digits it stands for.
    void bankNpwpStoredAsShownIsWrittenAsDigits()
    {
        TestSession t;
        EdifactFixture fx(t, 1);
        QVERIFY(t.ok() && fx.ok());
        t.setSetting(QStringLiteral("npwp"), QStringLiteral("01.345.678.9-012.000"));
        const QString car = t.addSlip(importerDocument());
        Writer w(t);
        QString returned;
        QVERIFY2(w.writer.WriteSingleFlat(car, true, returned), qPrintable(returned));
        QCOMPARE(fx.read(flatOf(t)), fx.read(TestSession::fixture(QStringLiteral("edifact/importer_document.FLT"))));
    }

    void batchWritesOnlyExistingSlips()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString a = t.addSlip({{"REF_BANK", "000201"}, {"JUM_P1", 10.0}});
        const QString b = t.addSlip({{"REF_BANK", "000202"}, {"JUM_P1", 20.0}});
        Writer w(t);
        QTemporaryDir out;
        QString file;
        // The unknown CAR is skipped and a, listed twice, is written once: two groups, counted by
        // their UNZ00101 closing lines, and the file ends on one of them.
        QVERIFY(w.writer.WriteBatchFlat({a, QStringLiteral("TIDAKADA"), b, a}, out.path(), &file));
        const QByteArray bytes = fx.read(file);
        QCOMPARE(bytes.count("UNZ00101\r\n"), 2);
        QVERIFY(bytes.endsWith("UNZ00101\r\n"));

        QTemporaryDir empty;
        // When no listed slip exists the batch writer returns false, creates no file and shows no
        // message.
        QVERIFY(!w.writer.WriteBatchFlat({QStringLiteral("TIDAKADA")}, empty.path()));
        QVERIFY(QDir(empty.path()).isEmpty());
        QVERIFY(t.prompter().messages().isEmpty());
    }

    void batchNeverReplacesAFile()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        QTemporaryDir out;
        // A file already holding the name the first draw produces.
        QFile taken(out.path() + QStringLiteral("/2603011234.FLT"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("milik orang lain\r\n");
        taken.close();
        // 0.12345 yields 1234, the taken name, twice; the writer keeps drawing and takes 5678 from
        // 0.5678 rather than overwrite the file.
        t.clock().queueDraws({0.12345, 0.12345, 0.5678});
        Writer w(t);
        QString file;
        QVERIFY(w.writer.WriteBatchFlat({car}, out.path(), &file));
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("2603015678.FLT"));
        QCOMPARE(fx.read(taken.fileName()), QByteArray("milik orang lain\r\n"));
    }

    void bankKindOutsideOneToFiveIsRefused_data()
    {
        QTest::addColumn<QString>("jnbank");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("six") << QStringLiteral("6");
        QTest::newRow("text") << QStringLiteral("B");
        QTest::newRow("empty") << QString();
    }

    void bankKindOutsideOneToFiveIsRefused()
    {
        QFETCH(QString, jnbank);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Overrides the fixture's valid kind after set-up, so the jnbank value is the only
        // difference.
        t.setSetting(QStringLiteral("jnbank"), jnbank);
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        const QString refusal =
            QStringLiteral("Jenis bank pada setting (jnbank) tidak valid: \"%1\". Isi dengan angka 1 sampai 5.")
                .arg(jnbank);
        Writer w(t);

        QString message;
        // The single writer refuses before writing anything: no SSPCP.FLT appears and the slip
        // stays READY.
        QVERIFY(!w.writer.WriteSingleFlat(car, true, message));
        QCOMPARE(message, refusal);
        QVERIFY(!QFileInfo::exists(flatOf(t)));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));

        QTemporaryDir out;
        // The batch writer refuses the same slip, leaves the folder empty and shows the same
        // refusal as a critical message.
        QVERIFY(!w.writer.WriteBatchFlat({car}, out.path()));
        QVERIFY(QDir(out.path()).isEmpty());
        QCOMPARE(t.prompter().last().text, refusal);
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Critical);
    }

    // Missing pieces stop the single write before anything is written or changed.
    void singleWriteNeedsScriptAndTranslator_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("inDataFolder");
        QTest::addColumn<QString>("text");
        QTest::newRow("build script") << QStringLiteral("PKGWQ.ESP") << true
                                      << QStringLiteral("File %1/PKGWQ.esp tidak ada !");
        QTest::newRow("translator") << QStringLiteral("ENVOX.EXE") << false << QStringLiteral("ENVOX tidak ditemukan");
    }

    void singleWriteNeedsScriptAndTranslator()
    {
        QFETCH(QString, missing);
        QFETCH(bool, inDataFolder);
        QFETCH(QString, text);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // PKGWQ.ESP is removed from the data folder, where the fixture copied the scripts, and
        // ENVOX.EXE from the translator folder.
        QVERIFY(QFile::remove((inDataFolder ? t.dataDir() + QLatin1Char('/') : fx.dir()) + missing));
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        Writer w(t);
        QString message;
        // Not quiet: the returned message stays empty and the one text shown, with the data folder
        // filled in for %1, is all the user gets.
        QVERIFY(!w.writer.WriteSingleFlat(car, false, message));
        QCOMPARE(message, QString());
        QCOMPARE(t.prompter().texts(), QStringList{text.contains(QLatin1String("%1")) ? text.arg(t.dataDir()) : text});
        QVERIFY(!QFileInfo::exists(flatOf(t)));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
    }

    // A refused build: the slip keeps everything it had, the flat file keeps the group written.
    void refusedBuildLeavesTheSlipAsItWas_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("quiet") << true;
        QTest::newRow("with messages") << false;
    }

    void refusedBuildLeavesTheSlipAsItWas()
    {
        QFETCH(bool, quiet);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // A FAIL_BUILD file in the translator folder; its text comes back as the third line of the
        // status the writer reports.
        fx.put(QStringLiteral("FAIL_BUILD"), "Nomor EDI penerima tidak dikenal\r\n");
        // SNRF and TGL_EDIFACT start filled so the test can see that the failed build keeps them.
        const QString car = t.addSlip({{"JUM_P1", 10.0}, {"SNRF", "LAMA"}, {"TGL_EDIFACT", "2026-02-01"}});
        Writer w(t);
        QString message;
        QVERIFY(!w.writer.WriteSingleFlat(car, quiet, message));
        const QString status = QStringLiteral("1\r\nFAILED\r\nNomor EDI penerima tidak dikenal\r\n\r\n");
        // Quiet returns the status text through message; otherwise message is empty and the status
        // follows "Proses Construct Data gagal" in a critical prompt.
        if (quiet) {
            QCOMPARE(message, status);
            QVERIFY(t.prompter().messages().isEmpty());
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(t.prompter().last().text, QStringLiteral("Proses Construct Data gagal\n") + status);
            QCOMPARE(t.prompter().last().icon, Prompter::Icon::Critical);
        }
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), QStringLiteral("LAMA"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TGL_EDIFACT")), QStringLiteral("2026-02-01"));
        // The flat file itself stays, starting with the header that carries EDI040300, the
        // NOM_KPBC the fixture registered.
        QVERIFY(fx.read(flatOf(t)).startsWith("ENV00101EDI040300"));
    }

    // A translator that leaves no status file may have queued the message or not: the writer asks
    // by cancelling it, so the slip is never left READY with its message in the queue (which the
    // next build would send a second time). An older status file saying SUCCESS must not count.
    void missingStatusFileTakesTheMessageBack_data()
    {
        QTest::addColumn<QByteArray>("noStatus");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("marked");
        QTest::newRow("cancel confirms") << QByteArray("PKGWQ\r\n")
                                         << QStringLiteral("Pesan yang sempat masuk antrian translator sudah "
                                                           "dibatalkan; SSPCP tidak berubah. Bentuk ulang EDIFACT.")
                                         << false;
        QTest::newRow("cancel unconfirmed")
            << QByteArray("PKGWQ\r\nPKGWUNQ\r\n")
            << QStringLiteral(
                   "Pesan mungkin sudah masuk antrian translator dan tidak dapat dibatalkan (kode 98). SSPCP "
                   "ditandai dengan SNRF %1, sehingga statusnya tercatat bila pesan terkirim; jalankan "
                   "Komunikasi, lalu periksa statusnya sebelum membentuk ulang.")
            << true;
    }

    void missingStatusFileTakesTheMessageBack()
    {
        QFETCH(QByteArray, noStatus);
        QFETCH(QString, outcome);
        QFETCH(bool, marked);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // An older PKGWQ.STA reporting SUCCESS, which must not be taken as this build's status.
        fx.put(QStringLiteral("PKGWQ.STA"), "0\r\nSUCCESS\r\n");
        // NO_STATUS names the scripts whose runs leave no status file: PKGWQ alone lets the cancel
        // answer, adding PKGWUNQ leaves the cancel unanswered too.
        fx.put(QStringLiteral("NO_STATUS"), noStatus);
        const QString car = t.addSlip({{"JUM_P1", 10.0}, {"SNRF", "LAMA"}, {"TGL_EDIFACT", "2026-02-01"}});
        Writer w(t);
        QString message;
        QVERIFY(!w.writer.WriteSingleFlat(car, true, message));
        // The reference the message was built under, the 14 bytes from offset 38 of the flat file,
        // as in goldenGroups.
        const QString reference = QString::fromLatin1(fx.read(flatOf(t)).mid(38, 14));
        // The message joins the missing status file's path, a fixed sentence and the outcome; only
        // the unconfirmed outcome has %1, filled with the reference.
        QCOMPARE(message, QStringLiteral("File ") + fx.dir() +
                              QStringLiteral("PKGWQ.STA tidak terbentuk. Proses pembentukan format EDIFACT gagal. ") +
                              (marked ? outcome.arg(reference) : outcome));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
        // Only an unconfirmed cancel rewrites the slip: SNRF becomes the reference and TGL_EDIFACT
        // is cleared, while a confirmed one keeps LAMA and 2026-02-01.
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), marked ? reference : QStringLiteral("LAMA"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TGL_EDIFACT")), marked ? QString() : QStringLiteral("2026-02-01"));
        // The stand-in took the message back in both cases; without its answer Pabeka cannot know.
        QVERIFY(QDir(fx.dir() + QStringLiteral("queue")).entryList(QDir::Files).isEmpty());

        // Built again once the translator answers: the message of the unconfirmed build is taken
        // back first, so exactly one stays queued.
        QVERIFY(QFile::remove(fx.dir() + QStringLiteral("NO_STATUS")));
        // The test clock moves on so the second build runs at a later time than the first.
        t.clock().advance(60);
        QVERIFY(w.writer.WriteSingleFlat(car, true, message));
        QCOMPARE(QDir(fx.dir() + QStringLiteral("queue")).entryList(QDir::Files).size(), 1);
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("QUEUED"));
    }

    // What the fixed positions cannot carry is refused by both writers, never cut: nothing is
    // written and the slip is left as it was.
    void slipThatCannotBeWrittenAsStoredIsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reason");
        const QString amount = QStringLiteral("SSPCP %1: jumlah CUD (JUM_P1) %2 %3, tidak dapat ditulis ke flat file "
                                              "tanpa diubah. Perbaiki jumlahnya lebih dulu.");
        // The arg call with "%1" first puts the placeholder back, so the reason still takes the
        // CAR later; 12345678901234567890.0 is held as the double 12345678901234567168, which is
        // what the message shows.
        QTest::newRow("20 digits") << "JUM_P1" << QVariant(12345678901234567890.0)
                                   << amount.arg("%1", "12345678901234567168", "lebih dari 15 digit");
        QTest::newRow("16 digits") << "JUM_P1" << QVariant(1234567890123456.0)
                                   << amount.arg("%1", "1234567890123456", "lebih dari 15 digit");
        // 1e300 is shown in exponent form, 1.0000000000000001e+300, and gets the same reason as
        // the 16 and 20 digit rows.
        QTest::newRow("1e300") << "JUM_P1" << QVariant(1e300)
                               << amount.arg("%1", "1.0000000000000001e+300", "lebih dari 15 digit");
        QTest::newRow("not a number") << "JUM_P1" << QVariant(QStringLiteral("1-5"))
                                      << amount.arg("%1", "1-5", "bukan angka");
        QTest::newRow("negative") << "JUM_P1" << QVariant(-5.0) << amount.arg("%1", "-5", "negatif");
        // KOD_ID 10 needs two characters where the payer record has one.
        QTest::newRow("identity kind 10")
            << "KOD_ID" << QVariant(QStringLiteral("10"))
            << QStringLiteral("SSPCP %1: jenis identitas 10 tidak dapat ditulis ke flat file, tempatnya hanya satu "
                              "karakter (posisi 18 record pembayar). Pilih jenis identitas satu digit.");
    }

    void slipThatCannotBeWrittenAsStoredIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Text in a number column comes only from an older file; a server's column refuses it.
        if (t.db().isServer() && value.typeId() == QMetaType::QString && column == QLatin1String("JUM_P1"))
            QSKIP("kolom angka server tidak menerima teks");
        QVariantMap row{{"JUM_P1", 10.0}};
        row[column] = value;
        const QString car = t.addSlip(row);
        QVERIFY(!car.isEmpty());
        const QString refusal = reason.arg(car);
        Writer w(t);

        QString message;
        QVERIFY(!w.writer.WriteSingleFlat(car, true, message));
        QCOMPARE(message, refusal);
        QVERIFY(!QFileInfo::exists(flatOf(t)));
        QCOMPARE(fx.slipValue(car, QStringLiteral("TRA")), QStringLiteral("READY"));
        QCOMPARE(fx.slipValue(car, QStringLiteral("SNRF")), QString());

        // A writable slip is listed first, so the batch refusal shows that one bad slip stops the
        // whole file, not just its own group.
        const QString fine = t.addSlip({{"REF_BANK", "000300"}, {"JUM_P1", 10.0}});
        QTemporaryDir out;
        QVERIFY(!w.writer.WriteBatchFlat({fine, car}, out.path()));
        QVERIFY(QDir(out.path()).isEmpty());
        QCOMPARE(t.prompter().last().text, QStringLiteral("Flat file tidak dibuat:\n") + refusal);
    }

    // Both writers put the identity kind in its one position and the NPWP after it, also when the
    // kind is empty (the batch writer used to shift the NPWP into the kind's place).
    void payerRecordIsTheSameInBothWriters_data()
    {
        QTest::addColumn<QVariant>("kind");
        QTest::newRow("no kind") << QVariant();
        QTest::newRow("empty text of an older file") << QVariant(QString(""));
    }

    void payerRecordIsTheSameInBothWriters()
    {
        QFETCH(QVariant, kind);
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // Only the null row runs on the server; the empty-text row needs text stored in a number
        // column.
        if (t.db().isServer() && !kind.isNull())
            QSKIP("kolom angka server tidak menerima teks");
        const QString car = t.addSlip({{"JUM_P1", 10.0}, {"KOD_ID", kind}, {"NPWP_IM", "012345678901000"}});
        Writer w(t);
        QString message;
        QVERIFY(w.writer.WriteSingleFlat(car, true, message));
        QTemporaryDir out;
        QString file;
        QVERIFY(w.writer.WriteBatchFlat({car}, out.path(), &file));
        const auto payer = [](const QByteArray& bytes) {
            // Cuts the payer record out of a file, from "CRE00401PR " up to, and not including,
            // its CRLF.
            const int at = bytes.indexOf("CRE00401PR ");
            return bytes.mid(at, bytes.indexOf("\r\n", at) - at);
        };
        const QByteArray single = payer(fx.read(flatOf(t)));
        // Offset 17 is position 18, the one-character kind, a blank here, followed by the 15-digit
        // NPWP; the batch writer's payer record must then match byte for byte.
        QCOMPARE(single.mid(17, 16), QByteArray(" 012345678901000"));
        QCOMPARE(payer(fx.read(file)), single);
    }

    // The files hold taxpayer data: owner-only, whatever the process's umask.
    void flatFilesAreOwnerOnly()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        Writer w(t);
        QString message;
        QVERIFY(w.writer.WriteSingleFlat(car, true, message));
        QTemporaryDir out;
        QString file;
        QVERIFY(w.writer.WriteBatchFlat({car}, out.path(), &file));
        for (const QString& path : {flatOf(t), file})
            QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestFlatFile)
#include "tst_flatfile.moc"
