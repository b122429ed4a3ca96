// Import of SSPCP flat files of both generations through the staging table, and the round trip of
// a flat export into another installation.
#include "../edifact/EdifactFixture.h"
#include "MaintenanceFixture.h"
#include "maintenance/Flat55Reader.h"
#include "maintenance/Flat60Reader.h"
#include "maintenance/FlatExport.h"
#include "maintenance/FlatImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace MaintenanceFixture;

namespace {
// Collects every slip the 6.0 reader hands to its callback, in file order; problems are copied out
// only when the caller asks for them.
QList<StagedSlip> read60(const QString& path, QList<LineProblem>* problems = nullptr)
{
    Flat60Reader reader;
    QList<StagedSlip> slips;
    reader.read(path, [&](const StagedSlip& s) {
        slips << s;
        return true;
    });
    if (problems)
        *problems = reader.problems();
    return slips;
}

// Keeps the problems' order, so a QCOMPARE against a QStringList checks both the wording and the
// sequence of the reported lines.
QStringList texts(const QList<LineProblem>& problems)
{
    QStringList t;
    for (const LineProblem& p : problems)
        t << p.text();
    return t;
}

// One office row whose code 040300 equals the fixture slips' KOD_KPBC; the staging test reads its
// three name columns back from tmpSSPCP.
void addOffice(TestSession& t)
{
    t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) values (?, ?, ?, ?)"),
                {QStringLiteral("040300"), QStringLiteral("TANJUNG PRIOK"), QStringLiteral("EDI040300"),
                 QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK")});
}
} // namespace

class TestFlatImport : public QObject
{
    Q_OBJECT

private slots:
    // One row per expected field: the fixture slip index, the column, and the value, named "slip
    // column" so a failure names both.
    void version60TakesEveryFieldItCarries_data()
    {
        QTest::addColumn<int>("slip");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        const auto row = [](int slip, const char* column, const QVariant& value) {
            QTest::addRow("%d %s", slip, column) << slip << QString::fromLatin1(column) << value;
        };
        row(0, "KOD_IM", "040300");
        row(0, "REG_IM", "123456");
        row(0, "TAN_AP", "20260215");
        row(0, "NOM_AP", "000321");
        row(0, "TAN_C", "2026-03-01");
        row(0, "WAK_C", "09:15");
        row(0, "WAK_RB", "09:15");
        row(0, "KOD_P", 1);
        row(0, "JENPENNEG", "01");
        row(0, "NTB", "NTB0000000000001");
        row(0, "NTPN", "0123456789ABCDEF");
        row(0, "KOD_BANK", "008");
        row(0, "LOK_BANK", "0101");
        row(0, "REF_BANK", "000301");
        row(0, "TAN_RB", "2026-03-01");
        row(0, "TMAS_PAJ", "2010-03-01");
        row(0, "MAR", -1);
        row(0, "JAN", 0);
        row(0, "JUM_P1", 1500000.0);
        row(0, "JUM_P3", 0.0); // a blank amount
        row(0, "JUM_P5", 2500.0);
        row(0, "DET_P5", "A");
        row(0, "JUM_P16", 150000.0);
        row(0, "NPWP16", "012345678901000");
        row(0, "KOD_KPBC", "040300");
        row(0, "KOD_KPPN", "019");
        row(0, "UNT_KPPN", "KPPN JAKARTA II");
        row(0, "KOD_ID", 5);
        row(0, "NPWP_IM", "012345678901000");
        row(0, "NAM_IM", QStringLiteral("PT MAJU O'NEIL CAFÉ"));
        row(0, "ALA1_IM", "Jl. Gajah Mada No. 1 Gedung Sarinah"); // 40 characters: 35 ...
        row(0, "ALA2_IM", "Lt 2");                                // ... and the rest
        row(0, "CABANG_BANK", "CABANG JAKARTA PUSAT");
        row(0, "T_SPKBM", "2026-03-01");
        row(0, "TOT", 1652500.0);
        row(0, "TERBILANG", QStringLiteral("Satu Juta Enam Ratus Lima Puluh Dua Ribu Lima Ratus Rupiah"));
        row(0, "CAR", "008010100030101032026");
        // A document-number slip: "-" and blanks in the document field.
        row(1, "KOD_IM", "-");
        row(1, "REG_IM", "");
        row(1, "TAN_AP", "");
        row(1, "NOM_AP", "-");
        row(1, "N_SPKBM", "SPTNP-00012/2026");
        row(1, "T_SPKBM", "2026-02-27");
        row(1, "JUM_P4", 0.5);
        row(1, "TOT", 750000.0); // 750000.5 rounds to the even neighbour
        row(1, "ALA1_IM", "Jl. Kecil");
        row(1, "ALA2_IM", "");
        // Slip 2 is checked only for its payment code; it is the slip the staging test leaves out
        // of the listing.
        row(2, "KOD_P", 88);
    }
    void version60TakesEveryFieldItCarries()
    {
        QFETCH(int, slip);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QList<LineProblem> problems;
        const QList<StagedSlip> slips =
            read60(TestSession::fixture(QStringLiteral("maintenance/three_slips_60.FLT")), &problems);
        QCOMPARE(slips.size(), 3);
        QCOMPARE(texts(problems),
                 QStringList{QStringLiteral("Baris 9: kode pungutan \"ZZZ\" tidak dikenal; dilewati")});
        // Compared through toString on both sides, so a double such as 1500000.0 must match the
        // slip's stored value in its text form, and an int 1 matches "1".
        QCOMPARE(slips.at(slip).value(column).toString(), value.toString());
    }

