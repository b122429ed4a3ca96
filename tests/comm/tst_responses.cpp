/*
 * Tests for ResponseProcessor, which reads a response file, inserts each response it holds into
 * RESPON and writes the response kind and the resulting status onto the matching SSPCP slip. Each
 * test builds a fresh TestSession, usually seeds it with addAnsweredSlips, runs
 * ProcessResponseFile on a fixture or on bytes written to the data directory (or calls
 * storeResponse directly), then reads the outcome back through responseRow, slip and count. The
 * cases cover broken and partial files, the limit on text lines, encoding, duplicate files and
 * duplicate responses, and a database refusal that must leave nothing of the file behind.
 */
#include "comm/ResponseFile.h"
#include "comm/ResponseProcessor.h"
#include "db/Statement.h"
#include "support/EngineSql.h"
#include "support/TestSession.h"

#include <QFile>
#include <QTest>

namespace {
// nom_ref of the slips the fixtures answer: bank 008, location 0101, receipt date 1 March 2026.
const QString kRef1 = QStringLiteral("008010100000120260301");
const QString kRef2 = QStringLiteral("008010100000220260301");

// Returns the nth RESPON row for nomRef in rowid order, with column names upper-cased so lookups
// do not depend on the case the engine reports. If there is no such row the map is empty, and its
// values then read as empty strings.
QVariantMap responseRow(Database& db, const QString& nomRef, int nth = 0)
{
    Statement q(db, QStringLiteral("SELECT * FROM RESPON WHERE NOM_REF=? ORDER BY rowid LIMIT 1 OFFSET ?"));
    q.bindAll({nomRef, nth});
    QVariantMap row;
    if (q.next()) {
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i).toUpper(), q.value(i));
    }
    return row;
}

// Builds a Response that has only a reference, a kind and a fixed date-time; every other field
// keeps its default, which is enough for storeResponse tests that look only at the slip.
Response response(const QString& nomRef, const QString& kind)
{
    Response r;
    r.nomRef = nomRef;
    r.jenRes = kind;
    r.dateTime = QStringLiteral("20260301143005");
    return r;
}
} // namespace

