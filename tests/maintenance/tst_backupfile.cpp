// The backup (.DAT) file form: each value written and read back as stored, the Indonesian regional
// form of older workstations, and malformed lines judged slip by slip.
#include "maintenance/BackupField.h"
#include "maintenance/BackupFileReader.h"
#include "maintenance/BackupLayout.h"
#include "support/TestSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Kind = BackupField::Kind;
// Registers Kind with Qt's meta-type system, which QTest::addColumn and QFETCH need for a column
// of that type.
Q_DECLARE_METATYPE(Kind)

class TestBackupFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a stored value with its exact text in the file. Null becomes an empty field
    // while an empty text becomes one blank, so the two stay apart. Amounts use a comma for
    // decimals and no grouping, and whole amounts drop the decimals. Dates turn from yyyy-MM-dd to
    // dd/MM/yyyy and keep any time, with or without seconds.
    void valuesReadBackAsStored_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("null") << Kind::Text << QVariant() << QString();
        QTest::newRow("empty text") << Kind::Text << QVariant(QStringLiteral("")) << QStringLiteral(" ");
        QTest::newRow("apostrophe and code page")
            << Kind::Text << QVariant(QStringLiteral("CV O'Neil – Café Ñ")) << QStringLiteral("CV O'Neil – Café Ñ");
        QTest::newRow("blanks kept") << Kind::Text << QVariant(QStringLiteral(" PT A ")) << QStringLiteral(" PT A ");
        QTest::newRow("integer") << Kind::Number << QVariant(qlonglong(7)) << QStringLiteral("7");
        QTest::newRow("whole amount") << Kind::Double << QVariant(1500000.0) << QStringLiteral("1500000");
        QTest::newRow("decimal amount") << Kind::Double << QVariant(2500.5) << QStringLiteral("2500,5");
        QTest::newRow("tenth") << Kind::Double << QVariant(0.1) << QStringLiteral("0,1");
        QTest::newRow("large amount") << Kind::Double << QVariant(123456789012345.0)
                                      << QStringLiteral("123456789012345");
        QTest::newRow("negative") << Kind::Double << QVariant(-42.25) << QStringLiteral("-42,25");
        QTest::newRow("yes") << Kind::YesNo << QVariant(qlonglong(-1)) << QStringLiteral("-1");
        QTest::newRow("date") << Kind::Date << QVariant(QStringLiteral("2026-03-01")) << QStringLiteral("01/03/2026");
        QTest::newRow("date and time") << Kind::Date << QVariant(QStringLiteral("2026-03-01 09:05:07"))
                                       << QStringLiteral("01/03/2026 09:05:07");
        QTest::newRow("time without seconds")
            << Kind::Date << QVariant(QStringLiteral("2026-12-31 23:59")) << QStringLiteral("31/12/2026 23:59");
    }
    // Writes the value, compares the text, then reads it back. Null-ness is compared on its own
    // first, so an empty text coming back as null, or the reverse, fails on that line.
    void valuesReadBackAsStored()
    {
        QFETCH(Kind, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, written);
        QString text, why;
        QVERIFY2(BackupField::write(stored, kind, &text, &why), qPrintable(why));
        QCOMPARE(text, written);
        QVariant back;
        QVERIFY2(BackupField::read(text, kind, &back, &why), qPrintable(why));
        QCOMPARE(back.isNull(), stored.isNull());
        QCOMPARE(back, stored);
    }

    // These are forms the reader accepts that the writer never makes: "." grouping thousands with
    // "," decimals, True and Salah for yes and no, a one-digit day, month or hour, "." between
    // time parts and "-" between date parts.
    void regionalFormsOfOlderWorkstations_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("grouped with decimals") << Kind::Double << QStringLiteral("1.500.000,50") << QVariant(1500000.5);
        QTest::newRow("grouped whole") << Kind::Double << QStringLiteral("1.500.000") << QVariant(1500000.0);
        QTest::newRow("True") << Kind::YesNo << QStringLiteral("True") << QVariant(-1);
        QTest::newRow("Salah") << Kind::YesNo << QStringLiteral("Salah") << QVariant(0);
        QTest::newRow("short day and month")
            << Kind::Date << QStringLiteral("1/3/2026") << QVariant(QStringLiteral("2026-03-01"));
        QTest::newRow("time with points")
            << Kind::Date << QStringLiteral("01/03/2026 09.05.07") << QVariant(QStringLiteral("2026-03-01 09:05:07"));
        QTest::newRow("single-digit hour")
            << Kind::Date << QStringLiteral("01-03-2026 9:05") << QVariant(QStringLiteral("2026-03-01 09:05"));
    }
    void regionalFormsOfOlderWorkstations()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QVariant read;
        QString why;
        QVERIFY2(BackupField::read(field, kind, &read, &why), qPrintable(why));
        // Compared as text, so the expected int -1 matches whatever integer type the read gives.
        QCOMPARE(read.toString(), value.toString());
    }

    // writing picks which side must refuse: true calls write on the value, false reads the value's
    // text. reason is the exact why text expected.
    void valuesThatCannotTravel_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reason");
        // A "|" or a line break cannot be written; these are the characters the tests below use to
        // split a file into lines and fields.
        QTest::newRow("bar in a name") << true << Kind::Text << QVariant(QStringLiteral("PT A|B"))
                                       << QStringLiteral("memuat tanda | atau ganti baris");
        QTest::newRow("line break") << true << Kind::Text << QVariant(QStringLiteral("Jl. A\nB"))
                                    << QStringLiteral("memuat tanda | atau ganti baris");
        // Characters with no Windows-1252 code are refused when writing, not replaced.
        QTest::newRow("outside the code page") << true << Kind::Text << QVariant(QStringLiteral("PT 漢字"))
                                               << QStringLiteral("memuat huruf di luar kode Windows-1252");
        QTest::newRow("word in a number column")
            << true << Kind::Number << QVariant(QStringLiteral("abc")) << QStringLiteral("berisi \"abc\", bukan angka");
        QTest::newRow("letters in an amount") << false << Kind::Double << QVariant(QStringLiteral("12x"))
                                              << QStringLiteral("berisi \"12x\", bukan angka");
        // A "." that groups no thousands is another setting's decimal point or a slip of the hand:
        // dropping it would read 25,000,005 and 75,000,000.
        QTest::newRow("point before decimals")
            << false << Kind::Double << QVariant(QStringLiteral("2500000.5"))
            << QStringLiteral("berisi \"2500000.5\", titik tidak memisahkan ribuan per tiga angka (bentuk yang "
                              "dibaca: 1.500.000,50 atau 1500000,5)");
        QTest::newRow("groups not of three")
            << false << Kind::Double << QVariant(QStringLiteral("7.50.00.000"))
            << QStringLiteral("berisi \"7.50.00.000\", titik tidak memisahkan ribuan per tiga angka (bentuk yang "
                              "dibaca: 1.500.000,50 atau 1500000,5)");
        // 31 February does not exist, and a two-digit year is refused rather than given a century.
        QTest::newRow("no such day") << false << Kind::Date << QVariant(QStringLiteral("31/02/2026"))
                                     << QStringLiteral("berisi \"31/02/2026\", bukan tanggal dd/MM/yyyy");
        QTest::newRow("two-digit year") << false << Kind::Date << QVariant(QStringLiteral("01/03/26"))
                                        << QStringLiteral("berisi \"01/03/26\", bukan tanggal dd/MM/yyyy");
        // Twenty digits are more than a double holds exactly, so reading them would change the
        // number; such values are refused instead of rounded.
        QTest::newRow("more digits than a double keeps")
            << false << Kind::Double << QVariant(QStringLiteral("12345678901234567890"))
            << QStringLiteral("berisi \"12345678901234567890\", angka yang tidak dapat disimpan tanpa diubah");
        QTest::newRow("more decimals than a double keeps")
            << false << Kind::Double << QVariant(QStringLiteral("0,12345678901234567891"))
            << QStringLiteral("berisi \"0,12345678901234567891\", angka yang tidak dapat disimpan tanpa diubah");
        // tiny is "0," followed by 400 zeros and a 1, i.e. 10^-401, below the smallest double
        // (about 4.9×10^-324), so it would read as 0.
        const QString tiny = QStringLiteral("0,") + QString(400, QLatin1Char('0')) + QLatin1Char('1');
        QTest::newRow("below a double's range")
            << false << Kind::Double << QVariant(tiny)
            << QStringLiteral("berisi \"%1\", angka yang tidak dapat disimpan tanpa diubah").arg(tiny);
        // huge is 400 nines, about 10^400, past the largest double (about 1.8×10^308).
        const QString huge = QString(400, QLatin1Char('9'));
        QTest::newRow("beyond a double's range")
            << false << Kind::Number << QVariant(huge)
            << QStringLiteral("berisi \"%1\", angka yang tidak dapat disimpan tanpa diubah").arg(huge);
    }
    void valuesThatCannotTravel()
    {
        QFETCH(bool, writing);
        QFETCH(Kind, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        QString text, why;
        QVariant read;
        // Both calls report through why, so one comparison checks the text from either side.
        const bool ok = writing ? BackupField::write(value, kind, &text, &why)
                                : BackupField::read(value.toString(), kind, &read, &why);
        QVERIFY(!ok);
        QCOMPARE(why, reason);
    }

    void readsTheIndonesianRegionalFile()
    {
        TestSession t;
        QVERIFY(t.ok());
        // The reader takes both layouts from the test database. The callback receives each slip
        // group in file order and returns true to keep reading.
        BackupFileReader reader(BackupLayout::slips(t.db()), BackupLayout::responses(t.db()));
        QList<BackupFileReader::Group> groups;
        QVERIFY(reader.read(TestSession::fixture(QStringLiteral("maintenance/regional_indonesia.DAT")),
                            [&](const BackupFileReader::Group& g) {
                                groups << g;
                                return true;
                            }));
        // problems().value(0) gives a default problem when the list is empty; it is only shown
        // when the check fails.
        QVERIFY2(reader.problems().isEmpty(), qPrintable(reader.problems().value(0).text()));
        QCOMPARE(groups.size(), 2);
        // The stale key of the file gives way to the one the slip's own columns make.
        QCOMPARE(groups.at(0).car, QStringLiteral("008010100012301032026"));
        // The CAR ends with the date as 01032026 and the nomRef with 20260301, after the same
        // thirteen digits.
        QCOMPARE(groups.at(0).nomRef, QStringLiteral("008010100012320260301"));
        QCOMPARE(groups.at(0).responses.size(), 2);
        QCOMPARE(groups.at(1).line, 4);
        // A slip with no responses still comes through as its own group, holding legacyCount
        // fields.
        QCOMPARE(groups.at(1).slip.size(), BackupLayout::slips(t.db()).legacyCount);
        QVERIFY(groups.at(1).responses.isEmpty());
    }

    // The regional fixture with its first (slip) line changed: a CR inside a line costs the slip
    // and its responses; CRs before the line end are part of the line end.
    void carriageReturnsInLines_data()
    {
        QTest::addColumn<QByteArray>("from"); // empty: `to` is added at the line's end
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("inside a name")
            << QByteArray("CV Kopi") << QByteArray("CV\rKopi")
            << QStringList{QStringLiteral("Baris 1: memuat tanda ganti baris (CR) di posisi 210; SSPCP ini beserta "
                                          "responnya tidak dibaca"),
                           QStringLiteral("Baris 2: respon SSPCP baris 1 yang tidak dibaca"),
                           QStringLiteral("Baris 3: respon SSPCP baris 1 yang tidak dibaca")};
        // With from empty, a CR is appended just before the line's \n, next to any CR the line
        // already ends with; nothing may be reported.
        QTest::newRow("line end written twice") << QByteArray() << QByteArray("\r") << QStringList();
    }
    void carriageReturnsInLines()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QStringList, problems);
        TestSession t;
        QVERIFY(t.ok());
        QFile fixture(TestSession::fixture(QStringLiteral("maintenance/regional_indonesia.DAT")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // Split on \n only, so any CR stays inside its line and join('\n') later rebuilds every
        // other line byte for byte.
        QList<QByteArray> lines = fixture.readAll().split('\n');
        // Fails when the fixture no longer has the text to replace, so a case cannot pass with the
        // file unchanged.
        QVERIFY(from.isEmpty() || lines[0].contains(from));
        if (from.isEmpty())
            lines[0].append(to);
        else
            lines[0].replace(from, to);
        QTemporaryDir dir;
        QFile changed(dir.filePath(QStringLiteral("changed.DAT")));
        // write() returns -1 on failure and 0 when nothing is written; both fail the check.
        QVERIFY(changed.open(QIODevice::WriteOnly) && changed.write(lines.join('\n')) > 0);
        changed.close();

        BackupFileReader reader(BackupLayout::slips(t.db()), BackupLayout::responses(t.db()));
        // read returns true even when lines were dropped; the dropped lines are collected in
        // problems().
        QVERIFY(reader.read(changed.fileName(), {}));
        QStringList named;
        for (const LineProblem& p : reader.problems())
            named << p.text();
        QCOMPARE(named, problems);
        // A clean file gives two groups; when the changed slip is dropped, one remains.
        QCOMPARE(reader.groupsRead(), problems.isEmpty() ? 2 : 1);
    }

    // Values no slip can hold cost their slip, named with their line, however the file wrote them.
    void valuesTheSlipCannotHold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("problem");
        // problem is part of the expected text. A long value is quoted by its first 20 characters
        // and "...", with its length in parentheses.
        QTest::newRow("negative levy") << "JUM_P1" << QByteArray("-1.500.000") << "JUM_P1 bernilai negatif";
        QTest::newRow("name past its width")
            << "NAM_IM" << QByteArray(60, 'A') << "NAM_IM \"AAAAAAAAAAAAAAAAAAAA...\" lebih dari 50 karakter (60)";
        QTest::newRow("letters in the reference")
            << "REF_BANK" << QByteArray("ABCDEF") << "REF_BANK \"ABCDEF\" bukan angka";
        QTest::newRow("SQL in the branch") << "LOK_BANK" << QByteArray("0';-") << "LOK_BANK \"0';-\" bukan angka";
        QTest::newRow("payment code of letters") << "KOD_P" << QByteArray("ZZ") << "KOD_P";
        // The length 7 keeps the NUL; built from the literal alone, the array would stop at it.
        QTest::newRow("NUL in a name") << "NAM_IM" << QByteArray("CV\0Kopi", 7) << "NAM_IM";
    }
    void valuesTheSlipCannotHold()
    {
        QFETCH(QString, column);
        QFETCH(QByteArray, value);
        QFETCH(QString, problem);
        TestSession t;
        QVERIFY(t.ok());
        const BackupLayout layout = BackupLayout::slips(t.db());
        // indexOf gives -1 for a column not in the layout; this check also rules out the first
        // field.
        const qsizetype at = layout.columns.indexOf(column);
        QVERIFY(at > 0);
        QFile fixture(TestSession::fixture(QStringLiteral("maintenance/regional_indonesia.DAT")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = fixture.readAll().split('\n');
        // Field positions in the line follow the layout's column order, so field at takes the raw
        // value, bypassing the writer's checks.
        QList<QByteArray> fields = lines[0].split('|');
        fields[at] = value;
        lines[0] = fields.join('|');
        QTemporaryDir dir;
        QFile changed(dir.filePath(QStringLiteral("changed.DAT")));
        QVERIFY(changed.open(QIODevice::WriteOnly) && changed.write(lines.join('\n')) > 0);
        changed.close();

        BackupFileReader reader(layout, BackupLayout::responses(t.db()));
        QVERIFY(reader.read(changed.fileName(), {}));
        QVERIFY(!reader.problems().isEmpty());
        const QString said = reader.problems().first().text();
        // The value costs its slip like any other malformed line: the text begins with the line
        // and ends by saying the slip and its responses are not read.
        QVERIFY2(said.startsWith(QStringLiteral("Baris 1: ")) && said.contains(problem), qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral("; SSPCP ini beserta responnya tidak dibaca")), qPrintable(said));
        // Only the fixture's second slip remains.
        QCOMPARE(reader.groupsRead(), 1);
    }

    // Each bad line gets one problem, in line order, and reading goes on after each. A response
    // that names another slip costs the slip above it, and a repeated CAR keeps its first line and
    // drops the later one.
    void malformedLinesCostOnlyTheirSlip()
    {
        TestSession t;
        QVERIFY(t.ok());
        BackupFileReader reader(BackupLayout::slips(t.db()), BackupLayout::responses(t.db()));
        QStringList cars;
        QList<int> responses;
        QVERIFY(reader.read(TestSession::fixture(QStringLiteral("maintenance/broken_lines.DAT")),
                            [&](const BackupFileReader::Group& g) {
                                cars << g.car;
                                responses << static_cast<int>(g.responses.size());
                                return true;
                            }));
        QCOMPARE(cars, (QStringList{QStringLiteral("008010100020101032026"), QStringLiteral("008010100020701032026")}));
        QCOMPARE(responses, (QList<int>{1, 0}));
        QStringList problems;
        for (const LineProblem& p : reader.problems())
            problems << p.text();
        QCOMPARE(problems,
                 (QStringList{
                     QStringLiteral("Baris 1: baris respon tanpa baris SSPCP di atasnya; tidak dibaca"),
                     QStringLiteral("Baris 4: tidak diakhiri tanda | (baris terpotong?); SSPCP ini beserta responnya "
                                    "tidak dibaca"),
                     QStringLiteral("Baris 5: kolom JUM_P1 berisi \"12x\", bukan angka; SSPCP ini beserta responnya "
                                    "tidak dibaca"),
                     QStringLiteral("Baris 6: kolom TAN_C berisi \"31/02/2026\", bukan tanggal dd/MM/yyyy; SSPCP ini "
                                    "beserta responnya tidak dibaca"),
                     QStringLiteral("Baris 7: berisi 125 kolom, seharusnya 124; SSPCP ini beserta responnya tidak "
                                    "dibaca"),
                     QStringLiteral("Baris 9: respon untuk 008010100099920260301, bukan untuk SSPCP baris 8; SSPCP itu "
                                    "beserta responnya tidak dibaca"),
                     QStringLiteral("Baris 12: SSPCP 008010100020101032026 sudah ada di baris 2; yang ini tidak "
                                    "dibaca")}));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
