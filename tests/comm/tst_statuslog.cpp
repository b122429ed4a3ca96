/*
 * Tests StatusLogReader in three ways. First, how completedBlocks cuts log text into blocks that
 * start at a marker line. Second, how ReadStatusLog moves queued slips to the status named in the
 * log and writes a run summary. Third, how ReadReceiptLog writes only a summary. It also checks
 * that a log that is absent or cannot be read returns false and changes nothing. Each database
 * test builds a fresh TestSession, adds slips, runs a reader, and then reads SSPCP columns and the
 * summary file back.
 */
#include "comm/StatusLogReader.h"
#include "support/TestSession.h"

#include <QFile>
#include <QTest>

namespace {
// The message references of the status.LOG fixture: 00000010900100, 00000020900200, ...
QString snrf(int n)
{
    // For n = 1 this gives "000000" + "1" + "0900" + "1" + "00" = "00000010900100", 14 characters;
    // a two-digit n would give 16, so only 1 to 9 produce this shape.
    return QStringLiteral("000000") + QString::number(n) + QStringLiteral("0900") + QString::number(n) +
           QStringLiteral("00");
}

QString readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields "<missing>", so a failed QCOMPARE shows that word
    // instead of comparing against an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}
} // namespace

class TestStatusLog : public QObject
{
    Q_OBJECT

private:
    QString tra(TestSession& t, const QString& ref)
    {
        // The reference is bound as a query parameter; the test passes plain six-digit REF_BANK
        // values.
        return t.db().lookup(QStringLiteral("SELECT TRA FROM SSPCP WHERE REF_BANK=?"), {ref});
    }

private slots:
    void blocksFollowTheLineNumbering_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("applied"); // references of blocks whose first line is the marker
        // Six lines make a full block: the marker, the reference, a line, the status word, then
        // two more lines.
        QTest::newRow("whole block") << QStringLiteral("SSPCP\r\nR1\r\nx\r\nDELIVERED\r\n01-MAR-26\r\n09:05:07\r\n")
                                     << QStringList{"R1"};
        // The "judul" block never starts, because a block opens only at a marker line, so R0 is
        // not reported.
        QTest::newRow("lines before the first marker")
            << QStringLiteral("judul\r\nR0\r\nx\r\nDELIVERED\r\n01-MAR-26\r\nSSPCP\r\nR1\r\nx\r\nERRORS\r\nd\r\n")
            << QStringList{"R1"};
        // With only four lines after the marker, the block is not completed; the "marker restarts"
        // row shows that five lines are enough.
        QTest::newRow("block ends after its fourth line")
            << QStringLiteral("SSPCP\r\nR1\r\nx\r\nDELIVERED\r\n") << QStringList{};
        // The second marker on the fourth line throws away R1's unfinished block, and R2 completes
        // with its five lines.
        QTest::newRow("marker restarts an unfinished block")
            << QStringLiteral("SSPCP\r\nR1\r\nx\r\nSSPCP\r\nR2\r\nx\r\nCOMPLETED\r\nd\r\n") << QStringList{"R2"};
        // The seventh line " SSPCP" carries a leading blank and so opens nothing; R2 is never
        // reported.
        QTest::newRow("padded marker inside the file is no marker")
            << QStringLiteral("SSPCP\r\nR1\r\nx\r\nERRORS\r\nd\r\nt\r\n SSPCP\r\nR2\r\nx\r\nERRORS\r\nd\r\n")
            << QStringList{"R1"};
        // Only the file's very first line is trimmed before it is compared with the marker, and
        // plain LF line ends work like CRLF.
        QTest::newRow("padded first line of the file counts")
            << QStringLiteral(" SSPCP \nR1\nx\nDELIVERED\nd\n") << QStringList{"R1"};
        // "SSPCP?" is not the marker word, so the R9 lines belong to no block.
        QTest::newRow("lines after the sixth are ignored")
            << QStringLiteral("SSPCP\nR1\nx\nERRORS\nd\nt\nSSPCP?\nR9\nx\nERRORS\nd\n") << QStringList{"R1"};
    }
    void blocksFollowTheLineNumbering()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, applied);
        QStringList refs;
        for (const StatusLogReader::Block& b : StatusLogReader::completedBlocks(text, QStringLiteral("SSPCP"))) {
            // In the padded-first-line row this only passes if firstLine comes back without its
            // blanks.
            if (b.firstLine == QLatin1String("SSPCP"))
                refs << b.reference;
        }
        QCOMPARE(refs, applied);
    }

    void statusLogMovesSlipsAndWritesTheSummary()
    {
        TestSession t;
        QVERIFY(t.ok());
        t.clock().set(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
        const QStringList refs{"000001", "000002", "000003", "000004", "000005", "000006", "000007"};
        // Slip i + 1 gets message reference snrf(i + 1): 000001 pairs with 00000010900100 and
        // 000007 with 00000070900700.
        for (int i = 0; i < refs.size(); ++i)
            t.addSlip({{"REF_BANK", refs[i]}, {"TRA", "QUEUED"}, {"SNRF", snrf(i + 1)}});
        // A second slip with the first one's reference: only the first one found moves.
        t.addSlip({{"REF_BANK", "000011"}, {"TRA", "QUEUED"}, {"SNRF", "00000010900100"}});

        StatusLogReader reader(t.session());
        QVERIFY(reader.ReadStatusLog(TestSession::fixture(QStringLiteral("comm/status.LOG"))));

        QCOMPARE(tra(t, "000001"), QStringLiteral("DELIVERED"));
        QCOMPARE(tra(t, "000002"), QStringLiteral("COMPLETED"));
        QCOMPARE(tra(t, "000003"), QStringLiteral("ERRORS"));
        QCOMPARE(tra(t, "000004"), QStringLiteral("QUEUED")); // "QUEUED" is no status the log can set
        QCOMPARE(tra(t, "000005"), QStringLiteral("QUEUED")); // its marker line carries a blank
        QCOMPARE(tra(t, "000006"), QStringLiteral("QUEUED")); // "Completed": the word is compared exactly
        QCOMPARE(tra(t, "000007"), QStringLiteral("QUEUED")); // block ends after its fourth line
        // The duplicate 000011 shares 000001's message reference but stays QUEUED.
        QCOMPARE(tra(t, "000011"), QStringLiteral("QUEUED"));
        QCOMPARE(t.db().lookup("SELECT TGL_KIRIM FROM SSPCP WHERE REF_BANK='000002'"), QStringLiteral("2026-03-02"));
        // Only the COMPLETED slip gets a send date; the DELIVERED and ERRORS moves leave TGL_KIRIM
        // null.
        QCOMPARE(t.db().lookup("SELECT count(*) FROM SSPCP WHERE TGL_KIRIM IS NOT NULL"), QStringLiteral("1"));

        // Only the three slips that actually moved are listed, in log order, each line ending in
        // CRLF; the SSPCP field is "0080101" followed by REF_BANK.
        QCOMPARE(readAll(reader.runSummaryPath()),
                 QStringLiteral("SSPCP : 0080101000001 SNRF : 00000010900100 Status : DELIVERED\r\n"
                                "SSPCP : 0080101000002 SNRF : 00000020900200 Status : COMPLETED\r\n"
                                "SSPCP : 0080101000003 SNRF : 00000030900300 Status : ERRORS\r\n"));
    }

    void receiptLogOnlyWritesTheSummary()
    {
        TestSession t;
        t.addSlip({{"REF_BANK", "000002"}, {"TRA", "COMPLETED"}, {"SNRF", "00000020900200"}});
        StatusLogReader reader(t.session());
        QVERIFY(reader.ReadReceiptLog(TestSession::fixture(QStringLiteral("comm/receipt.LOG"))));
        QCOMPARE(readAll(reader.runSummaryPath()), QStringLiteral("SNRF : 00000020900200 respon : RECEIVED\r\n"));
        // A receipt log writes its summary line but never touches TRA.
        QCOMPARE(tra(t, "000002"), QStringLiteral("COMPLETED"));
    }

    void missingOrUnreadableLogChangesNothing_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("missing") << false;
        // A folder at the log path exists but cannot be read as a file.
        QTest::newRow("a folder, not a file") << true;
    }
    void missingOrUnreadableLogChangesNothing()
    {
        QFETCH(bool, asFolder);
        TestSession t;
        t.addSlip({{"REF_BANK", "000001"}, {"TRA", "QUEUED"}, {"SNRF", "00000010900100"}});
        const QString path = t.dataDir() + QStringLiteral("/PKGWQ.LOG");
        if (asFolder)
            QVERIFY(QDir().mkpath(path));
        StatusLogReader reader(t.session());
        QVERIFY(!reader.ReadStatusLog(path));
        QVERIFY(!reader.ReadReceiptLog(path));
        QCOMPARE(tra(t, "000001"), QStringLiteral("QUEUED"));
        // A failed read creates no summary file at all, not even an empty one.
        QVERIFY(!QFile::exists(reader.runSummaryPath()));
    }
};

QTEST_GUILESS_MAIN(TestStatusLog)
#include "tst_statuslog.moc"
