/*
 * Checks that pabeka-cli imports KPBC and Importir reference data from CSV files. Each test builds
 * a Branch that runs init, writes CSV files beside its data folder with csv and runs the import
 * through import or runTool. It then queries the tables with lookup. Row-level refusals store the
 * good rows and report the others, while file-level refusals must leave both tables empty.
 */
#include "ToolRunner.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A data folder made by `pabeka-cli init`, and CSV files beside it.
struct Branch
{
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("data"));
    bool ready = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("init"), QStringLiteral("--data-dir"), dir},
                         TestLogin::password().toUtf8() + "\n")
                     .exitCode == 0;

    // Writes the file in the temporary folder beside the data folder; on failure it only warns and
    // still returns the path.
    QString csv(const QString& name, const QByteArray& content) const
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qWarning() << "cannot write" << path;
        return path;
    }

    ToolRun import(const QString& command, const QString& file) const
    {
        return runTool(QStringLiteral("pabeka-cli"),
                       {command, QStringLiteral("import"), file, QStringLiteral("--data-dir"), dir});
    }

    QString lookup(const QString& sql) const
    {
        Database db;
        // A marker text makes a later comparison fail when the database cannot be opened.
        if (!DatabaseKey::open(db, dir))
            return QStringLiteral("(database not opened)");
        return db.lookup(sql);
    }
};
} // namespace

class TestCliReference : public QObject
{
    Q_OBJECT

private slots:
    // The good rows are stored and each refused row is named; running the corrected file again
    // replaces instead of doubling.
    void kpbcImport()
    {
        Branch b;
        QVERIFY(b.ready);
        const QString file = b.csv(QStringLiteral("kpbc.csv"), "Kode Kantor;Nama Lokal;EDI Number;KPBC\n"
                                                               "040300;PRIOK;EDI0403;KPU BC TANJUNG PRIOK\n"
                                                               "050100;;EDI0501;KPU BC SOEKARNO HATTA\n"
                                                               "060100;MERAK;EDI0601;\"KPPBC MERAK; BANTEN\"\n");
        ToolRun run = b.import(QStringLiteral("kpbc"), file);
        // Exit 1 because one row was refused, even though the other two were stored.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QStringLiteral("Data KPBC tersimpan: 2 baris\n"));
        QVERIFY2(run.err.startsWith(QStringLiteral("Baris 3: Harap Melengkapi Kolom Nama Lokal Terlebih Dahulu\n")),
                 qPrintable(run.err));
        // Ordered by KOD_KPBC, so 040300 comes before 060100, and the quoted value keeps its
        // semicolon.
        QCOMPARE(b.lookup(QStringLiteral("select group_concat(NAM_KPBC || '=' || KET_KPBC, '|') from "
                                         "(select * from KODK order by KOD_KPBC)")),
                 QStringLiteral("PRIOK=KPU BC TANJUNG PRIOK|MERAK=KPPBC MERAK; BANTEN"));

        // Comma-separated with column-name headers, and 050100 now has a name.
        const QString fixed = b.csv(QStringLiteral("kpbc2.csv"), "KOD_KPBC,NAM_KPBC,NOM_KPBC,KET_KPBC\n"
                                                                 "040300,PRIOK,EDI0403,KPU BC TANJUNG PRIOK\n"
                                                                 "050100,SOETTA,EDI0501,KPU BC SOEKARNO HATTA\n");
        run = b.import(QStringLiteral("kpbc"), fixed);
        QCOMPARE(run.exitCode, 0);
        // 040300 replaces the stored row and 050100 is new, giving 2 stored and 1 replaced.
        QCOMPARE(run.out, QStringLiteral("Data KPBC tersimpan: 2 baris (1 menggantikan data lama)\n"));
        QCOMPARE(run.err, QString());
        // 040300, 050100 and 060100 from the first import: no duplicates.
        QCOMPARE(b.lookup(QStringLiteral("select count(*) from KODK")), QStringLiteral("3"));
    }