class TestResponses : public QObject
{
    Q_OBJECT

private:
    // The first two slips are the ones that the fixtures' two responses answer. slip() looks them
    // up under its default receipt date of 2026-03-01.
    void addAnsweredSlips(TestSession& t)
    {
        t.addSlip({{"REF_BANK", "000001"}, {"TRA", "COMPLETED"}});
        t.addSlip({{"REF_BANK", "000002"}, {"TRA", "COMPLETED"}});
        // Same bank reference, other receipt date: never touched.
        t.addSlip({{"REF_BANK", "000001"}, {"TAN_RB", "2026-03-02"}, {"TRA", "COMPLETED"}});
    }
    // The column name cannot be bound as a parameter, so it is spliced in with arg(). The
    // reference and the date are bound.
    QString slip(TestSession& t, const QString& column, const QString& ref, const QString& date = "2026-03-01")
    {
        return t.db().lookup(QStringLiteral("SELECT %1 FROM SSPCP WHERE REF_BANK=? AND TAN_RB=?").arg(column),
                             {ref, date});
    }
    // The table name is concatenated into the query; callers pass only literal names.
    int count(TestSession& t, const QString& table)
    {
        return t.db().lookup(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

private slots:
    // The clock is fixed so that the processing time can be compared exactly: 2026-03-03 16:07:08
    // shows up as CREATED_DATE and, split in two, as TAN_T and WAK_T. The file's own date-time is
    // split the same way into TAN_C and WAK_C.
    void storesEachResponseWithItsSlipUpdates()
    {
        TestSession t;
        QVERIFY(t.ok());
        addAnsweredSlips(t);
        t.clock().set(QDateTime(QDate(2026, 3, 3), QTime(16, 7, 8)));
        ResponseProcessor p(t.session());
        const auto result = p.ProcessResponseFile(TestSession::fixture(QStringLiteral("comm/responses.FLT")));
        QVERIFY(result.ok());
        QCOMPARE(result.stored, 2);
        QCOMPARE(count(t, "RESPON"), 2);

        const QVariantMap r = responseRow(t.db(), kRef1);
        const QVariantMap expected{{"CREATED_DATE", "2026-03-03 16:07:08"},
                                   {"NOM_REF", kRef1},
                                   {"KOD_IM", "040300"},
                                   {"REG_IM", "000123"},
                                   {"TAN_AP", "20260227"},
                                   {"NOM_AP", "000456"},
                                   {"TAN_C", "2026-03-01"},
                                   {"WAK_C", "14:30:05"},
                                   {"TAN_T", "2026-03-03"},
                                   {"WAK_T", "16:07:08"},
                                   {"KOD_KPBC", "040300"},
                                   {"JEN_RES", "120"},
                                   {"NIP_PEJ", "1980010120050110"}, // the field is sixteen characters wide
                                   {"NAM_PEJ", "BUDI SANTOSO"},
                                   {"JABATAN", "KEPALA SEKSI"},
                                   {"SER_UR1", "URAIAN"},
                                   {"UR_RES1", "Pembayaran ditolak"},
                                   {"SER_UR3", "CATATAN"},
                                   {"UR_RES3", "Harap perbaiki"},
                                   {"SER_UR4", ""},
                                   {"UR_RES20", ""}};
        // Appending the key to both sides makes a failing QCOMPARE name the column whose value
        // differs.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(r.value(it.key()).toString() + " <" + it.key(), it.value().toString() + " <" + it.key());

        // Kind 120 turns slip 000001 into REJECT, while kind 100 leaves 000002 COMPLETED. The
        // third slip has the same bank reference but the 2026-03-02 date, and it keeps COMPLETED
        // with no JEN_RES.
        QCOMPARE(slip(t, "JEN_RES", "000001"), QStringLiteral("120"));
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("REJECT"));
        QCOMPARE(slip(t, "JEN_RES", "000002"), QStringLiteral("100"));
        QCOMPARE(slip(t, "TRA", "000002"), QStringLiteral("COMPLETED"));
        // The next response starts again at text line 1.
        QCOMPARE(responseRow(t.db(), kRef2).value("UR_RES1").toString(), QStringLiteral("Diterima"));
        QCOMPARE(responseRow(t.db(), kRef2).value("SER_UR2").toString(), QString());
        QCOMPARE(slip(t, "TRA", "000001", "2026-03-02"), QStringLiteral("COMPLETED"));
        QCOMPARE(slip(t, "JEN_RES", "000001", "2026-03-02"), QString());
    }

    // The kind maps to a status: 110 to 140 give REJECT, while 100, 150 and a missing kind record
    // give COMPLETED.
    void kindDecidesTheSlipStatus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tra");
        QTest::newRow("100") << "100"
                             << "COMPLETED";
        QTest::newRow("110") << "110"
                             << "REJECT";
        QTest::newRow("120") << "120"
                             << "REJECT";
        QTest::newRow("130") << "130"
                             << "REJECT";
        QTest::newRow("140") << "140"
                             << "REJECT";
        QTest::newRow("150") << "150"
                             << "COMPLETED";
        QTest::newRow("no kind record") << ""
                                        << "COMPLETED";
    }
    void kindDecidesTheSlipStatus()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tra);
        TestSession t;
        addAnsweredSlips(t);
        // Every slip is preset to '000' so the test can see which slip the response wrote to. Only
        // 000001 takes the kind (even an empty one), and 000002 must keep '000'.
        t.db().exec("UPDATE SSPCP SET JEN_RES='000'");
        ResponseProcessor p(t.session());
        QVERIFY(p.storeResponse(response(kRef1, kind)));
        QCOMPARE(slip(t, "TRA", "000001"), tra);
        QCOMPARE(slip(t, "JEN_RES", "000001"), kind);
        QCOMPARE(slip(t, "JEN_RES", "000002"), QStringLiteral("000"));
    }

    // A slip that is already rejected is not set back to COMPLETED, even by kind 100.
    void rejectedSlipStaysRejected()
    {
        TestSession t;
        t.addSlip({{"REF_BANK", "000001"}, {"TRA", "REJECT"}});
        ResponseProcessor p(t.session());
        QVERIFY(p.storeResponse(response(kRef1, "100")));
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("REJECT"));
    }

    // No slip matches the reference, yet storeResponse still succeeds and inserts the row.
    void responseWithoutSlipIsStillStored()
    {
        TestSession t;
        ResponseProcessor p(t.session());
        QVERIFY(p.storeResponse(response(kRef1, "120")));
        QCOMPARE(count(t, "RESPON"), 1);
    }

    // withoutDate counts responses that lack a date record, and droppedLines counts text lines
    // past the twentieth. For example, two lines past the limit give droppedLines 2 in the "22
    // text lines" row.
    void brokenFilesAreHandledSoundly_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("withoutDate");
        QTest::addColumn<int>("droppedLines");
        QTest::newRow("only envelopes") << "only_envelopes.FLT" << 0 << 0 << 0;
        QTest::newRow("malformed lines") << "broken_malformed.FLT" << 1 << 0 << 0;
        QTest::newRow("missing date record") << "broken_no_date.FLT" << 1 << 1 << 0;
        QTest::newRow("22 text lines") << "broken_21_lines.FLT" << 2 << 1 << 2;
        QTest::newRow("apostrophes") << "broken_apostrophe.FLT" << 1 << 0 << 0;
    }
    // Every broken file still returns ok(), and RESPON holds exactly the reported number of stored
    // responses.
    void brokenFilesAreHandledSoundly()
    {
        QFETCH(QString, file);
        QFETCH(int, stored);
        QFETCH(int, withoutDate);
        QFETCH(int, droppedLines);
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        const auto result = p.ProcessResponseFile(TestSession::fixture("comm/" + file));
        QVERIFY(result.ok());
        QCOMPARE(result.stored, stored);
        QCOMPARE(result.withoutDate, withoutDate);
        QCOMPARE(result.droppedLines, droppedLines);
        QCOMPARE(count(t, "RESPON"), stored);
    }

    void malformedLinesGiveWhatTheyHold()
    {
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        QVERIFY(p.ProcessResponseFile(TestSession::fixture("comm/broken_malformed.FLT")).ok());
        const QVariantMap r = responseRow(t.db(), kRef1);
        QCOMPARE(r.value("KOD_IM").toString(), QStringLiteral("040300"));
        QCOMPARE(r.value("REG_IM").toString(), QStringLiteral("000123"));
        QCOMPARE(r.value("TAN_AP").toString(), QString());                   // the record was cut before it
        QCOMPARE(r.value("TAN_C").toString(), QStringLiteral("2026-03-01")); // its line ended with a bare LF
        QCOMPARE(r.value("SER_UR1").toString(), QStringLiteral("JUDUL"));
        QCOMPARE(r.value("UR_RES1").toString(), QString());
        QCOMPARE(r.value("NAM_PEJ").toString(), QString());
        // Kind 150 maps to COMPLETED, so the slip's status is unchanged even though its kind is
        // written.
        QCOMPARE(slip(t, "JEN_RES", "000001"), QStringLiteral("150"));
        // The rejection after the last end record belongs to no response.
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("COMPLETED"));
        QCOMPARE(t.db().lookup("SELECT count(*) FROM SSPCP WHERE TRA='REJECT'"), QStringLiteral("0"));
    }

    // A missing date record leaves TAN_C and WAK_C null rather than empty, while the text and the
    // slip update still go through.
    void responseWithoutDateKeepsItsAnswer()
    {
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        QVERIFY(p.ProcessResponseFile(TestSession::fixture("comm/broken_no_date.FLT")).ok());
        const QVariantMap r = responseRow(t.db(), kRef1);
        QVERIFY(r.value("TAN_C").isNull());
        QVERIFY(r.value("WAK_C").isNull());
        QCOMPARE(r.value("UR_RES1").toString(), QStringLiteral("Tanpa tanggal"));
        QCOMPARE(slip(t, "JEN_RES", "000001"), QStringLiteral("130"));
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("REJECT"));
    }

    void textLinesPastTheTwentiethAreLeftOut()
    {
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        QVERIFY(p.ProcessResponseFile(TestSession::fixture("comm/broken_21_lines.FLT")).ok());
        const QVariantMap r = responseRow(t.db(), kRef1);
        QCOMPARE(r.value("SER_UR20").toString(), QStringLiteral("BARIS 20"));
        QCOMPARE(r.value("UR_RES20").toString(), QStringLiteral("Teks baris 20"));
        const QVariantMap next = responseRow(t.db(), kRef2);
        QCOMPARE(next.value("SER_UR1").toString(), QStringLiteral("BARU"));
        QCOMPARE(next.value("SER_UR2").toString(), QString());
    }

    // Apostrophes inside text, names and titles, including a trailing one, must arrive in the
    // database unchanged.
    void apostrophesAreStoredIntact()
    {
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        QVERIFY(p.ProcessResponseFile(TestSession::fixture("comm/broken_apostrophe.FLT")).ok());
        const QVariantMap r = responseRow(t.db(), kRef1);
        QCOMPARE(r.value("SER_UR1").toString(), QStringLiteral("KET'ERANGAN"));
        QCOMPARE(r.value("UR_RES1").toString(), QStringLiteral("Jum'at: dokumen 'asli' belum diterima"));
        QCOMPARE(r.value("NAM_PEJ").toString(), QStringLiteral("MA'RUF AMIN"));
        QCOMPARE(r.value("JABATAN").toString(), QStringLiteral("KEPALA KANTOR'"));
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("REJECT"));
    }

    // A file is the authority's answers: one the database refuses stops it, and nothing of it stays,
    // so the caller can keep the file and try again.
    void refusedResponseStoresNothingOfTheFile()
    {
        TestSession t;
        addAnsweredSlips(t);
        // A rule of the database that refuses the file's first answer, in each engine's words.
        QVERIFY(EngineSql::addRefusal(t.db(), "refuse_kind", "UPDATE OF JEN_RES", "SSPCP", "NEW.JEN_RES = '100'"));
        // The rule refuses any update that sets JEN_RES to '100', which the response for slip
        // 000002 makes. Because the whole file fails, the response for 000001 stored before it is
        // undone as well, along with its REJECT.
        ResponseProcessor p(t.session());
        const QString file = TestSession::fixture("comm/responses.FLT");
        const auto result = p.ProcessResponseFile(file);
        QVERIFY(!result.ok());
        QCOMPARE(result.stored, 0);
        // The message joins the database's own error with a sentence naming the file.
        QCOMPARE(result.error, "Database gagal: ditolak Tidak ada respon dari file " + file + " yang disimpan.");
        QCOMPARE(count(t, "RESPON"), 0);
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("COMPLETED"));

        // Once the rule is dropped, the same processor stores both responses, so the failed
        // attempt did not mark the file as already stored.
        QVERIFY(EngineSql::dropRefusal(t.db(), "refuse_kind", "SSPCP"));
        QCOMPARE(p.ProcessResponseFile(file).stored, 2);
        QCOMPARE(slip(t, "TRA", "000001"), QStringLiteral("REJECT"));
    }

    // The same file again (a run cut off after storing it, or handed in twice) stores nothing again.
    void aFileIsStoredOnce()
    {
        TestSession t;
        addAnsweredSlips(t);
        // The file is copied into the data directory so that both calls read the same path and the
        // same content.
        const QString copy = t.dataDir() + "/RSSPCP.FLT";
        QVERIFY(QFile::copy(TestSession::fixture("comm/responses.FLT"), copy));
        ResponseProcessor p(t.session());
        QCOMPARE(p.ProcessResponseFile(copy).stored, 2);
        const auto again = p.ProcessResponseFile(copy);
        // The second pass is still ok() but reports alreadyStored and inserts nothing.
        QVERIFY(again.ok() && again.alreadyStored);
        QCOMPARE(again.stored, 0);
        QCOMPARE(count(t, "RESPON"), 2);
    }

    // A response comes into RESPON once, whatever file brings it: the same file saved with LF line
    // ends (another file by its content), or a file holding its answers twice. One met again is
    // not put on its slip again either: a later answer there stays.
    void aResponseIsStoredOnceWhateverFileBringsIt_data()
    {
        // Changing the line ends gives different content, so the LF copy is not recognised as a
        // stored file. Its responses have to be matched one by one instead.
        QTest::addColumn<bool>("storedBefore"); // the fixture itself was stored first
        QTest::addColumn<QByteArray>("bytes");
        QFile fixture(TestSession::fixture("comm/responses.FLT"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray crlf = fixture.readAll();
        QTest::newRow("the same file with LF line ends") << true << QByteArray(crlf).replace("\r\n", "\n");
        // Appending the content to itself makes each of the two answers appear twice in one file.
        QTest::newRow("a file holding its answers twice") << false << crlf + crlf;
    }
    void aResponseIsStoredOnceWhateverFileBringsIt()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QByteArray, bytes);
        TestSession t;
        addAnsweredSlips(t);
        ResponseProcessor p(t.session());
        if (storedBefore) {
            QCOMPARE(p.ProcessResponseFile(TestSession::fixture("comm/responses.FLT")).stored, 2);
            // Setting every slip to '999' after the first pass shows whether a duplicate response
            // is applied again: if it were, slip 000002 would go back to '100'.
            QVERIFY(t.db().exec("UPDATE SSPCP SET JEN_RES='999'"));
        }
        QFile file(t.dataDir() + "/RSSPCP.FLT");
        // The write must return the full byte count, or the file would hold only part of the
        // fixture.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const auto result = p.ProcessResponseFile(file.fileName());
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.stored, storedBefore ? 0 : 2);
        // storedBefore counts responses already found in RESPON. Both rows give 2: either the
        // fixture's two responses or the doubled file's second copy.
        QCOMPARE(result.storedBefore, 2);
        QCOMPARE(count(t, "RESPON"), 2);
        if (storedBefore)
            QCOMPARE(slip(t, "JEN_RES", "000002"), QStringLiteral("999"));
    }

    // The translator writes Windows-1252: its bytes 0x80-0x9F are characters (euro sign, curly
    // quotes, dashes), not control characters.
    void textIsReadAsWindows1252()
    {
        TestSession t;
        addAnsweredSlips(t);
        const QString path = t.dataDir() + "/RSSPCP.FLT";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal response file whose text field holds raw bytes in the 0x80 to 0x9F range,
        // written as bytes so that no conversion happens before the processor reads them.
        f.write("RES00201   20260301143005WIB\r\n"
                "RES00301001KETERANGAN            Bea \x80 100 \x93SAH\x94 \x96 dicatat \x97 \x91ok\x92\r\n"
                "RES00401   040300100\r\n"
                "RES00801   008010100000120260301\r\n");
        f.close();
        ResponseProcessor p(t.session());
        QVERIFY(p.ProcessResponseFile(path).ok());
        // Each of those bytes must come back as the character at the same place in the expected
        // string, rather than as a control character.
        QCOMPARE(responseRow(t.db(), kRef1).value("UR_RES1").toString(),
                 QStringLiteral("Bea \u20AC 100 \u201CSAH\u201D \u2013 dicatat \u2014 \u2018ok\u2019"));
    }

    void unreadableFileStoresNothing()
    {
        TestSession t;
        ResponseProcessor p(t.session());
        // No file was created at this path, so the result is unreadable, carries an error, and
        // nothing is inserted.
        const auto result = p.ProcessResponseFile(t.dataDir() + "/RSSPCP.FLT");
        QVERIFY(!result.readable);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(count(t, "RESPON"), 0);
    }

    // A known kind yields its description. An unknown kind, or one containing a quote, yields an
    // empty string rather than a failure.
    void responseKindDescription_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("known") << "120"
                               << "Reject Validasi Konfirmasi Bayar";
        QTest::newRow("unknown") << "999"
                                 << "";
        QTest::newRow("quote") << "1'0"
                               << "";
    }
    // responseDescription is static and needs only the database, not a processor.
    void responseKindDescription()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        TestSession t;
        QCOMPARE(ResponseProcessor::responseDescription(t.db(), kind), text);
    }
};

// The class is declared in this .cpp, so the moc output is included here, and the test runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestResponses)
#include "tst_responses.moc"
