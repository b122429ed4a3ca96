/*
 * Tests CGZipFiles by building real archives in temporary folders and reading them back two ways:
 * entry by entry through libzip, and with the external unzip tool's integrity test. Each test sets
 * a zip file name, adds paths with AddFile, then calls MakeZipFile and checks its return code,
 * lastError and GetLastMessage. The cases cover name counting, refused duplicates, same-named
 * files from different folders, a limit of 99 entries, messages kept from one run to the next, an
 * existing non-archive left untouched, and update mode replacing an entry only when the file on
 * disk is newer.
 */
#include "archive/CGZipFiles.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

namespace {
// Returns the path on success, so a call can sit straight inside AddFile; returns an empty string
// when the file can't be opened. WriteOnly truncates, so rewriting an existing path replaces its
// whole content.
QString writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(content);
    return path;
}

// Every entry of an archive, read back through libzip: name -> content.
QMap<QString, QByteArray> readArchive(const QString& path)
{
    QMap<QString, QByteArray> entries;
    int err = 0;
    // Opened read-only; if the file is missing or isn't an archive the map stays empty, so the
    // callers' comparisons fail.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return entries;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's uncompressed size, so one zip_fread fills it
        // completely.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // Keyed by entry name in a QMap, so keys() come back sorted, and two entries with one name
        // would collapse into a single key.
        entries.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(za);
    return entries;
}