    // The broken file holds several slips; problems ending "SSPCP ini tidak dibaca" cost their
    // slip, while the ones ending "dikosongkan" or "dilewati" leave it read. Only the slip with
    // REF_BANK 000404 survives.
    void brokenVersion60FilesCostOnlyTheirSlips()
    {
        QList<LineProblem> problems;
        const QList<StagedSlip> slips =
            read60(TestSession::fixture(QStringLiteral("maintenance/broken_60.FLT")), &problems);
        QCOMPARE(slips.size(), 1);
        QCOMPARE(slips.first().text(QStringLiteral("REF_BANK")), QStringLiteral("000404"));
        QCOMPARE(texts(problems),
                 (QStringList{
                     QStringLiteral("Baris 7: jumlah \"00000000012A450\" bukan angka; SSPCP ini tidak dibaca"),
                     QStringLiteral("Baris 16: tanggal SSPCP \"20261345\" tidak valid; SSPCP ini tidak dibaca"),
                     QStringLiteral("Baris 17: masa pajak \"202613\" tidak valid; dikosongkan"),
                     QStringLiteral("Baris 27: SSPCP tanpa Nomor SSPCP (rekaman CRE00201 ACK); SSPCP ini tidak dibaca"),
                     QStringLiteral("Baris 52: SSPCP tidak diakhiri UNZ00101 (file terpotong?); SSPCP ini tidak "
                                    "dibaca"),
                     QStringLiteral("Baris 60: kode pungutan \"ZZZ\" tidak dikenal; dilewati")}));
    }