    void importirImport()
    {
        Branch b;
        QVERIFY(b.ready);
        const QString file = b.csv(QStringLiteral("importir.csv"),
                                   "Nama,NPWP,Kode ID,Kode Kantor,Nomor Register,Alamat 1,Alamat 2,Kodepos\n"
                                   "pt maju jaya,01.234.567.8-901.000,NPWP,040300,000123,jl merdeka 1,jakarta,10110\n"
                                   "cv sentosa,0123456789,NPWP 10 DIGIT,,,,,\n");
        const ToolRun run = b.import(QStringLiteral("importir"), file);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Data Importir tersimpan: 2 baris\n"));
        // Names and address are upper-cased, the NPWP punctuation is stripped to 15 digits and
        // "NPWP" becomes Kode ID 5.
        QCOMPARE(b.lookup(QStringLiteral("select NPWP_IM || '/' || KOD_ID || '/' || ALA1_IM || '/' || KOD_POS from IDI "
                                         "where NAM_IM = 'PT MAJU JAYA'")),
                 QStringLiteral("012345678901000/5/JL MERDEKA 1/10110"));
        // "NPWP 10 DIGIT" becomes Kode ID 10, with the empty fields accepted.
        QCOMPARE(b.lookup(QStringLiteral("select KOD_ID from IDI where NAM_IM = 'CV SENTOSA'")), QStringLiteral("10"));
    }

    void refusedAsAWhole_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // An empty last argument is replaced by the path of a CSV holding the row's content.
        QTest::newRow("wrong header") << QStringList{QStringLiteral("importir"), QStringLiteral("import"), QString()}
                                      << QByteArray("Nama,Telepon\nPT A,021\n") << 1
                                      << "Kolom \"Telepon\" di baris judul tidak dikenal. Kolom yang dikenal: NAM_IM, "
                                         "KOD_IM, REG_IM, KOD_ID, NPWP_IM, ALA1_IM, ALA2_IM, KOD_POS";
        QTest::newRow("open quote") << QStringList{QStringLiteral("kpbc"), QStringLiteral("import"), QString()}
                                    << QByteArray("KOD_KPBC,NAM_KPBC,NOM_KPBC,KET_KPBC\n1,\"A,B,C\n") << 1
                                    << "Tanda petik (\") yang dibuka di baris 2 tidak ditutup";
        QTest::newRow("no file") << QStringList{QStringLiteral("kpbc"), QStringLiteral("import"),
                                                QStringLiteral("/tidak/ada.csv")}
                                 << QByteArray() << 1 << "File tidak dapat dibaca: /tidak/ada.csv";
        // Here the file path lands where "import" should be, so the command lacks its subcommand
        // and exits with 2.
        QTest::newRow("no subcommand") << QStringList{QStringLiteral("kpbc"), QString()} << QByteArray("x") << 2
                                       << "Sebutkan: import FILE.csv";
    }

    void refusedAsAWhole()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Branch b;
        QVERIFY(b.ready);
        if (args.last().isEmpty())
            args.last() = b.csv(QStringLiteral("data.csv"), content);
        const ToolRun run =
            runTool(QStringLiteral("pabeka-cli"), args + QStringList{QStringLiteral("--data-dir"), b.dir});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(message + QLatin1Char('\n')), qPrintable(run.err));
        // Both tables must hold no rows at all.
        QCOMPARE(b.lookup(QStringLiteral("select (select count(*) from KODK) + (select count(*) from IDI)")),
                 QStringLiteral("0"));
    }

    void folderWithoutDatabase()
    {
        // The folder has the CSV but was never given init.
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("k.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("KOD_KPBC,NAM_KPBC,NOM_KPBC,KET_KPBC\n1,A,B,C\n");
        f.close();
        const ToolRun run = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("kpbc"), QStringLiteral("import"),
                                                                   file, QStringLiteral("--data-dir"), tmp.path()});
        QCOMPARE(run.exitCode, 1);
        // The error must begin by reporting that no database was found.
        QVERIFY2(run.err.startsWith(QStringLiteral("Database tidak ditemukan: ")), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliReference)
#include "tst_cli_reference.moc"