// True only when unzip starts, ends within 30 seconds and exits with 0. The -t option tests each
// entry's checksum and -q keeps the output quiet. If the program can't be started, waitForFinished
// returns false.
bool unzipTest(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

class TestCGZipFiles : public QObject
{
    Q_OBJECT

private slots:
    // A fresh object has no names and update mode off. AddFile returns a ZipError that tests false
    // on success; the path is never created, so adding only records the name.
    void countsOnlyAddedNames()
    {
        CGZipFiles zip;
        QCOMPARE(zip.ZipFileCount(), 0);
        QCOMPARE(zip.UpdatingZip(), false);
        QVERIFY(!zip.AddFile(QStringLiteral("/tmp/a/RSSPCP.FLT")));
        QCOMPARE(zip.ZipFileCount(), 1);
        QCOMPARE(zip.files(), QStringList{QStringLiteral("/tmp/a/RSSPCP.FLT")});
    }

    void duplicateNameIsRefused_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("same") << QStringLiteral("/tmp/a/RSSPCP.FLT");
        QTest::newRow("other case") << QStringLiteral("/TMP/A/rsspcp.flt");
        // The placeholder is a key of the list like any other.
        QTest::newRow("placeholder") << QStringLiteral("QUERTY");
    }
    // Each row's second name must be refused with this number, source and description, and the
    // count must stay at one.
    void duplicateNameIsRefused()
    {
        QFETCH(QString, second);
        CGZipFiles zip;
        QVERIFY(!zip.AddFile(QStringLiteral("/tmp/a/RSSPCP.FLT")));
        const ZipError e = zip.AddFile(second);
        QVERIFY(e.isError());
        QCOMPARE(e.number, qint64(0x800407D1));
        QCOMPARE(e.source, QStringLiteral("CGZip::AddFile"));
        QCOMPARE(e.description, QStringLiteral("File is already in Zip List"));
        QCOMPARE(zip.ZipFileCount(), 1);
    }

    void writesArchiveThatReadsBack()
    {
        QTemporaryDir dir;
        const QByteArray response = "RES00101 PT CONTOH\r\nRES00801   0080101000001202603\r\n";
        const QString a = writeFile(dir.filePath(QStringLiteral("RSSPCP.FLT")), response);
        // A name with spaces and a 5000-byte body check that entry names keep their spaces and
        // that larger contents survive.
        const QString b = writeFile(dir.filePath(QStringLiteral("catatan dengan spasi.txt")), QByteArray(5000, 'x'));
        CGZipFiles zip;
        zip.setZipFileName(dir.filePath(QStringLiteral("RSSPCPA01032026090507.zip")));
        zip.setUpdatingZip(false);
        QVERIFY(!zip.AddFile(a));
        QVERIFY(!zip.AddFile(b));
        QCOMPARE(zip.MakeZipFile(), 0);
        QVERIFY(!zip.lastError());

        const auto entries = readArchive(zip.ZipFileName());
        // Entries carry base names only, without the temporary folder. QMap sorts by QString,
        // where uppercase 'R' (0x52) comes before lowercase 'c' (0x63), which gives this order.
        QCOMPARE(entries.keys(),
                 (QStringList{QStringLiteral("RSSPCP.FLT"), QStringLiteral("catatan dengan spasi.txt")}));
        QCOMPARE(entries.value(QStringLiteral("RSSPCP.FLT")), response);
        QCOMPARE(entries.value(QStringLiteral("catatan dengan spasi.txt")), QByteArray(5000, 'x'));
        QVERIFY(!entries.contains(QStringLiteral("querty")));
        QVERIFY(unzipTest(zip.ZipFileName()));
    }

    void filesOfTheSameNameKeepTheirFolders()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("x")) && QDir(dir.path()).mkpath(QStringLiteral("y")));
        CGZipFiles zip;
        zip.setZipFileName(dir.filePath(QStringLiteral("two.zip")));
        QVERIFY(!zip.AddFile(writeFile(dir.filePath(QStringLiteral("x/R.FLT")), "one")));
        QVERIFY(!zip.AddFile(writeFile(dir.filePath(QStringLiteral("y/R.FLT")), "two")));
        QCOMPARE(zip.MakeZipFile(), 0);
        // Entry names aren't checked, but the map would hold a single key if both files got the
        // same name. A size of two and both contents show that both files went in under different
        // names.
        const QList<QByteArray> contents = readArchive(zip.ZipFileName()).values();
        QCOMPARE(contents.size(), 2);
        QVERIFY(contents.contains("one") && contents.contains("two"));
        QVERIFY(unzipTest(zip.ZipFileName()));
    }

    void ninetyNineFilesFitAHundredthDoesNot()
    {
        QTemporaryDir dir;
        CGZipFiles zip;
        zip.setZipFileName(dir.filePath(QStringLiteral("many.zip")));
        for (int i = 1; i <= 99; ++i)
            QVERIFY(!zip.AddFile(writeFile(dir.filePath(QStringLiteral("f%1.txt").arg(i)), QByteArray::number(i))));
        QCOMPARE(zip.MakeZipFile(), 0);
        QCOMPARE(readArchive(zip.ZipFileName()).size(), 99);

        // The 99-entry archive is removed first, so the last check shows the failed run wrote
        // nothing rather than finding the old archive.
        QVERIFY(QFile::remove(zip.ZipFileName()));
        // The same object still holds its 99 names, so this one makes 100. MakeZipFile then
        // refuses with TooManyFiles, reported under its own name as source.
        QVERIFY(!zip.AddFile(writeFile(dir.filePath(QStringLiteral("f100.txt")), "100")));
        QCOMPARE(zip.MakeZipFile(), CGZipFiles::Failed);
        QCOMPARE(zip.lastError().number, ZipError::TooManyFiles);
        QCOMPARE(zip.lastError().source, QStringLiteral("CGZipFiles::MakeZipFile"));
        QVERIFY(!zip.GetLastMessage().isEmpty());
        QVERIFY(!QFile::exists(zip.ZipFileName()));
    }

    void failedRunKeepsItsMessagesUntilTheNextRun()
    {
        QTemporaryDir dir;
        CGZipFiles broken;
        broken.setZipFileName(dir.filePath(QStringLiteral("x.zip")));
        // AddFile accepts a path whose file doesn't exist. The failure appears only in
        // MakeZipFile, whose message names the file, and no archive is left behind.
        QVERIFY(!broken.AddFile(dir.filePath(QStringLiteral("hilang.FLT"))));
        QVERIFY(broken.MakeZipFile() != 0);
        QVERIFY(broken.GetLastMessage().contains(QStringLiteral("hilang.FLT")));
        QVERIFY(!QFile::exists(broken.ZipFileName()));

        CGZipFiles good;
        good.setZipFileName(dir.filePath(QStringLiteral("y.zip")));
        QVERIFY(!good.AddFile(writeFile(dir.filePath(QStringLiteral("ada.FLT")), "isi")));
        QCOMPARE(good.MakeZipFile(), 0);
        // After another object's successful run, neither object's message still names the missing
        // file. The message is therefore cleared by the next run of any object, not per object.
        QVERIFY(!good.GetLastMessage().contains(QStringLiteral("hilang.FLT")));
        QVERIFY(!broken.GetLastMessage().contains(QStringLiteral("hilang.FLT")));
    }

    void damagedArchiveIsReportedAndLeftAlone()
    {
        QTemporaryDir dir;
        // The target already exists but holds plain text, not an archive.
        const QString target = writeFile(dir.filePath(QStringLiteral("rusak.zip")), "bukan arsip zip sama sekali");
        CGZipFiles zip;
        zip.setZipFileName(target);
        QVERIFY(!zip.AddFile(writeFile(dir.filePath(QStringLiteral("a.FLT")), "isi")));
        // With update mode at its default, the run returns a positive code and the existing file
        // keeps its bytes unchanged.
        QVERIFY(zip.MakeZipFile() > 0);
        QVERIFY(!zip.GetLastMessage().isEmpty());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bukan arsip zip sama sekali"));
    }

    void updatingReplacesOnlyNewerFiles_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<int>("fileAgeSeconds"); // relative to the archived copy
        QTest::addColumn<QByteArray>("expected");
        // With update on, the archived copy is replaced only when the file on disk is newer; with
        // update off, it is replaced whatever its age.
        QTest::newRow("update, file older") << true << -3600 << QByteArray("lama");
        QTest::newRow("update, file newer") << true << 3600 << QByteArray("baru");
        QTest::newRow("no update, file older") << false << -3600 << QByteArray("baru");
    }
    void updatingReplacesOnlyNewerFiles()
    {
        QFETCH(bool, updating);
        QFETCH(int, fileAgeSeconds);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = writeFile(dir.filePath(QStringLiteral("R.FLT")), "lama");
        // One day back, so the file's time plus or minus an hour is still in the past.
        const QDateTime archived = QDateTime::currentDateTime().addDays(-1);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(archived, QFileDevice::FileModificationTime));
        }
        CGZipFiles first;
        first.setZipFileName(dir.filePath(QStringLiteral("u.zip")));
        QVERIFY(!first.AddFile(path));
        // The first run stores "lama" with the day-old time.
        QCOMPARE(first.MakeZipFile(), 0);

        // Writing sets the modification time to now, so the time is set again afterwards to the
        // intended offset from the archived copy.
        writeFile(path, "baru");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(archived.addSecs(fileAgeSeconds), QFileDevice::FileModificationTime));
        }
        CGZipFiles second;
        // The second object targets the same archive, so update mode compares against the entry
        // the first run stored.
        second.setZipFileName(first.ZipFileName());
        second.setUpdatingZip(updating);
        QVERIFY(!second.AddFile(path));
        QCOMPARE(second.MakeZipFile(), 0);
        QCOMPARE(readArchive(second.ZipFileName()).value(QStringLiteral("R.FLT")), expected);
        QVERIFY(unzipTest(second.ZipFileName()));
    }
};

QTEST_GUILESS_MAIN(TestCGZipFiles)
#include "tst_cgzipfiles.moc"