    // A fixture with one line changed: a CR inside a line, a value wider than its column, a record
    // cut short or running on, or a record every slip has left out costs the slip, named by its
    // line; CRs before the line end are part of the line end.
    void damagedLines_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("from"); // empty: `to` is added at the line's end (both empty: the
                                              // line is left out, its number stays taken)
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("problem"); // empty: the slip is read
        // "PT MAJU" and "PT\rMAJU" have the same length, so only the CR check can refuse the line.
        QTest::newRow("6.0 CR inside a name")
            << false << 14 << QByteArray("PT MAJU") << QByteArray("PT\rMAJU")
            << QStringLiteral("Baris 14: memuat tanda ganti baris (CR) di posisi 36; SSPCP ini tidak dibaca");
        // Lines keep their CR after the split on '\n', so appending "\r" turns this line end into
        // "\r\r\n"; the slip must still be read.
        QTest::newRow("6.0 line end written twice") << false << 7 << QByteArray() << QByteArray("\r") << QString();
        // Same length as the original, so the record length check passes and only the
        // two-character JENPENNEG width check fires.
        QTest::newRow("6.0 receipt kind wider than its column")
            << false << 3 << QByteArray("01   NTB") << QByteArray("01234NTB")
            << QStringLiteral("Baris 3: kolom JENPENNEG \"01234\" lebih dari 2 karakter; SSPCP ini tidak dibaca");
        QTest::newRow("6.0 levy detail wider than its column")
            << false << 9 << QByteArray("ZZZ000000000000999") << QByteArray("XCL000000000000999AB             ")
            << QStringLiteral("Baris 9: kolom DET_P13 \"AB\" lebih dari 1 karakter; SSPCP ini tidak dibaca");
        // Six digits removed from the amount: the expected 26 characters become 20.
        QTest::newRow("6.0 amount cut short")
            << false << 7 << QByteArray("CUD000000001500000") << QByteArray("CUD000000001")
            << QStringLiteral("Baris 7: rekaman CRE00301 CUD panjangnya 20 karakter, seharusnya 26; SSPCP ini tidak "
                              "dibaca");
        // "20260301102" (11) becomes "202603" (6), so the record shrinks by 5, from 64 to 59.
        QTest::newRow("6.0 receipt date cut to its month")
            << false << 4 << QByteArray("20260301102") << QByteArray("202603")
            << QStringLiteral("Baris 4: rekaman CRE00201 ACK panjangnya 59 karakter, seharusnya 64; SSPCP ini tidak "
                              "dibaca");
        // Blanks keep the record at its full length, so the length check passes and the date check
        // sees only "202603".
        QTest::newRow("6.0 receipt date of six digits")
            << false << 4 << QByteArray("20260301102") << QByteArray("202603  102")
            << QStringLiteral("Baris 4: tanggal SSPCP \"202603\" tidak valid; SSPCP ini tidak dibaca");
        // Dropping the 35 trailing blanks leaves 15 of 50 characters: trailing blanks are not
        // optional in 6.0 records.
        QTest::newRow("6.0 payment record without its trailing blanks")
            << false << 19 << QByteArray("01") + QByteArray(35, ' ') << QByteArray("01")
            << QStringLiteral("Baris 19: rekaman CRE00201 PQ panjangnya 15 karakter, seharusnya 50; SSPCP ini tidak "
                              "dibaca");
        // "Sarinah Lt 2" (12) becomes "Sar" (3), so 153 falls to 144.
        QTest::newRow("6.0 payer record cut")
            << false << 14 << QByteArray("Sarinah Lt 2") << QByteArray("Sar")
            << QStringLiteral("Baris 14: rekaman CRE00401 PR panjangnya 144 karakter, seharusnya 153; SSPCP ini "
                              "tidak dibaca");
        // One character is added before the CR, so the length counted without the line end goes
        // from 113 to 114.
        QTest::newRow("6.0 bank record running on")
            << false << 15 << QByteArray("\r") << QByteArray("X\r")
            << QStringLiteral("Baris 15: rekaman CRE00401 BK panjangnya 114 karakter, seharusnya 113; SSPCP ini "
                              "tidak dibaca");
        // UNZ00101 is 8 characters; one added blank makes 9.
        QTest::newRow("6.0 group end running on")
            << false << 16 << QByteArray("\r") << QByteArray(" \r")
            << QStringLiteral("Baris 16: rekaman UNZ00101 panjangnya 9 karakter, seharusnya 8; SSPCP ini tidak dibaca");
        QTest::newRow("6.0 no document record")
            << false << 2 << QByteArray() << QByteArray()
            << QStringLiteral("Baris 1: SSPCP tanpa rekaman CRE00101; SSPCP ini tidak dibaca");
        QTest::newRow("6.0 no payment record")
            << false << 3 << QByteArray() << QByteArray()
            << QStringLiteral("Baris 1: SSPCP tanpa rekaman CRE00201 PQ; SSPCP ini tidak dibaca");
        QTest::newRow("6.0 no payer record")
            << false << 14 << QByteArray() << QByteArray()
            << QStringLiteral("Baris 1: SSPCP tanpa rekaman CRE00401 PR; SSPCP ini tidak dibaca");
        // The older layout reports a record that is too short as cut, against a minimum ("paling
        // sedikit") instead of an exact length.
        QTest::newRow("5.5 amount cut short")
            << true << 6 << QByteArray("CUD000000001000000") << QByteArray("CUD000000001")
            << QStringLiteral("Baris 6: rekaman CRE00301 CUD terpotong: panjangnya 20 karakter, seharusnya paling "
                              "sedikit 26; SSPCP ini tidak dibaca");
        // "Kelurahan Baru " (15) becomes "Kel" (3): 123 falls to 111.
        QTest::newRow("5.5 payer cut")
            << true << 13 << QByteArray("Kelurahan Baru ") << QByteArray("Kel")
            << QStringLiteral("Baris 13: rekaman CRE00401 IM terpotong: panjangnya 111 karakter, seharusnya paling "
                              "sedikit 123; SSPCP ini tidak dibaca");
        // The older layout is known by the fields read from it; what follows them is no concern.
        QTest::newRow("5.5 office record running on")
            << true << 14 << QByteArray("\r") << QByteArray("   \r") << QString();
        // The 6.0 CR check applies to the older layout too, with the same position.
        QTest::newRow("5.5 CR inside a name")
            << true << 13 << QByteArray("PT LAMA") << QByteArray("PT\rLAMA")
            << QStringLiteral("Baris 13: memuat tanda ganti baris (CR) di posisi 36; SSPCP ini tidak dibaca");
        QTest::newRow("5.5 line end written twice") << true << 13 << QByteArray() << QByteArray("\r") << QString();
    }
    // Splits the fixture on '\n', so each element keeps its CR and the join restores every other
    // byte as it was; the line is indexed from 1 as in the messages.
    void damagedLines()
    {
        QFETCH(bool, older);
        QFETCH(int, line);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, problem);
        QFile fixture(TestSession::fixture(older ? QStringLiteral("maintenance/levies_55.FLT")
                                                 : QStringLiteral("maintenance/three_slips_60.FLT")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = fixture.readAll().split('\n');
        QByteArray& changed = lines[line - 1];
        // Stops a row whose search text is no longer in the fixture, which would otherwise pass
        // without having changed anything.
        QVERIFY(from.isEmpty() || changed.contains(from));
        if (from.isEmpty() && to.isEmpty())
            changed.clear();
        else if (from.isEmpty())
            changed.append(to);
        else
            changed.replace(from, to);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("changed.FLT")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lines.join('\n')) > 0);
        file.close();

        QList<LineProblem> problems;
        bool read = false;
        if (older) {
            // Bank code, bank location and a time are given to the older reader; the levy test
            // shows they come back as KOD_BANK, LOK_BANK, TAN_C and WAK_C.
            Flat55Reader reader({QStringLiteral("008"), QStringLiteral("0101"), QDateTime::currentDateTime()});
            QVERIFY(reader.read(file.fileName()));
            problems = reader.problems();
            read = reader.hasSlip();
        } else {
            // The 6.0 fixture holds three slips, so losing any one of them counts as not read.
            read = read60(file.fileName(), &problems).size() == 3;
        }
        QCOMPARE(read, problem.isEmpty());
        // A row with no expected problem may still report ones that refuse nothing, such as the
        // skipped "ZZZ" levy; on failure every reported problem is printed.
        QVERIFY2(problem.isEmpty() ? !LineProblem::anyRefused(problems) : texts(problems).contains(problem),
                 qPrintable(texts(problems).join(QLatin1Char('\n'))));
    }

    void version55MapsItsLevyCodes()
    {
        // TAN_C and WAK_C come from the time given here, cut to minutes: 14:30:45 on 2026-03-05
        // gives "2026-03-05" and "14:30".
        Flat55Reader reader(
            {QStringLiteral("008"), QStringLiteral("0101"), QDateTime(QDate(2026, 3, 5), QTime(14, 30, 45))});
        QVERIFY(reader.read(TestSession::fixture(QStringLiteral("maintenance/levies_55.FLT"))));
        QVERIFY(reader.hasSlip());
        QCOMPARE(texts(reader.problems()),
                 QStringList{QStringLiteral("Baris 10: kode pungutan \"ZZZ\" tidak dikenal; dilewati")});
        const StagedSlip& s = reader.slip();
        // TOT 1125123 is the sum of the amounts listed: 1000000 + 123 + 100000 + 25000.
        const QList<QPair<const char*, QVariant>> expected{{"JUM_P1", 1000000.0},
                                                           {"JUM_P5", 123.0}, // CDL 100 + CDB 20 + CDP 3
                                                           {"JUM_P16", 100000.0},
                                                           {"JUM_P19", 25000.0},
                                                           {"NPWP16", "012345678901000"},
                                                           {"NPWP19", "098765432109000"},
                                                           {"NTPN", "NTPN000000000055"},
                                                           {"NTB", "NTB0000000000055"},
                                                           {"TOT", 1125123.0},
                                                           {"KOD_BANK", "008"},
                                                           {"LOK_BANK", "0101"},
                                                           {"REF_BANK", "000777"},
                                                           {"TAN_RB", "2026-03-01"},
                                                           {"WAK_RB", "10:30"},
                                                           {"TAN_C", "2026-03-05"},
                                                           {"WAK_C", "14:30"},
                                                           {"TRA", "EDIT"},
                                                           {"JENPENNEG", "01"},
                                                           {"KOD_P", 1},
                                                           {"KOD_IM", "040300"},
                                                           {"NOM_AP", "000321"},
                                                           {"KOD_ID", 5},
                                                           {"NAM_IM", "PT LAMA SEKALI PERKASA ABADI J"},
                                                           {"ALA1_IM", "Jl. Panjang Sekali Nomor 12345"},
                                                           {"ALA2_IM", "RT 001 RW 002 Kelurahan Baru"},
                                                           {"KOD_KPBC", "040300"},
                                                           {"CAR", "008010100077701032026"}};
        for (const auto& [column, value] : expected)
            QVERIFY2(s.value(QString::fromLatin1(column)).toString() == value.toString(), column);
        // These columns exist on the slip but hold null, unlike JUM_P3, which the slip does not
        // carry as a column at all.
        for (const char* empty : {"NPWP18", "N_SPKBM", "T_SPKBM"})
            QVERIFY2(s.value(QString::fromLatin1(empty)).isNull(), empty);
        QVERIFY(!s.columns().contains(QStringLiteral("JUM_P3")));
    }

    void brokenVersion55File()
    {
        Flat55Reader reader({QStringLiteral("008"), QStringLiteral("0101"), QDateTime::currentDateTime()});
        QVERIFY(reader.read(TestSession::fixture(QStringLiteral("maintenance/broken_55.FLT"))));
        QVERIFY(!reader.hasSlip());
        QCOMPARE(texts(reader.problems()).first(),
                 QStringLiteral("Baris 7: jumlah \"0000000000001X0\" bukan angka; SSPCP ini tidak dibaca"));
    }

    // An older file holds one slip: a second one, after UNZ00101 or at a second ENV00101, is
    // refused at its first line instead of lending its values to the first.
    void version55ReadsOneSlipOnly_data()
    {
        QTest::addColumn<bool>("closed"); // the first slip ends with its UNZ00101
        QTest::newRow("after UNZ00101") << true;
        QTest::newRow("at a second ENV00101") << false;
    }
    // The second slip is the same file with its REF_BANK and CUD amount changed, so any value
    // leaking from it into the first slip would show in the two checks below.
    void version55ReadsOneSlipOnly()
    {
        QFETCH(bool, closed);
        const QByteArray one =
            MaintenanceFixture::fileBytes(TestSession::fixture(QStringLiteral("maintenance/levies_55.FLT")));
        QByteArray first = one;
        if (!closed)
            first.replace("UNZ00101\r\n", "\r\n"); // a blank line: numbers stay
        const QByteArray second =
            QByteArray(one).replace("000777", "000888").replace("CUD000000001000000", "CUD000000009000000");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("two.FLT")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(first + second) > 0);
        file.close();

        Flat55Reader reader({QStringLiteral("008"), QStringLiteral("0101"), QDateTime::currentDateTime()});
        QVERIFY(reader.read(file.fileName()));
        QVERIFY(reader.hasSlip());
        QCOMPARE(reader.slip().text(QStringLiteral("REF_BANK")), QStringLiteral("000777"));
        QCOMPARE(reader.slip().value(QStringLiteral("JUM_P1")).toDouble(), 1000000.0);
        QCOMPARE(texts(reader.problems()),
                 (QStringList{QStringLiteral("Baris 10: kode pungutan \"ZZZ\" tidak dikenal; dilewati"),
                              QStringLiteral("Baris 16: awal SSPCP kedua; file versi 5.5 hanya memuat satu SSPCP, "
                                             "SSPCP ini tidak dibaca")}));
    }

    // All three fixture slips are staged in tmpSSPCP, but only two are listed; the prompter
    // message joins the problems and the count of unlisted slips with CRLF.
    void stagingListsOnlyKnownPaymentCodesAndNamesTheOffice()
    {
        TestSession t;
        QVERIFY(t.ok());
        addOffice(t);
        FlatImport import(t.session(), FlatImport::Version::V60);
        QVERIFY(import.readShown(TestSession::fixture(QStringLiteral("maintenance/three_slips_60.FLT"))));
        QCOMPARE(
            t.prompter().last().text,
            QStringLiteral("Sebagian isi file tidak dapat dibaca:\r\nBaris 9: kode pungutan \"ZZZ\" tidak dikenal; "
                           "dilewati\r\n1 SSPCP tidak ditampilkan karena kode pembayarannya tidak dikenal."));
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from tmpSSPCP")).toInt(), 3);
        const QList<SlipLists::Row> listed = import.listedRows();
        QCOMPARE(listed.size(), 2);
        // The second listed row takes its application-number cell from slip 1's N_SPKBM.
        QCOMPARE(listed.at(1).cells.at(SlipLists::ApplicationNumber), QStringLiteral("SPTNP-00012/2026"));
        // The three office columns are joined with '/' in one lookup, so all of them must match
        // the KODK row added above.
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_KPBC||'/'||NOM_KPBC||'/'||KET_KPBC from tmpSSPCP limit 1")),
                 QStringLiteral("TANJUNG PRIOK/EDI040300/KPU BEA DAN CUKAI TANJUNG PRIOK"));
        QCOMPARE(t.db().lookup(QStringLiteral("select TRA from tmpSSPCP limit 1")), QStringLiteral("EDIT"));
    }

    // A 6.0 file with no bank reference gets this single message as the last prompt.
    void aFileWithoutBankReferences()
    {
        TestSession t;
        QVERIFY(t.ok());
        FlatImport(t.session(), FlatImport::Version::V60)
            .readShown(TestSession::fixture(QStringLiteral("maintenance/no_reference_60.FLT")));
        QCOMPARE(t.prompter().last().text, QStringLiteral("File Flat Tidak Memuat Data Nomor SSPCP"));
    }

    // Two stored slips, one QUEUED and one EDIT with a response; the prompter answers are queued
    // before the call in the order they are asked.
    void version60AsksBeforeReplacingSlipsPastReady()
    {
        TestSession t;
        QVERIFY(t.ok());
        // REF_BANK 000301 equals that of fixture slip 0.
        const QString queued = t.addSlip({{"REF_BANK", "000301"}, {"TRA", "QUEUED"}, {"NAM_IM", "LAMA"}});
        const QString edit = t.addSlip({{"REF_BANK", "000302"}, {"TRA", "EDIT"}, {"NAM_IM", "LAMA"}});
        addResponse(t, {{"NOM_REF", nomRef(t, edit)}, {"JEN_RES", "000"}});
        FlatImport import(t.session(), FlatImport::Version::V60);
        import.read(TestSession::fixture(QStringLiteral("maintenance/three_slips_60.FLT")));
        t.prompter().answer(Prompter::Answer::Yes); // Impor data ?
        t.prompter().answer(Prompter::Answer::No);  // replace the QUEUED one?
        t.prompter().answer(Prompter::Answer::Yes); // the summary
        // importChecked still succeeds when the user declines to replace one slip.
        QVERIFY(import.importChecked({queued, edit}));
        QCOMPARE(t.prompter().texts(),
                 (QStringList{QStringLiteral("Impor data ?"),
                              QStringLiteral("Dokumen Nomor ") + queued +
                                  QStringLiteral(" Berstatus QUEUED apakah akan di replace ? "),
                              QStringLiteral("Dokumen ") + edit +
                                  QStringLiteral(" berstatus EDIT\r\n\r\nData yang berstatus Akan di repleace \r\ndan "
                                                 "Data insert baru akan masukkan"),
                              QStringLiteral("Data sudah diimpor")}));
        // The third message, the EDIT notice, is checked for its window title as well.
        QCOMPARE(t.prompter().messages().at(2).title, QStringLiteral("PABEKA"));
        // The declined QUEUED slip keeps its old name, while the EDIT slip takes the imported one
        // and keeps its EDIT status.
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_IM from SSPCP where CAR=?"), {queued}),
                 QStringLiteral("LAMA"));
        QCOMPARE(t.db().lookup(QStringLiteral("select NAM_IM from SSPCP where CAR=?"), {edit}),
                 QStringLiteral("CV SEDERHANA"));
        QCOMPARE(t.db().lookup(QStringLiteral("select TRA from SSPCP where CAR=?"), {edit}), QStringLiteral("EDIT"));
        // The replaced slip keeps its responses; the one left out stays staged.
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from RESPON")).toInt(), 1);
        QCOMPARE(import.listedRows().size(), 1);
    }

    // The bank settings set here match the bank code and location given directly to the reader in
    // the levy test, and the expected CAR is the same.
    void version55AddsNewSlipsOnly()
    {
        TestSession t;
        QVERIFY(t.ok());
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("12"));
        FlatImport import(t.session(), FlatImport::Version::V55);
        const QString fixture = TestSession::fixture(QStringLiteral("maintenance/levies_55.FLT"));
        import.read(fixture);
        const QString car = QStringLiteral("008010100077701032026");
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(import.importChecked({car}));
        QCOMPARE(t.prompter().last().text, QStringLiteral("Data sudah diimpor"));
        QCOMPARE(t.db().scalar(QStringLiteral("select JUM_P5 from SSPCP where CAR=?"), {car}).toDouble(), 123.0);
        // The No_sspcp setting rises from 12 to 778 on import.
        QCOMPARE(t.db().lookup(QStringLiteral("select setting_value from SETTING where setting_id='No_sspcp'")),
                 QStringLiteral("778"));

        import.read(fixture);
        // A second import of the same file finds the CAR already stored, refuses it, names it in
        // the message and leaves one row in SSPCP.
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(!import.importChecked({car}));
        QCOMPARE(t.prompter().last().text, QStringLiteral("SSPCP berikut tidak diimpor:\r\n") + car +
                                               QStringLiteral(": sudah ada, tidak diimpor"));
        QCOMPARE(t.db().scalar(QStringLiteral("select count(*) from SSPCP")).toInt(), 1);
    }

    // A destination that is not there is said once, as what it is.
    void exportToAFolderThatIsNotThereSaysSoOnce()
    {
        TestSession t;
        EdifactFixture fx(t);
        QVERIFY(t.ok() && fx.ok());
        // One slip with a single amount is enough to reach the folder check.
        const QString car = t.addSlip({{"JUM_P1", 10.0}});
        QTemporaryDir out;
        // A path under an existing temporary folder that is never created.
        const QString missing = out.path() + QStringLiteral("/tidak-ada");
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(!FlatExport(t.session()).createChecked({car}, missing));
        // Only the confirmation and one failure message are shown, with the path in native
        // separators.
        QCOMPARE(t.prompter().texts(),
                 (QStringList{QStringLiteral("Create Flat data terpilih ?"),
                              QStringLiteral("Proses create Flat GAGAL\r\nFolder tujuan %1 tidak ada")
                                  .arg(QDir::toNativeSeparators(missing))}));
        // Nothing is written to the parent folder, hidden entries included, and the missing folder
        // is not created.
        QVERIFY(QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Three slips with payment codes 1, 9 and 99, each filling a different set of document fields,
    // go through a flat export and a V60 import into a fresh installation; the names carry quotes,
    // an en dash and accented letters.
    void flatExportThenImportIntoAnotherInstallation()
    {
        TestSession from;
        EdifactFixture fx(from);
        QVERIFY(from.ok() && fx.ok());
        QStringList cars;
        cars << from.addSlip({{"KOD_P", 1},
                              {"KOD_IM", "040300"},
                              {"REG_IM", "123456"},
                              {"TAN_AP", "20260215"},
                              {"NOM_AP", "000321"},
                              {"TAN_C", "2026-03-01"},
                              {"WAK_C", "09:15"},
                              {"NTB", "NTB0000000000001"},
                              {"NTPN", "0123456789ABCDEF"},
                              {"NAM_IM", QStringLiteral("CV Kopi O'Neil – Café Ñusantara Jaya Abadi Sentosa")},
                              {"ALA1_IM", QStringLiteral("Jl. Gajah Mada No. 1, \"Sarinah\"")},
                              {"ALA2_IM", QStringLiteral("Jakarta Pusat")},
                              {"JUM_P1", 1500000.0},
                              {"JUM_P5", 2500.5},
                              {"DET_P5", "A"},
                              {"JUM_P13", 10.0},
                              {"DET_P13", "B"},
                              {"JUM_P16", 150000.0},
                              {"NPWP16", "012345678901000"},
                              {"JUM_P23", 7.0},
                              {"TOT", 1652518.0},
                              {"Kod_KPPN", "019"},
                              {"Unt_KPPN", "KPPN JAKARTA II"},
                              {"Cabang_bank", "CABANG MELATI"}})
             << from.addSlip({{"KOD_P", 9},
                              {"N_SPKBM", "SPTNP-00012/2026"},
                              {"T_SPKBM", "2026-02-27"},
                              {"UR_CICIL", "3"},
                              {"TAN_C", "2026-03-02"},
                              {"WAK_C", "23:59"},
                              {"JUM_P4", 750000.0},
                              {"TOT", 750000.0},
                              {"Kod_KPPN", "020"},
                              {"Unt_KPPN", "KPPN BANDUNG"},
                              {"Cabang_bank", "CABANG MAWAR"}})
             << from.addSlip({{"KOD_P", 99},
                              {"PNBP_Terutang", "032026"},
                              {"TAN_C", "2026-03-03"},
                              {"WAK_C", "00:00"},
                              {"JUM_P15", 50000.0},
                              {"DET_P15", "C"},
                              {"TOT", 50000.0},
                              {"Kod_KPPN", "019"},
                              {"Unt_KPPN", "KPPN JAKARTA II"},
                              {"Cabang_bank", "CABANG MELATI"}});
        QTemporaryDir out;
        QString file;
        from.prompter().answer(Prompter::Answer::Yes);
        // createChecked reports the written file's path through the out parameter; the file must
        // lie directly in the chosen folder.
        QVERIFY(FlatExport(from.session()).createChecked(cars, out.path(), &file));
        QCOMPARE(from.prompter().last().text,
                 QStringLiteral("Proses create Flat selesai\r\nFile: ") + QDir::toNativeSeparators(file));
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(out.path()).absolutePath());

        TestSession to;
        QVERIFY(to.ok());
        FlatImport import(to.session(), FlatImport::Version::V60);
        // The same CARs are passed to the import, so the CAR must survive the export unchanged.
        QCOMPARE(import.read(file).staged, 3);
        QCOMPARE(import.import(cars).copied, 3);

        // Columns compared for every slip; JUM_P1 to JUM_P23 are added below.
        QStringList carried{QStringLiteral("CAR"),      QStringLiteral("KOD_BANK"), QStringLiteral("LOK_BANK"),
                            QStringLiteral("REF_BANK"), QStringLiteral("TAN_RB"),   QStringLiteral("TAN_C"),
                            QStringLiteral("WAK_C"),    QStringLiteral("KOD_P"),    QStringLiteral("JENPENNEG"),
                            QStringLiteral("NTB"),      QStringLiteral("NTPN"),     QStringLiteral("KOD_KPBC"),
                            QStringLiteral("KOD_ID"),   QStringLiteral("NPWP_IM"),  QStringLiteral("NAM_IM"),
                            QStringLiteral("ALA1_IM"),  QStringLiteral("ALA2_IM"),  QStringLiteral("DET_P5"),
                            QStringLiteral("DET_P13"),  QStringLiteral("DET_P15"),  QStringLiteral("NPWP16"),
                            QStringLiteral("NPWP18"),   QStringLiteral("NPWP19"),   QStringLiteral("TOT"),
                            QStringLiteral("Kod_KPPN"), QStringLiteral("Unt_KPPN"), QStringLiteral("Cabang_bank")};
        for (int n = 1; n <= 23; ++n)
            carried << QStringLiteral("JUM_P%1").arg(n);
        // Fields the file carries only for some payment codes.
        const QStringList importerDocument{QStringLiteral("KOD_IM"), QStringLiteral("REG_IM"), QStringLiteral("TAN_AP"),
                                           QStringLiteral("NOM_AP")};
        const QStringList basisDocument{QStringLiteral("N_SPKBM"), QStringLiteral("T_SPKBM"),
                                        QStringLiteral("UR_CICIL")};
        // Yields "column=value" pairs, so a mismatch names the column; the column name is put into
        // the SQL text, so it must be one of the fixed names listed here.
        const auto values = [](TestSession& t, const QString& car, const QStringList& columns) {
            QStringList v;
            for (const QString& c : columns)
                v << c + QLatin1Char('=') +
                         t.db().lookup(QStringLiteral("select %1 from SSPCP where CAR=?").arg(c), {car});
            return v;
        };
        // Each slip is compared on the carried columns plus the document fields of its own payment
        // code.
        QCOMPARE(values(to, cars.at(0), carried + importerDocument),
                 values(from, cars.at(0), carried + importerDocument));
        QCOMPARE(values(to, cars.at(1), carried + basisDocument), values(from, cars.at(1), carried + basisDocument));
        QCOMPARE(values(to, cars.at(2), carried + QStringList{QStringLiteral("PNBP_Terutang")}),
                 values(from, cars.at(2), carried + QStringList{QStringLiteral("PNBP_Terutang")}));
        // Only the instalment slip has an instalment number.
        QStringList instalments;
        // coalesce turns NULL into the text 'null', so a null UR_CICIL is told apart from an empty
        // one.
        for (const QString& car : cars)
            instalments << to.db().lookup(QStringLiteral("select coalesce(UR_CICIL, 'null') from SSPCP where CAR = ?"),
                                          {car});
        QCOMPARE(instalments, (QStringList{QStringLiteral("null"), QStringLiteral("3"), QStringLiteral("null")}));
    }
};

QTEST_GUILESS_MAIN(TestFlatImport)
#include "tst_flatimport.moc"
